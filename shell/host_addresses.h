#pragma once
// The name and the IPv4 addresses of the machine, as the about box shows them.

#include <functional>
#include <string>
#include <vector>

namespace shell {

// The machine's host name ("" when it cannot be read).
std::string HostName();

// One dotted-decimal text per IPv4 address of the machine's network
// interfaces that are up, loopback excluded, in the order the system lists
// them; empty when they cannot be read.
std::vector<std::string> HostIPv4Addresses();

using HostAddressLookup = std::function<std::vector<std::string>()>;

// Installs the lookup HostIPv4Addresses uses from now on and returns the
// previous one; an empty lookup puts the machine's own back. Tests install
// one that gives fixed addresses.
HostAddressLookup SetHostAddressLookup(HostAddressLookup lookup);

}  // namespace shell
