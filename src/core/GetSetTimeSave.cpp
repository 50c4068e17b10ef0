/*
 * Turns date-times into decimal text and back through the saved values, falling back to the zero
 * date with a logged error when the text cannot be decoded.
 */
#include "core/GetSetTimeSave.h"

#include "core/GamePrefs.h"

#include "platform/Log.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace rg {

void GetSetTimeSave::SetTime(std::string_view key) { SetTime(key, DateTime::Now()); }

void GetSetTimeSave::SetTime(std::string_view key, const DateTime& dateTime) {
    GamePrefs::SetString(key, std::to_string(dateTime.ToBinary()));
    GamePrefs::Flush();
}

DateTime GetSetTimeSave::GetTime(std::string_view key) {
    const std::string text = GamePrefs::GetString(key, "0");
    std::int64_t data = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, data);
    // from_chars stops at the first character it cannot use, so comparing stop with end rejects
    // text such as "12x", which would otherwise read as 12.
    if (error != std::errc() || stop != end) {
        platform::Log::Errorf("Saved date-time '{}' holds '{}', which is not a 64-bit number; "
                              "reading it as 0001-01-01 00:00",
                              key, text);
        return DateTime();
    }
    if (auto decoded = DateTime::FromBinary(data)) return *decoded;
    platform::Log::Errorf("Saved date-time '{}' holds {}, which is outside the calendar; "
                          "reading it as 0001-01-01 00:00",
                          key, text);
    return DateTime();
}

TimeSpan GetSetTimeSave::GetTimeToNow(std::string_view key) {
    const DateTime saved = GetTime(key);
    // Both sides of the subtraction must be on the same clock, or the result would be off by the
    // local UTC offset.
    const DateTime now = saved.Kind() == DateTimeKind::Utc ? DateTime::UtcNow() : DateTime::Now();
    return now - saved;
}

}  // namespace rg
