#pragma once
// TLDBBTreeChangeUndo: the pages one change of a B-tree alters (an entry inserted or removed
// with the splits, shifts and merges it sets off, level by level up to the root), kept as they
// were before it. A split or merge one level up reads pages of its own after its child changed,
// and may run out of memory: a change cut short there puts every page back, so that the tree
// is never left half-changed.
//
// While one lives on a thread it is the undo of the tree changes that thread makes; the page
// operations of a change note each page before they alter it.

#include <cstdint>
#include <vector>

namespace ldb {

class TLDBBTreePage;
class TLDBPage;
class TLDBPageManager;

class TLDBBTreeChangeUndo {
public:
  TLDBBTreeChangeUndo(TLDBPageManager& pageManager, std::int32_t sessionId);
  // Lets go of the pages it holds.
  ~TLDBBTreeChangeUndo();
  TLDBBTreeChangeUndo(const TLDBBTreeChangeUndo&) = delete;
  TLDBBTreeChangeUndo& operator=(const TLDBBTreeChangeUndo&) = delete;

  // Before `page` changes: its image is kept, the first time only, and the page held until
  // the undo ends.
  static void NoteChanging(const TLDBBTreePage& page);
  // A page the change added, or is about to remove from the tree.
  static void NoteAdded(const TLDBBTreePage& page);
  static void NoteRemoving(std::int32_t pageNo);

  // Every page noted back as it was: the images written again, the removals forgotten, the
  // pages added given back. Reads no page and takes no engine memory.
  void PutBack() noexcept;

private:
  struct KeptImage {
    TLDBPage* Page;
    std::vector<std::uint8_t> Bytes;
    std::int32_t LastInsertPlace;
  };

  static TLDBBTreeChangeUndo& Current();

  TLDBPageManager& pageManager_;
  std::int32_t sessionId_;
  TLDBBTreeChangeUndo* outer_;
  std::vector<KeptImage> images_;
  std::vector<std::int32_t> added_;
  std::vector<std::int32_t> removed_;
};

}  // namespace ldb
