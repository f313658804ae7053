#pragma once
// TLDBInMemoryPageManager: a page store that keeps the written image of every page in
// process memory. It serves engine work that needs no file, and lets tests look at and
// damage the stored bytes of a page.

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "dbengine/storage/pages/page_manager.h"

namespace ldb {

class TLDBInMemoryPageManager : public TLDBPageManager {
public:
  // Pages of `pageSize` bytes whose first `pageHeaderSize` bytes are the page header (0: no
  // header). A `cacheLimit` of 0 keeps the page manager's own limit.
  TLDBInMemoryPageManager(std::uint16_t pageSize, std::uint16_t pageHeaderSize,
                          std::int32_t cacheLimit = 0);

  // The stored image of a page, or null when the page was never written or was freed.
  std::vector<std::uint8_t>* StoredPage(std::int32_t pageNo);
  bool IsAllocated(std::int32_t pageNo) const { return allocated_.contains(pageNo); }
  std::int32_t ReadCount() const { return readCount_; }
  std::int32_t WriteCount() const { return writeCount_; }

protected:
  void InternalAddPage(TLDBPage& page) override;
  void InternalRemovePage(std::int32_t pageNo) override;
  bool InternalReadPage(TLDBPage& page) override;
  void InternalWritePage(TLDBPage& page) override;

private:
  std::map<std::int32_t, std::vector<std::uint8_t>> images_;
  std::set<std::int32_t> allocated_;
  std::set<std::int32_t> freeNumbers_;
  std::int32_t nextPageNo_ = 0;
  std::int32_t readCount_ = 0;
  std::int32_t writeCount_ = 0;
};

}  // namespace ldb
