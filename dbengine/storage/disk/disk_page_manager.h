#pragma once
// TLDBDiskPageManager: the page cache and session page lists of one database file. Pages get
// their numbers from the file's free space, are read and written whole with the file's
// encryption and change counters, and a session's changes reach the file in one batch between
// two header writes, so that a batch cut short leaves the file marked as not closed cleanly.

#include <cstdint>
#include <string>
#include <vector>

#include "dbengine/storage/file/disk_page_file.h"
#include "dbengine/storage/pages/page_manager.h"

namespace ldb {

class TLDBDiskPageManager : public TLDBPageManager {
public:
  TLDBDiskPageManager();
  ~TLDBDiskPageManager() override;

  // A new file; the manager then works on it with the given page size.
  void CreateDatabase(const std::string& fileName, const TLDBPassword& password, std::uint16_t pagesPerExtent,
                      std::uint16_t pageSize);
  // See TLDBDiskPageFile::OpenDatabase; the manager takes the file's page size and sharing.
  void OpenDatabase(const std::string& fileName, const TLDBPassword& password, bool& multiUser, bool exclusive,
                    bool& needsRepair, bool& readOnly);
  void CloseDatabase();

  TLDBDiskPageFile& File() { return file_; }
  const DatabaseFileHeader& GetDatabaseHeader() const { return file_.GetDatabaseHeader(); }
  const TLDBPassword& GetPassword() const { return file_.GetPassword(); }
  // The change counter of the page as it is in the file now; 2147483647 when it cannot be
  // read, or when no other program writes the file (neither shared nor opened read-only, as
  // while its owner has it open).
  std::int32_t ReadStoredPageCounter(std::int32_t pageNo);

  std::int32_t GetPageCount() override;
  // 30434 for a free-space page.
  void RemovePage(std::int32_t sessionID, std::int32_t pageNo) override;
  // The file's free space hands out the pages of a build from runs it reserves.
  void BeginPageRun() override;
  void EndPageRun() noexcept override;
protected:
  // The session's changes in one batch of the file, under the database lock and with the old
  // images in the rollback journal: a batch that fails is undone in the file. Changes made
  // before the file was put back under the cache write nothing (30512).
  void RunBatch(std::int32_t sessionID, const std::function<void()>& writes) override;
  void InternalAddPage(TLDBPage& page) override;
  void InternalRemovePage(std::int32_t pageNo) override;
  // 30434 for a free-space page, so that GetPage never serves one.
  bool InternalReadPage(TLDBPage& page) override;
  void InternalWritePage(TLDBPage& page) override;
  void InternalWritePages(TLDBPage* const* pages, std::size_t count) override;
  bool RefreshIfChanged(TLDBPage& page) override;
  // The file header's change counter, where other programs write the file and no batch is
  // under way (TLDBDiskPageFile::ReadSettledChangeCounter). Whichever use of the file learns
  // that it was put back under the cache (a batch another program left as it died undone), the
  // cache is forgotten in that step (ForgetCachedPages).
  std::optional<std::int32_t> StoredCommittedState() override;
  bool ReachedThroughOwnCommits(std::int32_t from, std::int32_t to) const override {
    return file_.CounterAfterOwnBatchesFrom(from) == to;
  }

private:
  void TakeFileGeometry();
  // Other programs may write the file while this one has it open: it is shared with them, or
  // this one opened it only to read.
  bool OthersMayWrite() const { return MultiUser() || file_.IsReadOnly(); }

  TLDBDiskPageFile file_;
  // The lists a batch hands the file, kept from commit to commit within the room a batch's list
  // may keep, so that a commit of a few pages allocates nothing for them.
  struct BatchLists {
    TLDBDiskPageFile::PageNumbers WrittenOver;
    TLDBDiskPageFile::PageNumbers Added;
    TLDBDiskPageFile::PageNumbers Removed;
    TLDBDiskPageFile::PageNumbers MapPages;
    BatchList<TLDBDiskPageFile::PageToWrite> Run;
  } batch_;
};

}  // namespace ldb
