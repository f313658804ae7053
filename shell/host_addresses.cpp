/*
 * Reads the machine's name and IPv4 addresses from the system. Address requests go through a
 * replaceable lookup kept for the whole process; while it is empty, the network interfaces are
 * listed instead.
 */
#include "shell/host_addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>

#include <array>
#include <utility>

namespace shell {

namespace {

std::vector<std::string> InterfaceAddresses() {
  std::vector<std::string> addresses;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return addresses;
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    // An interface without an address has a null ifa_addr, so that test must come before the
    // family is read.
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
    if ((entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
    const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
    std::array<char, INET_ADDRSTRLEN> text{};
    if (inet_ntop(AF_INET, &address->sin_addr, text.data(), text.size()) != nullptr) {
      addresses.emplace_back(text.data());
    }
  }
  freeifaddrs(list);
  return addresses;
}

// Returned by reference so that SetHostAddressLookup can replace the stored value; there is no
// lock around it.
HostAddressLookup& CurrentLookup() {
  static HostAddressLookup lookup;
  return lookup;
}

}  // namespace

std::string HostName() {
  // One byte is held back, so the zeroed array still ends the text when the name fills the rest.
  std::array<char, 256> name{};
  if (gethostname(name.data(), name.size() - 1) != 0) return {};
  return name.data();
}

std::vector<std::string> HostIPv4Addresses() {
  const HostAddressLookup& lookup = CurrentLookup();
  return lookup ? lookup() : InterfaceAddresses();
}

HostAddressLookup SetHostAddressLookup(HostAddressLookup lookup) {
  return std::exchange(CurrentLookup(), std::move(lookup));
}

}  // namespace shell
