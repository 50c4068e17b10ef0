/*
 * Judges reachability from the machine's own interface list, without sending anything, so a true
 * result means a usable link and not that a server answers. The process-wide offline switch
 * overrides the list.
 */
#include "platform/Network.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <memory>

namespace rg::platform {

namespace {
std::atomic<bool> gForcedOffline{false};

struct FreeInterfaces {
    void operator()(ifaddrs* list) const { freeifaddrs(list); }
};
}  // namespace

// The switch is tested first, so forced offline skips the system call.
bool Network::IsReachable() { return !gForcedOffline.load() && AnyUsable(Interfaces()); }

void Network::ForceOffline(bool offline) { gForcedOffline.store(offline); }

bool Network::IsForcedOffline() { return gForcedOffline.load(); }

std::vector<NetworkInterface> Network::Interfaces() {
    ifaddrs* raw = nullptr;
    // A failed listing gives an empty vector, which AnyUsable treats as unreachable.
    if (getifaddrs(&raw) != 0) {
        Log::Warningf("Network: cannot list the network interfaces: {}", ErrnoText(errno));
        return {};
    }
    std::unique_ptr<ifaddrs, FreeInterfaces> list(raw);
    std::vector<NetworkInterface> found;
    for (const ifaddrs* i = list.get(); i; i = i->ifa_next) {
        // An interface appears once per address, so names can repeat. One without an address gets
        // family 0, which AnyUsable passes over.
        found.push_back({i->ifa_name ? i->ifa_name : "", i->ifa_flags, i->ifa_addr ? i->ifa_addr->sa_family : 0});
    }
    return found;
}

bool Network::AnyUsable(const std::vector<NetworkInterface>& interfaces) {
    for (const NetworkInterface& i : interfaces) {
        // IFF_UP alone means enabled; IFF_RUNNING is also required, so an enabled port with no
        // cable does not count.
        const bool up = (i.flags & IFF_UP) && (i.flags & IFF_RUNNING);
        const bool addressed = i.family == AF_INET || i.family == AF_INET6;
        if (up && addressed && !(i.flags & IFF_LOOPBACK)) return true;
    }
    return false;
}

}  // namespace rg::platform
