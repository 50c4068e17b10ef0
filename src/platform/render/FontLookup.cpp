/*
 * Asks fontconfig for the closest match to a family and accepts it only when the match really
 * carries that family name. Each step that fails returns early with `error` set and `font` empty,
 * and the smart pointers release the fontconfig objects on every path.
 */
#include "platform/render/FontLookup.h"

#include <fontconfig/fontconfig.h>
#include <fmt/format.h>

#include <memory>
#include <strings.h>

namespace rg::platform {
namespace {

struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};

}  // namespace

FontLookup FindFont(const std::string& family, const std::string& package) {
    FontLookup out;
    // A private configuration, destroyed afterwards, so nothing of fontconfig stays loaded.
    std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    if (!config) {
        out.error = fmt::format("fontconfig could not load its configuration to look for the font '{}'",
                                family);
        return out;
    }
    std::unique_ptr<FcPattern, PatternDeleter> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str())));
    if (!pattern) {
        out.error = fmt::format("fontconfig cannot parse the font name '{}'", family);
        return out;
    }
    // FcFontMatch expects a pattern that has been through both substitutions, the configuration's
    // rules first and the defaults after them.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, PatternDeleter> match(FcFontMatch(config.get(), pattern.get(), &result));

    const std::string missing = fmt::format(
        "the font '{}' is not installed; install the package {} (e.g. sudo apt-get install {})",
        family, package, package);
    if (!match || result != FcResultMatch) {
        out.error = missing;
        return out;
    }
    bool sameFamily = false;
    FcChar8* name = nullptr;
    // A font can list several family names, for example in different languages, so all are
    // compared, ignoring ASCII case.
    for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) sameFamily = true;
    }
    FcChar8* file = nullptr;
    if (!sameFamily || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        out.error = missing;
        return out;
    }
    int index = 0;
    // A match without a face index is taken as the file's first face.
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    // The path belongs to the matched pattern, so it is copied into the result before that pattern
    // is destroyed.
    out.font = FontFile{reinterpret_cast<const char*>(file), index};
    return out;
}

}  // namespace rg::platform
