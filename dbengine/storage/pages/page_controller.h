#pragma once
// TLDBPageController: holds one pinned page for a class that interprets its bytes (the
// B-tree page classes derive from it).

#include <cstdint>

#include "dbengine/storage/pages/page.h"

namespace ldb {

class TLDBPageController {
public:
  explicit TLDBPageController(TLDBPage* page = nullptr) : page_(page) {}
  virtual ~TLDBPageController() = default;

  TLDBPage* Page() const { return page_; }
  void SetPage(TLDBPage* page) { page_ = page; }

  std::int32_t GetPageNo() const { return page_->PageNo; }
  void SetPageNo(std::int32_t pageNo) { page_->PageNo = pageNo; }
  std::int32_t GetPageSize() const;
  void SetDirty(bool dirty) { page_->Dirty = dirty; }
  std::uint8_t* GetData() const { return page_->GetData(); }
  std::int32_t GetDataSize() const { return page_->GetDataSize(); }
  void ExpandBuffer(std::int32_t newSize) { page_->ExpandBuffer(newSize); }

private:
  TLDBPage* page_;
};

}  // namespace ldb
