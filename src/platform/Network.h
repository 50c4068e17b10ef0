#pragma once
// Whether the device has any network, as a phone's reachability check answers it: true when a
// network interface other than loopback is up and running with an IPv4 or IPv6 address. It
// says nothing about whether a server answers. `--offline` forces it false for the whole run.

#include <string>
#include <vector>

namespace rg::platform {

struct NetworkInterface {
    std::string name;
    unsigned flags = 0;  // IFF_UP, IFF_RUNNING, IFF_LOOPBACK, ...
    int family = 0;      // AF_INET, AF_INET6, AF_PACKET, ...
};

class Network {
public:
    static bool IsReachable();
    static void ForceOffline(bool offline);
    static bool IsForcedOffline();

    // The machine's interfaces, one entry per address (getifaddrs); empty when it fails.
    static std::vector<NetworkInterface> Interfaces();
    // The rule IsReachable applies to the machine's interfaces.
    static bool AnyUsable(const std::vector<NetworkInterface>& interfaces);
};

}  // namespace rg::platform
