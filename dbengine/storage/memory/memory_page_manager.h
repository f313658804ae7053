#pragma once
// TLDBMemoryPageManager: a page store that keeps every page in process memory. Pages are
// 4096 bytes without a page header, and a page object works directly on the stored bytes of
// its number, so reading or writing a page copies nothing. Each memory table keeps its index
// pages here; the temporary page store keeps its in-memory pages in one too.

#include <cstdint>
#include <vector>

#include "dbengine/storage/definitions/bits_array.h"
#include "dbengine/storage/pages/page_manager.h"

namespace ldb {

class TLDBMemoryPageManager : public TLDBPageManager {
public:
  static constexpr std::uint16_t kPageSize = 4096;
  static constexpr std::int32_t kPageGrowthStep = 50;

  TLDBMemoryPageManager();
  ~TLDBMemoryPageManager() override;

  bool IsAllocated(std::int32_t pageNo) const;
  std::int32_t MaxPageNo() const { return maxPageNo_; }
  std::int32_t PageCapacity() const { return pageCapacity_; }

  // The whole store: capacity, highest number, growth, page size, header size, page count,
  // allocation bits, then every page's bytes. A short read raises 10369..10375 and a short
  // write 10362..10368, one code per item in that order.
  void LoadFromStream(TLDBStream& stream) override;
  void SaveToStream(TLDBStream& stream) override;

  // The store seam, also used by the temporary page store for its pages in memory.
  // The lowest free number; its bytes are zeroed so a new page never shows an old one.
  void InternalAddPage(TLDBPage& page) override;
  // The number becomes free; its bytes stay for the next page that takes it.
  void InternalRemovePage(std::int32_t pageNo) override;
  // 10392 for a number that is not allocated; the page uses the stored bytes.
  bool InternalReadPage(TLDBPage& page) override;
  // 10393 for a number that is not allocated; a page with bytes of its own is copied in.
  void InternalWritePage(TLDBPage& page) override;

private:
  void FreeBuffers();
  void GrowCapacity(std::int32_t minimum);

  TLDBBitsArray allocationBits_;
  std::int32_t pageCapacity_ = 0;
  std::int32_t pageGrowthStep_ = kPageGrowthStep;
  std::int32_t maxPageNo_ = -1;
  std::vector<std::uint8_t*> pageBuffers_;  // engine memory blocks of kPageSize bytes
};

}  // namespace ldb
