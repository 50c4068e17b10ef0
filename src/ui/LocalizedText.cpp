/*
 * Keeps a label current by polling: the revision of the string table last shown is compared with
 * the present one each frame, and the text is looked up again only when they differ.
 */
#include "ui/LocalizedText.h"

#include "core/Strings.h"

#include "platform/GameObject.h"

namespace rg {

platform::Text& LocalizedText::Attach(platform::Text& label, std::string key) {
    LocalizedText& localized = label.gameObject().AddComponent<LocalizedText>();
    localized.key = std::move(key);
    localized.label = &label;
    localized.Refresh();
    return label;
}

void LocalizedText::Update() {
    if (shownRevision_ != Strings::Revision()) Refresh();
}

void LocalizedText::Refresh() {
    shownRevision_ = Strings::Revision();
    if (platform::Text* text = label.Get()) text->text = Strings::Get(key);
}

}  // namespace rg
