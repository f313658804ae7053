#include "dbengine/storage/pages/page.h"

#include <cstring>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/pages/page_manager.h"

namespace ldb {

TLDBPage::~TLDBPage() {
  if (ownsBuffer_ && buffer_ != nullptr) {
    try {
      EngineMemoryManager.FreeAndNillMem(buffer_);
    } catch (...) {
      // A damaged block cannot be reported from a destructor; the manager keeps its count.
    }
  }
}

TLDBPage::TLDBPage(TLDBPageManager& owner) : headerSize_(owner.PageHeaderSize()), owner_(owner) {}

void TLDBPage::AllocBuffer() {
  FreeBuffer();
  buffer_ = static_cast<std::uint8_t*>(EngineMemoryManager.AllocMem(owner_.PageSize()));
  ownsBuffer_ = true;
  InitHeader();
}

void TLDBPage::FreeBuffer() {
  if (buffer_ == nullptr) return;
  if (ownsBuffer_)
    EngineMemoryManager.FreeAndNillMem(buffer_);
  else
    buffer_ = nullptr;
  ownsBuffer_ = true;
}

void TLDBPage::BorrowBuffer(std::uint8_t* buffer) {
  FreeBuffer();
  buffer_ = buffer;
  ownsBuffer_ = false;
}

void TLDBPage::ExpandBuffer(std::int32_t newSize) {
  if (buffer_ == nullptr) throw ELDBException(EngineError::InvalidPageBuffer, "Invalid page buffer. Buffer is Nil");
  if (newSize < owner_.PageSize())
    throw ELDBException(EngineError::InvalidPageModification, "Invalid page modification");
  if (ownsBuffer_) {
    EngineMemoryManager.ReallocMem(buffer_, newSize, false);
    return;
  }
  auto* owned = static_cast<std::uint8_t*>(EngineMemoryManager.GetMem(newSize));
  std::memcpy(owned, buffer_, static_cast<std::size_t>(owner_.PageSize()));
  buffer_ = owned;
  ownsBuffer_ = true;
}

void TLDBPage::InitHeader() {
  if (buffer_ == nullptr || owner_.PageHeaderSize() < kPageHeaderFieldsSize) return;
  std::memset(buffer_, 0, static_cast<std::size_t>(kPageHeaderFieldsSize));
  std::memcpy(buffer_, "LDBP", 4);
  WriteInt32(kPageNextPageOffset, -1);
  WriteInt32(kPageTableIDOffset, -1);
  WriteInt32(kPageSecondLinkOffset, -1);
}


std::int32_t TLDBPage::GetDataSize() const { return owner_.PageDataSize(); }

void TLDBPage::RefreshIfChanged() {
  if (owner_.RefreshIfChanged(*this)) LayoutSoundFor = 0;
}

void TLDBPage::SetPageType(std::int16_t type) {
  std::memcpy(buffer_ + kPageTypeOffset, &type, sizeof type);
}

}  // namespace ldb
