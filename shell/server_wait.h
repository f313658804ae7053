#pragma once
// The site's server answer wait: how many seconds a request to the business
// database's server may go unanswered before the program takes the server
// for unreachable (platform/ado/connection_string.h). The data folder's
// "App_ServerWait.txt" holds it; without the file the default holds.

#include <string>

namespace shell {

inline constexpr const char* kServerWaitFile = "App_ServerWait.txt";
inline constexpr int kShortestServerWaitSeconds = 5;
inline constexpr int kLongestServerWaitSeconds = 600;

// The wait the file at `path` gives; the default when there is no file.
// Raises std::runtime_error with a message naming the file when it cannot be
// read or holds no whole number of seconds from the shortest to the longest.
int ServerAnswerWaitOf(const std::string& path);

}  // namespace shell
