/*
 * Flips the string table between two languages on a click and keeps the shown language name in
 * step with it. OnClick redraws at once, while Update compares revisions to catch a change made
 * elsewhere.
 */
#include "ui/LanguageSwitch.h"

#include "core/GamePrefs.h"
#include "ui/UiSound.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace rg {

Language LanguageSwitch::Next(Language language) {
    return language == Language::English ? Language::Chinese : Language::English;
}

void LanguageSwitch::Start() {
    platform::Button* button = myButton.Get();
    if (!button) {
        platform::Log::Errorf("LanguageSwitch on '{}': myButton is not set; the switch cannot be clicked",
                              gameObject().Name());
        return;
    }
    // The listener holds a Ref instead of `this`, so a click after the component is gone does
    // nothing.
    platform::Ref<LanguageSwitch> self(this);
    button->onClick.AddListener([self] {
        if (LanguageSwitch* languageSwitch = self.Get()) languageSwitch->OnClick();
    });
}

void LanguageSwitch::OnClick() {
    UiSound::PlayTap();
    const Language next = Next(Strings::Current());
    Strings::Use(next);
    GamePrefs::SetString(Strings::kLanguageKey, Strings::Code(next));
    Show();
}

void LanguageSwitch::Update() {
    if (shownRevision_ != Strings::Revision()) Show();
}

void LanguageSwitch::Show() {
    // Stored even without a label, or Update would call Show again on each frame.
    shownRevision_ = Strings::Revision();
    if (platform::Text* label = valueText.Get()) {
        label->text = Strings::Get(Strings::Current() == Language::Chinese ? "language.zh" : "language.en");
    }
}

}  // namespace rg
