#pragma once
// The app's version text, as shown by --version and used by analytics event names.

namespace rg::platform {

inline constexpr const char* kAppVersion = RG_VERSION;
inline constexpr const char* kAppName = "railguard";

}  // namespace rg::platform
