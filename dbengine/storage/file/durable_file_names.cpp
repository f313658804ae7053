/*
 * Swaps a file's content under a stable name by the order of its steps: the backup's name is
 * synced before the target's name moves, and the replacement's bytes before the rename that
 * exposes them.
 */
#include "dbengine/storage/file/durable_file_names.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "dbengine/storage/file/file_step_observer.h"

namespace ldb {
namespace {

void SyncFile(const std::string& path) {
  const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (handle < 0) throw std::filesystem::filesystem_error("open", path, std::error_code(errno, std::generic_category()));
  const int result = ::fsync(handle);
  // Kept before close, which may overwrite errno.
  const int error = errno;
  ::close(handle);
  if (result != 0) throw std::filesystem::filesystem_error("sync", path, std::error_code(error, std::generic_category()));
}

}  // namespace

void SyncFolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  // A bare name such as data.db has no parent path; its folder is the current one.
  if (folder.empty()) folder = ".";
  const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;  // a folder that cannot be opened cannot be synced either
  ::fsync(handle);
  ::close(handle);
}

void ReplaceFileKeepingBackup(const std::string& replacement, const std::string& target, const std::string& backup) {
  // Linking and copying both refuse a name that exists, so an older backup goes first; a missing
  // one is no error.
  std::filesystem::remove(backup);
  std::error_code linkError;
  std::filesystem::create_hard_link(target, backup, linkError);
  if (linkError) {
    std::filesystem::copy_file(target, backup);
    SyncFile(backup);
  }
  SyncFolderOf(backup);
  NotifyFileStep("replace: backup made");
  SyncFile(replacement);
  std::filesystem::rename(replacement, target);
  SyncFolderOf(target);
  NotifyFileStep("replace: replacement in place");
}

}  // namespace ldb
