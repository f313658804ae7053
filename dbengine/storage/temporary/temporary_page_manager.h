#pragma once
// TLDBTemporaryPageManager: the index pages of a temporary table (and the temporary indexes
// of disk tables). Pages numbered below a limit (the working memory budget when the manager
// was made, in pages) live in a memory page store; the others in a delete-on-close page file,
// page n at byte n x 4096. Numbers below the limit are reused; file page numbers are not.

#include <cstdint>
#include <memory>
#include <string>

#include "dbengine/storage/definitions/bits_array.h"
#include "dbengine/storage/memory/memory_page_manager.h"
#include "dbengine/storage/pages/page_manager.h"

namespace ldb {

class TLDBFileStream;

class TLDBTemporaryPageManager : public TLDBPageManager {
public:
  static constexpr std::uint16_t kPageSize = 4096;

  // A memory-only manager writes no file.
  explicit TLDBTemporaryPageManager(bool memoryOnly);
  ~TLDBTemporaryPageManager() override;

  bool MemoryOnly() const { return memoryOnly_; }
  std::int32_t InMemoryPageLimit() const { return inMemoryPageLimit_; }
  bool IsAllocated(std::int32_t pageNo) const;
  // The page file's name, empty while there is none.
  std::string PageFileName() const;

protected:
  void InternalAddPage(TLDBPage& page) override;
  void InternalRemovePage(std::int32_t pageNo) override;
  // 10396 for a page that is not allocated, 30482 for a file page without a page file.
  bool InternalReadPage(TLDBPage& page) override;
  // 10397 for a page that is not allocated.
  void InternalWritePage(TLDBPage& page) override;

private:
  bool InMemory(std::int32_t pageNo) const { return memoryOnly_ || pageNo < inMemoryPageLimit_; }
  TLDBFileStream& PageFile();
  void MarkAllocated(std::int32_t pageNo);

  TLDBBitsArray allocationBits_;
  std::int32_t pageNumbers_ = 0;  // one more than the highest number ever given out
  std::int32_t inMemoryPageLimit_;
  bool memoryOnly_;
  TLDBMemoryPageManager memoryPages_;
  std::unique_ptr<TLDBFileStream> pageFile_;
};

}  // namespace ldb
