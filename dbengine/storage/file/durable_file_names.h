#pragma once
// Names of database files changed so that a kill or a power loss at any moment leaves each
// name either as it was or as it is meant to be.

#include <string>

namespace ldb {

// Makes a created, renamed or removed name in the file's folder durable.
void SyncFolderOf(const std::string& path);

// Puts `replacement` under `target`'s name, keeping what `target` held under `backup`: the
// backup becomes a second name of the target's file (a copy where the file system has no
// links), the replacement is synced and renamed over the target in one step. At every moment
// `target` names a whole file, the old one or the replacement. A failure raises
// std::filesystem::filesystem_error.
void ReplaceFileKeepingBackup(const std::string& replacement, const std::string& target, const std::string& backup);

}  // namespace ldb
