/*
 * Holds the table list in memory and writes it back whole to its internal file after each added,
 * deleted or renamed table. Open must come before Load or any change, because File() throws while
 * no file is attached.
 */
#include "dbengine/storage/disk/table_list_file.h"

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/pages/page_manager.h"

namespace ldb {

TLDBInternalDBTransactedAccessFile& TLDBTableListFile::File() {
  if (!file_)
    throw ELDBException(EngineError::TransactedInternalFileClosed,
                        "Cannot perform this operation (table list) on closed internal file");
  return *file_;
}

std::int32_t TLDBTableListFile::Create() {
  // A local file object: creating a list does not attach it here, so the caller passes the
  // returned page to Open.
  TLDBInternalDBTransactedAccessFile file(pageManager_, PageType::TableList);
  file.Create(kSystemSessionID);
  return file.StartPage();
}

void TLDBTableListFile::Open(std::int32_t startPage) {
  // Replaces the attached file but leaves the list in memory as it was until Load.
  file_ = std::make_unique<TLDBInternalDBTransactedAccessFile>(pageManager_, PageType::TableList);
  file_->Open(startPage);
}

void TLDBTableListFile::Load() { list_ = TLDBTableList::FromBytes(File().ReadWholeFile(kSystemSessionID)); }

void TLDBTableListFile::Save() { File().WriteFile(kSystemSessionID, list_.ToBytes(), 0, 0); }

void TLDBTableListFile::AddTable(std::int32_t tableID, std::string_view name, std::int32_t locksStart,
                                 std::int32_t mostUpdatedStart, std::int32_t metadataStart, bool scratch) {
  // The list changes first, so an exception thrown there skips the save and the file keeps its old
  // content.
  list_.AddTable(tableID, name, locksStart, mostUpdatedStart, metadataStart, scratch);
  Save();
}

void TLDBTableListFile::DeleteTable(std::string_view name) {
  list_.DeleteTable(name);
  Save();
}

void TLDBTableListFile::RenameTable(std::string_view name, std::string_view newName) {
  list_.RenameTable(name, newName);
  Save();
}

}  // namespace ldb
