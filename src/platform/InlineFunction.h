/*
 * Wraps a callable behind one pointer to a table of operations, ops_, and a fixed buffer,
 * storage_. The buffer holds either the callable itself or a pointer to it on the heap, and the
 * table chosen in Emplace knows which. Calls, copies, moves and destruction go through that table,
 * so the wrapper need not know the callable's type. A null ops_ means empty, and then the buffer's
 * bytes have no meaning.
 */
#pragma once
// A copyable callable like std::function that keeps callables up to `Capacity` bytes inside
// itself, whatever their type, so the tweens and callbacks a frame makes by the hundred do not
// each cost a heap block (std::function keeps only small trivially copyable ones inline).
// Larger callables go to the heap.

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace rg::platform {

template <typename Signature, std::size_t Capacity = 64>
class InlineFunction;

namespace detail {
// What InlineFunction takes: any copyable callable but itself and nullptr. A concept, so the
// checks stop at the first that fails: asking whether InlineFunction copies itself would
// otherwise ask this again.
template <typename F, typename Self, typename R, typename... Args>
concept InlineCallable = !std::is_same_v<std::remove_cvref_t<F>, Self> &&
                         !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
                         std::is_copy_constructible_v<std::decay_t<F>> &&
                         std::is_invocable_r_v<R, std::decay_t<F>&, Args...>;
}  // namespace detail

template <typename R, typename... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
    // With the default 64 bytes and 8-byte pointers, a lambda capturing eight pointers fits and
    // one capturing nine goes to the heap. The nothrow move is required because InlineFunction's
    // own moves are noexcept and must move an inline callable.
    template <typename F>
    static constexpr bool kFits = sizeof(F) <= Capacity &&
        alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}

    template <typename F>
        requires detail::InlineCallable<F, InlineFunction, R, Args...>
    InlineFunction(F&& f) {  // NOLINT: converts like std::function
        using D = std::decay_t<F>;
        // Empty function pointers and empty std::functions stay empty.
        if constexpr (std::is_constructible_v<bool, const D&>)
            if (!static_cast<bool>(f)) return;
        Emplace<D>(std::forward<F>(f));
    }

    InlineFunction(const InlineFunction& other) {
        if (other.ops_) other.ops_->copy(other, *this);
    }
    InlineFunction(InlineFunction&& other) noexcept {
        if (other.ops_) other.ops_->move(other, *this);
    }
    // Copies into a temporary first, so a copy that throws leaves the present callable in place.
    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) {
            InlineFunction copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            // The move operation constructs into raw storage, so the old callable has to be
            // destroyed first or it would leak.
            Reset();
            if (other.ops_) other.ops_->move(other, *this);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    template <typename F>
        requires detail::InlineCallable<F, InlineFunction, R, Args...>
    InlineFunction& operator=(F&& f) {
        *this = InlineFunction(std::forward<F>(f));
        return *this;
    }
    ~InlineFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }
    friend bool operator==(const InlineFunction& f, std::nullptr_t) noexcept { return !f; }

    R operator()(Args... args) const {
        if (!ops_) throw std::bad_function_call();
        return ops_->call(*this, std::forward<Args>(args)...);
    }

private:
    // One constant table exists per stored type. `copy` and `move` expect `to` to be empty and set
    // its ops_; `destroy` leaves ops_ alone, which is Reset's job.
    struct Ops {
        R (*call)(const InlineFunction&, Args&&...);
        void (*copy)(const InlineFunction& from, InlineFunction& to);
        void (*move)(InlineFunction& from, InlineFunction& to) noexcept;
        void (*destroy)(InlineFunction&) noexcept;
    };

    // The const_cast lets a const wrapper call its callable as a non-const D&, so a mutable
    // lambda's state changes even through a const call. std::launder is needed to reach an object
    // placed in a byte array.
    template <typename D>
    static D& Inline(const InlineFunction& f) {
        return *std::launder(reinterpret_cast<D*>(const_cast<unsigned char*>(f.storage_)));
    }
    template <typename D>
    static D*& Heap(const InlineFunction& f) {
        return *std::launder(reinterpret_cast<D**>(const_cast<unsigned char*>(f.storage_)));
    }

    template <typename D>
    static constexpr Ops kInlineOps{
        [](const InlineFunction& f, Args&&... a) -> R {
            return std::invoke(Inline<D>(f), std::forward<Args>(a)...);
        },
        [](const InlineFunction& from, InlineFunction& to) {
            ::new (static_cast<void*>(to.storage_)) D(Inline<D>(from));
            // Set only after the copy is built, so if D's copy constructor throws, `to` stays
            // empty.
            to.ops_ = from.ops_;
        },
        [](InlineFunction& from, InlineFunction& to) noexcept {
            ::new (static_cast<void*>(to.storage_)) D(std::move(Inline<D>(from)));
            to.ops_ = from.ops_;
            // Destroys the moved-from callable and empties `from`. It has to come last, because
            // Reset clears the ops_ just copied.
            from.Reset();
        },
        [](InlineFunction& f) noexcept { Inline<D>(f).~D(); },
    };

    template <typename D>
    static constexpr Ops kHeapOps{
        [](const InlineFunction& f, Args&&... a) -> R {
            return std::invoke(*Heap<D>(f), std::forward<Args>(a)...);
        },
        [](const InlineFunction& from, InlineFunction& to) {
            Heap<D>(to) = new D(*Heap<D>(from));
            to.ops_ = from.ops_;
        },
        [](InlineFunction& from, InlineFunction& to) noexcept {
            // Only the pointer changes hands, so nothing is allocated and D's own move is never
            // run. `from` is emptied without destroy, or both wrappers would delete the same
            // object.
            Heap<D>(to) = Heap<D>(from);
            to.ops_ = from.ops_;
            from.ops_ = nullptr;
        },
        [](InlineFunction& f) noexcept { delete Heap<D>(f); },
    };

    // Expects an empty wrapper. ops_ is set last, so a throwing constructor or allocation leaves
    // it empty.
    template <typename D, typename F>
    void Emplace(F&& f) {
        if constexpr (kFits<D>) {
            ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
            ops_ = &kInlineOps<D>;
        } else {
            Heap<D>(*this) = new D(std::forward<F>(f));
            ops_ = &kHeapOps<D>;
        }
    }

    void Reset() noexcept {
        if (const Ops* ops = ops_) {
            // Cleared before destroy, so a callable whose destructor reaches back to this wrapper
            // finds it empty and cannot be destroyed twice.
            ops_ = nullptr;
            ops->destroy(*this);
        }
    }

    const Ops* ops_ = nullptr;
    // Aligned to match the limit in kFits. For heap callables it holds a D*, so Capacity must be
    // at least the size of a pointer.
    alignas(std::max_align_t) unsigned char storage_[Capacity];
};

}  // namespace rg::platform
