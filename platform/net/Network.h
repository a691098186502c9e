#pragma once
// Whether the internet can be reached, and over which kind of link. Only local tables are read;
// no traffic is sent to find out.
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

class Network {
  public:
    // One network interface as the system lists it.
    struct Interface {
        std::string name;
        bool up = false;  // administratively up and running
        bool loopback = false;
        bool hasAddress = false;  // has an IPv4 or IPv6 address
    };

    // The current reachability: the test override when set, else what the system tables say.
    static NetworkReachability InternetReachability();
    // Replaces the system's answer (tests, offline runs); nullopt goes back to the system.
    static void OverrideReachability(std::optional<NetworkReachability> value);

    // Reachable when a default route leaves through an interface that is up, not loopback and
    // has an address; mobile-broadband interfaces count as carrier, any other as local network
    // (which wins when both exist). The routes are the texts of /proc/net/route and
    // /proc/net/ipv6_route.
    static NetworkReachability FromTables(const std::string& ipv4Routes,
                                          const std::string& ipv6Routes,
                                          const std::vector<Interface>& interfaces);
    // The interfaces of this machine.
    static std::vector<Interface> ListInterfaces();
};

}  // namespace platform
