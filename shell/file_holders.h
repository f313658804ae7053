#pragma once
// Which processes of this machine hold a file open, as far as this process
// may look (its own user's processes; every process for root).

#include <sys/types.h>

#include <filesystem>
#include <vector>

namespace shell {

// The ids of the processes other than this one that have `file` open.
std::vector<pid_t> OtherProcessesHoldingFile(const std::filesystem::path& file);

}  // namespace shell
