#pragma once
// What the running process costs the machine, as the kernel counts it (Linux /proc).

#include <optional>

namespace rg::platform {

// The most resident memory the process has held so far, in megabytes (VmHWM); nullopt where
// the kernel does not say.
std::optional<double> PeakResidentMegabytes();

}  // namespace rg::platform
