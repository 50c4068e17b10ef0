#pragma once
// Finds an installed font file by family name the Linux way, through fontconfig. Fontconfig
// always answers with its closest match, so the answer is checked: a different family means the
// font is missing, and the error names the Debian package that provides it.

#include <optional>
#include <string>

namespace rg::platform {

struct FontFile {
    std::string path;
    int faceIndex = 0;  // the face inside a .ttc collection
};

struct FontLookup {
    std::optional<FontFile> font;
    std::string error;  // set when `font` is empty
};

// The game's one typeface: it has every glyph of the game's Chinese, Vietnamese and Latin texts.
inline constexpr const char* kGameFontFamily = "WenQuanYi Micro Hei";
inline constexpr const char* kGameFontPackage = "fonts-wqy-microhei";

FontLookup FindFont(const std::string& family, const std::string& package);

}  // namespace rg::platform
