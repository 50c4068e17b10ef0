/*
 * Fills in one reusable dialog for each message. A show sets the texts, chooses which buttons are
 * visible, replaces their click handlers and only then activates the object, so the previous
 * message is never what appears. References that are not set are logged by field name and skipped,
 * and the rest of the show goes on.
 */
#include "ui/Popup.h"

#include "core/Strings.h"
#include "ui/UiSound.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

#include <string>
#include <utility>

namespace rg {

void Popup::ShowConfirmToClose(std::string_view title, std::string_view contentStr, std::string_view yes,
                               Action yesAction) {
    SetTexts(title, contentStr, yes);
    ShowButton(confirmButton, "confirmButton", true);
    // The hidden button keeps the listener of an earlier question; the next question replaces it
    // before showing the button again.
    ShowButton(cancelButton, "cancelButton", false);
    Rewire(confirmButton, "confirmButton", std::move(yesAction));
    gameObject().SetActive(true);
}

void Popup::ShowConfirmWithAction(std::string_view title, std::string_view contentStr, std::string_view yes,
                                  std::string_view no, Action yesAction, Action noAction) {
    SetTexts(title, contentStr, yes);
    SetLabel(noText, "noText", no);
    ShowButton(confirmButton, "confirmButton", true);
    ShowButton(cancelButton, "cancelButton", true);
    Rewire(cancelButton, "cancelButton", std::move(noAction));
    Rewire(confirmButton, "confirmButton", std::move(yesAction));
    gameObject().SetActive(true);
}

void Popup::Close() { gameObject().SetActive(false); }

void Popup::SetTexts(std::string_view title, std::string_view contentStr, std::string_view yes) {
    // The default title is looked up at each show, in the language then in use. An empty content
    // or button text gets no such default and is shown blank.
    SetLabel(titleText, "titleText", title.empty() ? std::string_view(Strings::Get(kDefaultTitle)) : title);
    SetLabel(contentText, "contentText", contentStr);
    SetLabel(yesText, "yesText", yes);
}

void Popup::SetLabel(const platform::Ref<platform::Text>& label, const char* field, std::string_view value) {
    if (platform::Text* text = label.Get()) {
        text->text = std::string(value);
    } else {
        MissingField(field);
    }
}

void Popup::Rewire(const platform::Ref<platform::Button>& button, const char* field, Action action) {
    platform::Button* target = button.Get();
    if (!target) {
        MissingField(field);
        return;
    }
    // Without this the callbacks of earlier shows would pile up and run on the same click.
    target->onClick.RemoveAllListeners();
    platform::Ref<Popup> self(this);
    // The weak handle is resolved only after the callback, which may have destroyed the dialog; in
    // that case there is nothing left to close. A null action still plays the sound and closes.
    target->onClick.AddListener([self, action = std::move(action)] {
        UiSound::PlayTap();
        if (action) action();
        if (Popup* popup = self.Get()) popup->Close();
    });
}

void Popup::ShowButton(const platform::Ref<platform::Button>& button, const char* field, bool shown) {
    if (platform::Button* target = button.Get()) {
        target->gameObject().SetActive(shown);
    } else {
        MissingField(field);
    }
}

void Popup::MissingField(const char* field) const {
    platform::Log::Errorf("Popup on '{}': {} is not set", gameObject().Name(), field);
}

}  // namespace rg
