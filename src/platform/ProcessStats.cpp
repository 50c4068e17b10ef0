/*
 * Reads the kernel's status text word by word, dropping the rest of each line until the
 * peak-memory key, whose kilobyte figure becomes megabytes.
 */
#include "platform/ProcessStats.h"

#include <fstream>
#include <string>

namespace rg::platform {

std::optional<double> PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kilobytes = 0;
            if (status >> kilobytes) return kilobytes / 1024;
            return std::nullopt;
        }
        status.ignore(4096, '\n');
    }
    return std::nullopt;
}

}  // namespace rg::platform
