/*
 * Searches /proc for the holders of a file: a folder named by digits is a process, and the links
 * in its "fd" folder lead to its open files. Folders that cannot be read are passed over silently,
 * so an empty result does not prove that nobody holds the file.
 */
#include "shell/file_holders.h"

#include <unistd.h>

#include <cctype>
#include <string>
#include <system_error>

namespace shell {

namespace fs = std::filesystem;

namespace {

bool IsProcessFolder(const fs::path& entry) {
  const std::string name = entry.filename().string();
  if (name.empty()) return false;
  for (unsigned char c : name)
    if (std::isdigit(c) == 0) return false;
  return true;
}

// Whether one of the process's open files is `file`; false when the process
// cannot be looked at (another user's, or ended meanwhile).
bool HoldsFile(const fs::path& processFolder, const fs::path& file) {
  std::error_code error;
  for (fs::directory_iterator descriptor(processFolder / "fd", error), end; !error && descriptor != end;
       descriptor.increment(error)) {
    std::error_code unreadable;
    const fs::path target = fs::read_symlink(descriptor->path(), unreadable);
    // The kernel gives link targets as absolute, resolved paths, so `file` must be canonical to
    // match.
    if (!unreadable && target == file) return true;
  }
  return false;
}

}  // namespace

std::vector<pid_t> OtherProcessesHoldingFile(const fs::path& file) {
  // Throws std::filesystem::filesystem_error when the file does not exist.
  const fs::path wanted = fs::canonical(file);
  const pid_t self = ::getpid();
  std::vector<pid_t> holders;
  std::error_code error;
  for (fs::directory_iterator entry("/proc", error), end; !error && entry != end; entry.increment(error)) {
    if (!IsProcessFolder(entry->path())) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(entry->path().filename().string()));
    if (pid != self && HoldsFile(entry->path(), wanted)) holders.push_back(pid);
  }
  return holders;
}

}  // namespace shell
