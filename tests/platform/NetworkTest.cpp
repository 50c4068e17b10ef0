/*
 * Checks when the network counts as reachable, first on hand-made interface lists and then through
 * the offline switch, which overrides the interfaces. The second test compares with the machine's
 * own interfaces, so it passes with or without a connection.
 */
#include "platform/Network.h"

#include <gtest/gtest.h>
#include <net/if.h>
#include <sys/socket.h>

namespace rg::platform {
namespace {

TEST(NetworkReachability, OnlyARunningNonLoopbackInterfaceWithAnAddressCounts) {
    // Both flags are required: "down" lacks IFF_UP and "up without a carrier" lacks IFF_RUNNING.
    // AF_PACKET is a link-layer entry, not an IP address.
    constexpr unsigned kUp = IFF_UP | IFF_RUNNING;
    struct Case {
        const char* what;
        std::vector<NetworkInterface> interfaces;
        bool reachable;
    } cases[] = {
        {"nothing", {}, false},
        {"loopback only", {{"lo", kUp | IFF_LOOPBACK, AF_INET}, {"lo", kUp | IFF_LOOPBACK, AF_INET6}}, false},
        {"wired, IPv4", {{"lo", kUp | IFF_LOOPBACK, AF_INET}, {"eth0", kUp, AF_INET}}, true},
        {"wifi, IPv6 only", {{"wlan0", kUp, AF_INET6}}, true},
        {"down", {{"eth0", IFF_RUNNING, AF_INET}}, false},
        {"up without a carrier", {{"eth0", IFF_UP, AF_INET}}, false},
        {"up without an address", {{"eth0", kUp, AF_PACKET}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Network::AnyUsable(c.interfaces), c.reachable) << c.what;
}

TEST(NetworkReachability, OfflineForcesFalse) {
    Network::ForceOffline(true);
    EXPECT_FALSE(Network::IsReachable());
    EXPECT_TRUE(Network::IsForcedOffline());
    // The switch is static and outlives the test, so it must be turned back.
    Network::ForceOffline(false);
    EXPECT_EQ(Network::IsReachable(), Network::AnyUsable(Network::Interfaces()));
}

}  // namespace
}  // namespace rg::platform
