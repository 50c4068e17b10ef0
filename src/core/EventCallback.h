#pragma once
// A listener of the event bus: a function of one untyped argument, with an identity. Copies of a
// callback are the same callback (they share the function), so the copy a component keeps in a
// field removes what it registered; two callbacks made separately are different even when made
// from the same code. An empty std::any is "no argument".

#include <any>
#include <functional>
#include <memory>
#include <type_traits>

namespace rg {

class EventCallback {
public:
    using Function = std::function<void(const std::any&)>;

    EventCallback() = default;
    // Each construction makes a new identity.
    explicit EventCallback(Function function)
        : function_(function ? std::make_shared<const Function>(std::move(function)) : nullptr) {}
    // For listeners that ignore the argument.
    template <typename F>
        requires(std::is_invocable_v<F&> && !std::is_invocable_v<F&, const std::any&>)
    explicit EventCallback(F function)
        : EventCallback(Function([f = std::move(function)](const std::any&) mutable { f(); })) {}

    void operator()(const std::any& param) const {
        if (function_) (*function_)(param);
    }
    explicit operator bool() const { return function_ != nullptr; }

    friend bool operator==(const EventCallback& a, const EventCallback& b) {
        return a.function_ == b.function_;
    }

private:
    std::shared_ptr<const Function> function_;
};

}  // namespace rg
