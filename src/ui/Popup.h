#pragma once
// The game's one dialog, for every message the player must read: a notice with one button
// (ShowConfirmToClose) or a question with two (ShowConfirmWithAction). It shows and hides at
// once, without animation. Each show replaces the buttons' click handlers, so a click runs only
// the callbacks of the latest show, in the order sound, callback, close: the callback runs while
// the dialog is still up, and a callback that opens the dialog again is closed right after.
// Close() hides the dialog and runs nothing.
//
//   popup.ShowConfirmToClose("", PopupMessages::ComingSoon, "OK", nullptr);   // titled "Notice"
//   popup.ShowConfirmWithAction("Quit?", "", "Yes", "No", [&] { Quit(); }, nullptr);

#include "ui/UIBase.h"

#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string_view>

namespace rg {

class Popup : public UIBase {
public:
    // No arguments, no result; an empty one is skipped.
    using Action = std::function<void()>;

    // The table's key of the title shown when a show gives none ("Notice").
    static constexpr const char* kDefaultTitle = "popup.notice";

    platform::Ref<platform::Text> titleText;
    platform::Ref<platform::Text> contentText;
    platform::Ref<platform::Button> confirmButton;  // always shown
    platform::Ref<platform::Button> cancelButton;   // shown by the question only
    platform::Ref<platform::Text> yesText;          // label of confirmButton
    platform::Ref<platform::Text> noText;           // label of cancelButton

    // The notice. noText keeps whatever it read before.
    void ShowConfirmToClose(std::string_view title, std::string_view contentStr, std::string_view yes,
                            Action yesAction);
    // The question.
    void ShowConfirmWithAction(std::string_view title, std::string_view contentStr, std::string_view yes,
                               std::string_view no, Action yesAction, Action noAction);

    // Hides the dialog at once; invokes nothing.
    void Close() override;

private:
    void SetTexts(std::string_view title, std::string_view contentStr, std::string_view yes);
    void SetLabel(const platform::Ref<platform::Text>& label, const char* field, std::string_view value);
    // Replaces every click handler of `button` by: Tap, `action`, Close().
    void Rewire(const platform::Ref<platform::Button>& button, const char* field, Action action);
    void ShowButton(const platform::Ref<platform::Button>& button, const char* field, bool shown);
    void MissingField(const char* field) const;
};

}  // namespace rg
