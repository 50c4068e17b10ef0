#pragma once
// Keeps date-times in the saved values: each as the decimal text of its 64-bit binary form
// (DateTime::ToBinary), flushed to disk at once. A key never written reads as the zero date.

#include "core/DateTime.h"

#include <string_view>

namespace rg {

class GetSetTimeSave {
public:
    // Stores the current local date-time.
    static void SetTime(std::string_view key);
    static void SetTime(std::string_view key, const DateTime& dateTime);
    // Text that is not a date-time logs an error naming the key and reads as the zero date.
    static DateTime GetTime(std::string_view key);
    // Now minus the stored date-time (a UTC one is compared with UTC now, others with local now).
    static TimeSpan GetTimeToNow(std::string_view key);
};

}  // namespace rg
