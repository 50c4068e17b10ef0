// UTF-8 decoding for the window's text: valid sequences of every length, and each kind of bad
// byte turning into one replacement mark without swallowing the text after it.

#include "platform/render/Utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace rg::platform {
namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::vector<char32_t> expected;
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, DecodesCodePoints) {
    const Utf8Case& c = GetParam();
    std::vector<char32_t> decoded;
    for (std::size_t i = 0; i < c.bytes.size();) decoded.push_back(NextCodePoint(c.bytes, i));
    EXPECT_EQ(decoded, c.expected);
}

constexpr char32_t R = kReplacementCharacter;

INSTANTIATE_TEST_SUITE_P(
    Window, Utf8Decoding,
    ::testing::Values(
        Utf8Case{"Ascii", "Go!", {U'G', U'o', U'!'}},
        Utf8Case{"TwoBytes", "\xC3\xA9t\xC3\xA9", {0xE9, U't', 0xE9}},  // "été"
        Utf8Case{"ThreeBytesChinese", "选择", {0x9009, 0x62E9}},
        Utf8Case{"ThreeBytesVietnamese", "\xE1\xBB\x87", {0x1EC7}},  // "ệ"
        Utf8Case{"FourBytes", "\xF0\x9F\x9A\x82", {0x1F682}},
        Utf8Case{"StrayContinuation", "a\x80" "b", {U'a', R, U'b'}},
        Utf8Case{"TruncatedAtEnd", "a\xE9\x80", {U'a', R, R}},
        Utf8Case{"BrokenSequenceKeepsNextCharacter", "\xE9" "ab", {R, U'a', U'b'}},
        Utf8Case{"Overlong", "\xC0\xAF", {R, R}},
        Utf8Case{"Surrogate", "\xED\xA0\x80", {R, R, R}},
        Utf8Case{"PastUnicode", "\xF4\x90\x80\x80", {R, R, R, R}},
        Utf8Case{"InvalidLeadByte", "\xFF" "x", {R, U'x'}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rg::platform
