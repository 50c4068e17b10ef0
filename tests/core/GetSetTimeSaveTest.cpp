/*
 * Checks how calendar dates become tick counts and how GetSetTimeSave keeps a date-time under a
 * prefs key. SetTime stores the value's binary form as decimal text, GetTime turns the text back
 * into a date-time, and GetTimeToNow measures from it to the current moment. Local times pass
 * through UTC using the process's time zone, so tests whose numbers depend on the zone set one for
 * their duration.
 */
#include "core/GetSetTimeSave.h"

#include "core/DateTime.h"
#include "core/GamePrefs.h"

#include "platform/Log.h"

#include "core/CoreTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace rg {
namespace {

using namespace std::chrono_literals;
using platform::ScopedLogCapture;
using rg::testing::ScopedTimeZone;
using rg::testing::TempPrefs;

// The log check in the last test spells this key out, so the two must change together.
constexpr const char* kKey = "LastReward";
// 2024-03-01 00:00 UTC in ticks since 0001-01-01.
constexpr std::int64_t kMarch2024Ticks = 638'448'480'000'000'000;

TEST(DateTimeTest, CalendarDatesMapToTheTickCount) {
    EXPECT_EQ(DateTime(1, 1, 1, 0, 0, 0, DateTimeKind::Utc).Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc).Ticks(), DateTime::UnixEpochTicks);
    // 738,945 days lie between the zero date and this one; at 864,000,000,000 ticks of 100 ns per
    // day that gives the constant.
    EXPECT_EQ(DateTime(2024, 3, 1, 0, 0, 0, DateTimeKind::Utc).Ticks(), kMarch2024Ticks);
    EXPECT_EQ(DateTime(2024, 3, 1, 0, 0, 0, DateTimeKind::Utc).ToString(),
              "2024-03-01 00:00:00.0000000 (UTC)");

    ScopedLogCapture log;
    // 2023 is not a leap year. An impossible date does not throw: it becomes the zero date, and
    // the log names it.
    EXPECT_EQ(DateTime(2023, 2, 29, 0, 0, 0, DateTimeKind::Local), DateTime());
    EXPECT_TRUE(log->Contains("2023-02-29 00:00:00 is not a valid date-time"));
}

class GetSetTimeSaveTest : public ::testing::Test {
protected:
    // Each test gets its own store, so a key counts as missing until that test writes it.
    TempPrefs prefs;
};

TEST_F(GetSetTimeSaveTest, StoresTheBinaryFormAsDecimalTextAndFlushes) {
    // POSIX zone strings give the hours to add to local time to reach UTC, so "ICT-7" is seven
    // hours ahead of UTC.
    ScopedTimeZone zone("ICT-7");
    struct Case {
        DateTime value;
        const char* text;
    };
    // The two top bits carry the kind, and all three rows hold the same ticks. UTC adds 2^62:
    // 4611686018427387904 + 638448480000000000 = 5250134498427387904. 07:00 local is midnight UTC
    // here, so the second row has those ticks with bit 63 set. An unspecified time is the bare
    // tick count.
    const Case cases[] = {
        {DateTime(2024, 3, 1, 0, 0, 0, DateTimeKind::Utc), "5250134498427387904"},
        // Local times are kept as UTC ticks with the top bit set: a negative number.
        {DateTime(2024, 3, 1, 7, 0, 0, DateTimeKind::Local), "-8584923556854775808"},
        {DateTime(kMarch2024Ticks, DateTimeKind::Unspecified), "638448480000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.ToString());
        GetSetTimeSave::SetTime(kKey, c.value);
        // SetTime flushes by itself, so the value is on disk without a separate save call.
        EXPECT_FALSE(prefs.store().HasUnsavedChanges());
        EXPECT_EQ(prefs.store().GetString(kKey), c.text);
        EXPECT_EQ(GetSetTimeSave::GetTime(kKey), c.value);
    }
}

TEST_F(GetSetTimeSaveTest, LocalTimesRoundTripThroughUtcInEachZone) {
    struct Case {
        const char* tz;
        DateTime local;
        DateTime utc;
    };
    // The eastern zone appears twice because its offset changes with the date: noon in July is
    // 16:00 UTC, noon in January 17:00 UTC.
    const Case cases[] = {
        {"ICT-7", DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Local),
         DateTime(2024, 7, 1, 5, 0, 0, DateTimeKind::Utc)},
        {"EST5EDT,M3.2.0,M11.1.0", DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Local),
         DateTime(2024, 7, 1, 16, 0, 0, DateTimeKind::Utc)},
        {"EST5EDT,M3.2.0,M11.1.0", DateTime(2024, 1, 15, 12, 0, 0, DateTimeKind::Local),
         DateTime(2024, 1, 15, 17, 0, 0, DateTimeKind::Utc)},
        // UTC ticks before the zero date wrap inside the 62 bits and come back.
        {"ICT-7", DateTime(1, 1, 1, 3, 0, 0, DateTimeKind::Local), DateTime()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tz) + " " + c.local.ToString());
        // Lives for one pass, so each case is converted both ways in its own zone.
        ScopedTimeZone zone(c.tz);
        // A zero UTC date marks the last case: 03:00 on the first day, seven hours ahead of UTC,
        // falls four hours before the zero date. No UTC value can be compared there, so only the
        // stored round trip is checked.
        if (c.utc != DateTime()) {
            EXPECT_EQ(c.local.ToUniversalTime(), c.utc);
            EXPECT_EQ(c.utc.ToLocalTime(), c.local);
            const auto stored = static_cast<std::uint64_t>(c.local.ToBinary());
            EXPECT_EQ(stored, static_cast<std::uint64_t>(c.utc.Ticks()) | (std::uint64_t{1} << 63));
        }
        GetSetTimeSave::SetTime(kKey, c.local);
        EXPECT_EQ(GetSetTimeSave::GetTime(kKey), c.local);
    }
}

