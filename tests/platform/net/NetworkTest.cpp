/*
 * Feeds hand-written routing tables and interface lists to Network::FromTables and checks which
 * reachability comes out, then checks the override and the interface list on the real machine. The
 * table tests need no network, because small helpers build each row as text in the layout Linux
 * uses for its IPv4 and IPv6 route tables. The other tests read live system state, so they compare
 * with an earlier reading or rely on the loopback interface instead of expecting a fixed network.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/Network.h"

namespace {

using platform::Network;
using platform::NetworkReachability;
using Iface = Network::Interface;

// The IPv4 table starts with a title row, so a case with no IPv4 routes still passes this line.
// The IPv6 table has none.
const std::string kV4Title =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Destination and mask are both zero, which makes this a default route. The flags are hexadecimal:
// 0003 is up (1) plus gateway (2), so passing 0002 gives a route that is not up.
std::string V4Default(const std::string& iface, const std::string& flags = "0003") {
    return iface + "\t00000000\t010200C0\t" + flags + "\t0\t0\t0\t00000000\t0\t0\t0\n";
}
// A non-zero destination and mask cover the local subnet only. The route is up, so a parser that
// checked the flags but not the destination would wrongly accept it.
std::string V4Subnet(const std::string& iface) {
    return iface + "\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
}
// An all-zero destination with prefix length 00 is the IPv6 default route. Here the interface name
// is the last column, not the first.
std::string V6Default(const std::string& iface, const std::string& flags = "00000003") {
    return std::string(32, '0') + " 00 " + std::string(32, '0') + " 00 " +
           "fe800000000000000000000000000001 00000400 00000001 00000000 " + flags + " " + iface +
           "\n";
}

TEST(NetworkReachabilityTables, DefaultRouteOverAWorkingInterfaceDecides) {
    // The flags after the name are up, loopback and has an address, in that order; the cases below
    // switch them one at a time.
    const Iface eth{"eth0", true, false, true};
    const Iface wwan{"wwan0", true, false, true};
    const Iface lo{"lo", true, true, true};
    struct Case {
        std::string what, v4, v6;
        std::vector<Iface> interfaces;
        NetworkReachability expected;
    };
    const std::vector<Case> cases = {
        {"wired default route",
         kV4Title + V4Default("eth0"),
         "",
         {lo, eth},
         NetworkReachability::ViaLocalAreaNetwork},
        {"mobile broadband only",
         kV4Title + V4Default("wwan0"),
         "",
         {lo, wwan},
         NetworkReachability::ViaCarrierDataNetwork},
        {"local network wins over carrier",
         kV4Title + V4Default("wwan0") + V4Default("eth0"),
         "",
         {wwan, eth},
         NetworkReachability::ViaLocalAreaNetwork},
        {"IPv6 default route only",
         kV4Title,
         V6Default("eth0"),
         {eth},
         NetworkReachability::ViaLocalAreaNetwork},
        {"no default route",
         kV4Title + V4Subnet("eth0"),
         "",
         {eth},
         NetworkReachability::NotReachable},
        {"route over a down interface",
         kV4Title + V4Default("eth0"),
         "",
         {Iface{"eth0", false, false, true}},
         NetworkReachability::NotReachable},
        {"route over an interface without address",
         kV4Title + V4Default("eth0"),
         "",
         {Iface{"eth0", true, false, false}},
         NetworkReachability::NotReachable},
        {"route over loopback",
         kV4Title + V4Default("lo"),
         V6Default("lo"),
         {lo},
         NetworkReachability::NotReachable},
        {"route that is not up",
         kV4Title + V4Default("eth0", "0002"),
         "",
         {eth},
         NetworkReachability::NotReachable},
        {"unreachable IPv6 default",
         kV4Title,
         V6Default("eth0", "00200201"),
         {eth},
         NetworkReachability::NotReachable},
        {"route to an unknown interface",
         kV4Title + V4Default("eth9"),
         "",
         {eth},
         NetworkReachability::NotReachable},
        {"unreadable tables", "", "", {eth}, NetworkReachability::NotReachable},
        {"garbage tables", "x\ny z\n", "q\n", {eth}, NetworkReachability::NotReachable},
    };
    // The case name is added to a failure, and EXPECT lets the remaining cases run.
    for (const auto& c : cases)
        EXPECT_EQ(Network::FromTables(c.v4, c.v6, c.interfaces), c.expected) << c.what;
}

TEST(NetworkReachabilityOverride, OverrideWinsUntilCleared) {
    // Read before any override, as the value that clearing must bring back. At most one of the
    // three forced values can equal it, so the others prove that the override takes effect.
    const auto system = Network::InternetReachability();
    for (auto forced :
         {NetworkReachability::NotReachable, NetworkReachability::ViaCarrierDataNetwork,
          NetworkReachability::ViaLocalAreaNetwork}) {
        Network::OverrideReachability(forced);
        EXPECT_EQ(Network::InternetReachability(), forced);
    }
    // An empty optional clears the override, which also keeps it from reaching later tests.
    Network::OverrideReachability(std::nullopt);
    EXPECT_EQ(Network::InternetReachability(), system);
}

TEST(NetworkInterfaces, LoopbackIsListedAsLoopback) {
    bool sawLoopback = false;
    for (const auto& i : Network::ListInterfaces())
        if (i.name == "lo") sawLoopback = i.loopback;
    EXPECT_TRUE(sawLoopback);
}

}  // namespace
