#pragma once
// The language row of the settings panel: its button shows the language in use, in that
// language's own name, and a click plays Tap, switches to the other language and saves the
// choice as "Language" ("en" or "zh"), so the next start opens in it too. Every label that
// reads from the string table follows at once.

#include "core/Strings.h"

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rg {

class LanguageSwitch : public platform::Component {
public:
    // Designer data.
    platform::Ref<platform::Button> myButton;
    platform::Ref<platform::Text> valueText;

    // The language after `language` in the switch's turn.
    static Language Next(Language language);
    void OnClick();

    void Start() override;
    void OnEnable() override { Show(); }
    void Update() override;

private:
    void Show();

    int shownRevision_ = -1;
};

}  // namespace rg
