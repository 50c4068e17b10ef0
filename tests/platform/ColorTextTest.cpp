/*
 * Checks that hex colours are read channel by channel and that malformed text gives no value.
 */
#include "platform/ColorText.h"

#include <gtest/gtest.h>

namespace rg::platform {
namespace {

TEST(ParseHexColor, ReadsRrggbbAndRefusesEverythingElseWithoutThrowing) {
    const auto teal = ParseHexColor("#12AB34");
    ASSERT_TRUE(teal.has_value());
    EXPECT_FLOAT_EQ(teal->r, 0x12 / 255.0f);
    EXPECT_FLOAT_EQ(teal->g, 0xAB / 255.0f);
    EXPECT_FLOAT_EQ(teal->b, 0x34 / 255.0f);
    EXPECT_TRUE(ParseHexColor("#ffffff").has_value());
    // "#-12345" has the right length, but a lenient number parser would take its sign.
    for (const char* bad : {"#ZZ1234", "#12ZZ34", "123456", "#12345", "#1234567", "", "#-12345"}) {
        EXPECT_FALSE(ParseHexColor(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace rg::platform
