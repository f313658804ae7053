/*
 * Keeps the directory's entries in memory and reads or writes them as one whole through a
 * transacted internal file. Added entries reach the file only with Save.
 */
#include "dbengine/storage/disk/system_directory.h"

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/pages/page_manager.h"

namespace ldb {

TLDBSystemDirectory::TLDBSystemDirectory(TLDBPageManager& pageManager)
    : file_(pageManager, PageType::FileSystemDirectory) {}

void TLDBSystemDirectory::Create() {
  file_.Create(kSystemSessionID);
  // Load opens this fixed page without looking for it, so a directory that starts elsewhere could
  // not be found again.
  if (file_.StartPage() != kStartPage)
    throw ELDBException::CreateFmt(EngineError::CannotCreateSystemDirectory,
                                   "Error Creating SystemDirectory. SystemDirectoryPageNo=%d. Real PageNo=%d.",
                                   kStartPage, file_.StartPage());
}

void TLDBSystemDirectory::Load() {
  file_.Open(kStartPage);
  entries_ = SystemDirectoryEntries::FromBytes(file_.ReadWholeFile(kSystemSessionID));
}

void TLDBSystemDirectory::Save() { file_.WriteFile(kSystemSessionID, entries_.ToBytes(), 0, 0); }

}  // namespace ldb
