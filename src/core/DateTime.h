#pragma once
// A calendar date-time as 100-nanosecond ticks since 0001-01-01 00:00 plus a kind: UTC, local
// wall-clock time, or unspecified (the zero date is unspecified). Its 64-bit binary form, used to
// save it, keeps the ticks in the low 62 bits and the kind in the top two; a local date-time is
// stored as its UTC ticks with the top bit set, so it reads back as the same local time even if
// the machine's time zone offset differs at another date.

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>

namespace rg {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A length of time in 100-nanosecond ticks.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

class DateTime {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;
    // 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // 1970-01-01 00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // The zero date, 0001-01-01 00:00, unspecified.
    constexpr DateTime() = default;
    // Ticks outside 0..MaxTicks are clamped.
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks)), kind_(kind) {}
    // An invalid calendar date logs an error and gives the zero date.
    DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind);

    static DateTime Now();     // local
    static DateTime UtcNow();

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }

    // Through the machine's time zone. An unspecified date-time counts as local for
    // ToUniversalTime and as UTC for ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    std::int64_t ToBinary() const;
    // Null when the value holds ticks outside the calendar's range.
    static std::optional<DateTime> FromBinary(std::int64_t data);

    // "YYYY-MM-DD hh:mm:ss.fffffff" and the kind, for messages.
    std::string ToString() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
    // Tick difference, whatever the kinds (convert first to compare across kinds).
    friend TimeSpan operator-(const DateTime& a, const DateTime& b) {
        return TimeSpan(a.ticks_ - b.ticks_);
    }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace rg
