#pragma once
// Keeps a label's text the table's text of `key` in the language in use: it looks again when it
// is enabled and when the language changes while it is shown.
//
//   AddLabel(object, TextKey{"pause.title"}, 88, color);   // the builders' way (HomeLayout.h)

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"

#include <string>

namespace rg {

// A key of the string table, where a builder would otherwise write the text itself.
struct TextKey {
    const char* key;
};

class LocalizedText : public platform::Component {
public:
    std::string key;
    platform::Ref<platform::Text> label;

    // Adds one to `label`'s object, shows the text now and returns the label.
    static platform::Text& Attach(platform::Text& label, std::string key);

    void OnEnable() override { Refresh(); }
    void Update() override;

private:
    void Refresh();

    int shownRevision_ = -1;
};

}  // namespace rg
