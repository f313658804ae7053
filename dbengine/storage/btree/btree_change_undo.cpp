#include "dbengine/storage/btree/btree_change_undo.h"

#include <algorithm>
#include <cstring>

#include "dbengine/storage/btree/btree_page.h"
#include "dbengine/storage/errors_memory/invariant.h"
#include "dbengine/storage/pages/page_manager.h"

namespace ldb {

namespace {

thread_local TLDBBTreeChangeUndo* currentChangeUndo = nullptr;

}  // namespace

TLDBBTreeChangeUndo::TLDBBTreeChangeUndo(TLDBPageManager& pageManager, std::int32_t sessionId)
    : pageManager_(pageManager), sessionId_(sessionId), outer_(currentChangeUndo) {
  currentChangeUndo = this;
}

TLDBBTreeChangeUndo::~TLDBBTreeChangeUndo() {
  currentChangeUndo = outer_;
  for (const KeptImage& image : images_) pageManager_.ReleasePage(image.Page);
}

TLDBBTreeChangeUndo& TLDBBTreeChangeUndo::Current() {
  LDB_INVARIANT(currentChangeUndo != nullptr, "a tree change keeps its undo");
  return *currentChangeUndo;
}

void TLDBBTreeChangeUndo::NoteChanging(const TLDBBTreePage& page) {
  TLDBBTreeChangeUndo& undo = Current();
  const std::int32_t pageNo = page.GetPageNo();
  if (std::find(undo.added_.begin(), undo.added_.end(), pageNo) != undo.added_.end()) return;
  for (const KeptImage& image : undo.images_)
    if (image.Page->PageNo == pageNo) return;
  // An overfull page holds entries past the page size, in a buffer grown for them.
  const std::int32_t used = page.GetPageSize() - page.GetDataSize() + page.EntriesOffset() +
                            page.EntryCount() * page.EntrySize();
  const std::uint8_t* bytes = page.Page()->Buffer();
  KeptImage image{nullptr, std::vector<std::uint8_t>(bytes, bytes + std::max(used, page.GetPageSize())),
                  page.Page()->LastInsertPlace};
  // Room before the pin, so that every pin taken is in the list the destructor lets go of.
  if (undo.images_.size() == undo.images_.capacity()) undo.images_.reserve(2 * undo.images_.size() + 4);
  // Held while the undo lives: a page let go of unchanged may leave the cache.
  image.Page = undo.pageManager_.GetPage(undo.sessionId_, pageNo);
  undo.images_.push_back(std::move(image));
}

void TLDBBTreeChangeUndo::NoteAdded(const TLDBBTreePage& page) { Current().added_.push_back(page.GetPageNo()); }

void TLDBBTreeChangeUndo::NoteRemoving(std::int32_t pageNo) { Current().removed_.push_back(pageNo); }

void TLDBBTreeChangeUndo::PutBack() noexcept {
  // Kept images are never longer than the buffers they came from, which only grow.
  for (const KeptImage& image : images_) {
    std::memcpy(image.Page->Buffer(), image.Bytes.data(), image.Bytes.size());
    image.Page->LastInsertPlace = image.LastInsertPlace;
  }
  for (const std::int32_t pageNo : removed_) pageManager_.TakeBackRemoval(sessionId_, pageNo);
  for (const std::int32_t pageNo : added_) pageManager_.RemovePage(sessionId_, pageNo);
}

}  // namespace ldb
