/*
 * Reduces the kernel's routing tables and interface list to one of three reachability values.
 * InternetReachability gathers the texts and the interfaces, and FromTables decides from those
 * arguments alone, so it can be run on made-up tables. An interface counts only when the route
 * parsers and ListInterfaces agree on it by name. The one piece of shared state is the override,
 * an atomic that is read before the system is asked.
 */
#include "platform/net/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace platform {

namespace {

constexpr unsigned long kRouteUp = 0x0001;      // RTF_UP
constexpr unsigned long kRouteReject = 0x0200;  // RTF_REJECT: an "unreachable" route

// -1: no override; otherwise the NetworkReachability value.
std::atomic<int> g_override{-1};

// A file that cannot be opened gives an empty string, which the parsers below read as a table
// without routes.
std::string ReadFile(const char* path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The whole text has to be hexadecimal: "0003" gives 3, while "3x" returns false although value
// has been written by then.
bool ParseHex(const std::string& text, unsigned long& value) {
    try {
        std::size_t used = 0;
        value = std::stoul(text, &used, 16);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

// Interfaces that carry a default IPv4 route: "Iface Destination Gateway Flags ... Mask ...".
void DefaultRoutesV4(const std::string& table, std::set<std::string>& out) {
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line);  // column titles
    while (std::getline(lines, line)) {
        std::istringstream cols(line);
        std::string iface, dest, gateway, flags, refCnt, use, metric, mask;
        // Only the first eight columns are needed; a row with fewer is skipped.
        if (!(cols >> iface >> dest >> gateway >> flags >> refCnt >> use >> metric >> mask))
            continue;
        unsigned long f = 0;
        if (dest != "00000000" || mask != "00000000" || !ParseHex(flags, f)) continue;
        if ((f & kRouteUp) && !(f & kRouteReject)) out.insert(iface);
    }
}

// Interfaces that carry a default IPv6 route:
// "dest destLen src srcLen nextHop metric refCnt use flags iface", no title line.
void DefaultRoutesV6(const std::string& table, std::set<std::string>& out) {
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream cols(line);
        std::string dest, destLen, src, srcLen, nextHop, metric, refCnt, use, flags, iface;
        if (!(cols >> dest >> destLen >> src >> srcLen >> nextHop >> metric >> refCnt >> use >>
              flags >> iface))
            continue;
        unsigned long f = 0;
        // The address is 32 hex digits without colons; prefix length 00 makes it the default
        // route.
        if (dest != std::string(32, '0') || destLen != "00" || !ParseHex(flags, f)) continue;
        // Flags 00200200 contain 0x0200 and lack 0x0001, so such a row is dropped.
        if ((f & kRouteUp) && !(f & kRouteReject)) out.insert(iface);
    }
}

// Names the kernel and the usual naming schemes give to mobile-broadband links.
bool IsCarrierInterface(const std::string& name) {
    static const char* kPrefixes[] = {"wwan", "wwp", "rmnet", "ccmni", "ppp"};
    return std::any_of(std::begin(kPrefixes), std::end(kPrefixes),
                       [&](const char* p) { return name.rfind(p, 0) == 0; });
}

}  // namespace

NetworkReachability Network::InternetReachability() {
    int forced = g_override.load();
    if (forced >= 0) return static_cast<NetworkReachability>(forced);
    return FromTables(ReadFile("/proc/net/route"), ReadFile("/proc/net/ipv6_route"),
                      ListInterfaces());
}

void Network::OverrideReachability(std::optional<NetworkReachability> value) {
    // Enum values start at 0, which leaves -1 free to mean "ask the system".
    g_override = value ? static_cast<int>(*value) : -1;
}

NetworkReachability Network::FromTables(const std::string& ipv4Routes,
                                        const std::string& ipv6Routes,
                                        const std::vector<Interface>& interfaces) {
    std::set<std::string> routed;
    DefaultRoutesV4(ipv4Routes, routed);
    DefaultRoutesV6(ipv6Routes, routed);
    bool carrier = false;
    for (const auto& i : interfaces) {
        if (!routed.count(i.name) || !i.up || i.loopback || !i.hasAddress) continue;
        // A carrier link is only remembered, so the order of the list does not matter: wwan0
        // followed by eth0, both routed, still gives the local network.
        if (!IsCarrierInterface(i.name)) return NetworkReachability::ViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? NetworkReachability::ViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

std::vector<Network::Interface> Network::ListInterfaces() {
    std::map<std::string, Interface> byName;
    ifaddrs* list = nullptr;
    // On failure the list is empty, which FromTables turns into NotReachable.
    if (getifaddrs(&list) != 0) return {};
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        // The system lists an interface once per address, so entries of the same name are merged
        // and each property holds if one entry has it.
        Interface& i = byName[a->ifa_name];
        i.name = a->ifa_name;
        i.up = i.up || ((a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING));
        i.loopback = i.loopback || (a->ifa_flags & IFF_LOOPBACK);
        // The address can be null, and link-layer entries have another family; neither counts as
        // an address.
        if (a->ifa_addr &&
            (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6))
            i.hasAddress = true;
    }
    freeifaddrs(list);
    std::vector<Interface> out;
    for (auto& [name, i] : byName) out.push_back(i);
    return out;
}

}  // namespace platform