TEST_F(GetSetTimeSaveTest, AKeyNeverWrittenIsTheZeroDate) {
    EXPECT_EQ(GetSetTimeSave::GetTime("Never"), DateTime());
    const auto elapsed = GetSetTimeSave::GetTimeToNow("Never");
    // Measured from the zero date, the elapsed time is simply the current local tick count. The
    // minute of tolerance covers the clock being read twice.
    EXPECT_NEAR(static_cast<double>(elapsed.count()), static_cast<double>(DateTime::Now().Ticks()),
                static_cast<double>(TimeSpan(1min).count()));
}

TEST_F(GetSetTimeSaveTest, TimeToNowMeasuresFromTheSavedMoment) {
    ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
    // Each moment is taken from the clock of its own kind. Local and UTC time differ by hours in
    // this zone, so measuring against the wrong clock would fall far outside the window of 90 to
    // 91 minutes.
    const DateTime earlierLocal(DateTime::Now().Ticks() - TimeSpan(90min).count(), DateTimeKind::Local);
    const DateTime earlierUtc(DateTime::UtcNow().Ticks() - TimeSpan(90min).count(), DateTimeKind::Utc);
    for (const DateTime& earlier : {earlierLocal, earlierUtc}) {
        GetSetTimeSave::SetTime(kKey, earlier);
        const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(
            GetSetTimeSave::GetTimeToNow(kKey));
        EXPECT_GE(elapsed, 90min);
        EXPECT_LT(elapsed, 91min);
    }
    // Without a value, SetTime saves the present moment as a local time.
    GetSetTimeSave::SetTime(kKey);
    EXPECT_EQ(GetSetTimeSave::GetTime(kKey).Kind(), DateTimeKind::Local);
    EXPECT_LT(GetSetTimeSave::GetTimeToNow(kKey), TimeSpan(1min));
}

TEST_F(GetSetTimeSaveTest, TextThatIsNotADateTimeIsNamedAndReadsAsTheZeroDate) {
    ScopedLogCapture log;
    // Written past SetTime, since that would only store a number. Unreadable text gives the same
    // result as a missing key, plus a log line with the key and the text.
    GamePrefs::SetString(kKey, "soon");
    EXPECT_EQ(GetSetTimeSave::GetTime(kKey), DateTime());
    EXPECT_TRUE(log->Contains("Saved date-time 'LastReward' holds 'soon'"));
}

}  // namespace
}  // namespace rg
