/*
 * Holds a moment as ticks counted from 0001-01-01 together with its kind. Conversions between UTC
 * and local time add or take away an offset obtained from the C library's time zone rules.
 * ToBinary packs ticks and kind into 64 bits and FromBinary reverses it, storing local times as
 * UTC.
 */
#include "core/DateTime.h"

#include "platform/Log.h"

#include <fmt/format.h>

#include <ctime>

namespace rg {
namespace {

namespace chr = std::chrono;

// The low 62 bits hold the ticks and the top two the kind. Bit 63 alone marks a local time,
// whatever bit 62 says.
constexpr std::uint64_t kKindShift = 62;
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << kKindShift) - 1;
constexpr std::uint64_t kLocalMask = std::uint64_t{1} << 63;
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << kKindShift;

// Plain division rounds toward zero, which would put moments before 1970 a second late: -1 / 10 is
// 0, but the floor is -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::time_t UnixSeconds(std::int64_t ticks) {
    return static_cast<std::time_t>(FloorDiv(ticks - DateTime::UnixEpochTicks, DateTime::TicksPerSecond));
}

// Seconds the local wall clock is ahead of UTC at the UTC instant `utcTicks`.
std::int64_t OffsetAtUtc(std::int64_t utcTicks) {
    // The local fields are read back as if they were UTC, so the difference is the offset: 7200
    // for a clock two hours ahead.
    const std::time_t utc = UnixSeconds(utcTicks);
    std::tm local{};
    if (!localtime_r(&utc, &local)) return 0;
    return static_cast<std::int64_t>(timegm(&local)) - utc;
}

// Seconds the local wall clock is ahead of UTC when it shows `localTicks`.
std::int64_t OffsetAtLocal(std::int64_t localTicks) {
    const std::time_t wall = UnixSeconds(localTicks);
    std::tm fields{};
    if (!gmtime_r(&wall, &fields)) return 0;
    // A negative value asks mktime to work out by itself whether summer time applies.
    fields.tm_isdst = -1;
    const std::time_t utc = std::mktime(&fields);
    return static_cast<std::int64_t>(wall) - utc;
}

std::int64_t NowUtcTicks() {
    const auto sinceEpoch = chr::system_clock::now().time_since_epoch();
    return DateTime::UnixEpochTicks + chr::duration_cast<TimeSpan>(sinceEpoch).count();
}

const char* KindName(DateTimeKind kind) {
    switch (kind) {
        case DateTimeKind::Utc: return "UTC";
        case DateTimeKind::Local: return "local";
        case DateTimeKind::Unspecified: break;
    }
    return "unspecified";
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind) {
    const chr::year_month_day date{chr::year(year), chr::month(static_cast<unsigned>(month)),
                                   chr::day(static_cast<unsigned>(day))};
    // `ok` also refuses days the month does not have, such as 30 February. A bad value leaves the
    // members at their defaults.
    if (year < 1 || year > 9999 || !date.ok() || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59) {
        platform::Log::Errorf("DateTime: {:04}-{:02}-{:02} {:02}:{:02}:{:02} is not a valid date-time; "
                              "using 0001-01-01 00:00",
                              year, month, day, hour, minute, second);
        return;
    }
    const std::int64_t days = chr::sys_days(date).time_since_epoch().count();
    const std::int64_t seconds = days * 86'400 + hour * 3600 + minute * 60 + second;
    ticks_ = UnixEpochTicks + seconds * TicksPerSecond;
    kind_ = kind;
}

DateTime DateTime::UtcNow() { return DateTime(NowUtcTicks(), DateTimeKind::Utc); }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::ToUniversalTime() const {
    // An unspecified time is taken as local here but as UTC in ToLocalTime.
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(ticks_ - OffsetAtLocal(ticks_) * TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(ticks_ + OffsetAtUtc(ticks_) * TicksPerSecond, DateTimeKind::Local);
}

std::int64_t DateTime::ToBinary() const {
    if (kind_ == DateTimeKind::Local) {
        // UTC ticks; near the zero date they can fall below 0 and wrap inside the 62 bits.
        std::int64_t utc = ticks_ - OffsetAtLocal(ticks_) * TicksPerSecond;
        // Moves a negative count to the top of the 62-bit range, so -1 becomes 2^62 - 1 and the
        // kind bits stay clear.
        if (utc < 0) utc += kTicksCeiling;
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | kLocalMask);
    }
    const auto kind = static_cast<std::uint64_t>(kind_) << kKindShift;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) | kind);
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t data) {
    const auto bits = static_cast<std::uint64_t>(data);
    auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
    if (bits & kLocalMask) {
        // Undoes that wrap: a count within a day of 2^62 is read as negative, so 2^62 - 1 becomes
        // -1 again.
        if (ticks > kTicksCeiling - TicksPerDay) ticks -= kTicksCeiling;
        // The offset is looked up at the nearest valid moment. The range is checked only after the
        // offset is added, since that can bring a count just outside back in.
        const std::int64_t probe = ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks);
        ticks += OffsetAtUtc(probe) * TicksPerSecond;
        if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
        return DateTime(ticks, DateTimeKind::Local);
    }
    if (ticks > MaxTicks) return std::nullopt;
    // Bit 63 is clear here, so the kind can only be 0 or 1.
    return DateTime(ticks, static_cast<DateTimeKind>(bits >> kKindShift));
}

std::string DateTime::ToString() const {
    // Rounding down gives dates before 1970 a negative day number while the time within the day
    // stays at 0 or above.
    const std::int64_t days = FloorDiv(ticks_ - UnixEpochTicks, TicksPerDay);
    const std::int64_t inDay = ticks_ - UnixEpochTicks - days * TicksPerDay;
    const chr::year_month_day date{chr::sys_days(chr::days(days))};
    const std::int64_t seconds = inDay / TicksPerSecond;
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:07} ({})", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       seconds / 3600, seconds / 60 % 60, seconds % 60, inDay % TicksPerSecond,
                       KindName(kind_));
}

}  // namespace rg
