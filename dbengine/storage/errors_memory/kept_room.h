#pragma once
// The working lists of a batch of writes (the pages it changes, the parts it journals, the old
// images it reads) are filled again by the next batch: each keeps its room from batch to batch,
// so that a commit of a few pages allocates nothing for them. A large batch's room goes back as
// the batch ends, so that what is kept follows the batch at hand, not the largest one run. One
// bound on the room each may keep, for them all.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "dbengine/storage/errors_memory/memory_manager.h"

namespace ldb {

// The most room, in bytes, a list may keep once its batch is done: the lists of a commit of a
// few pages, a few old images among them, while the dozen or so lists of the engine's batches
// keep a few hundred KB at the most between them.
inline constexpr std::size_t kMostKeptRoomBytes = std::size_t{16} << 10;

// A batch's list, counted as the engine's memory and never refused (CountedAllocator).
template <class T>
using BatchList = std::vector<T, CountedAllocator<T>>;

// A CountedAllocator whose list leaves the elements it grows by as the type's default makes
// them: bytes written whole before they are read (an old image read from the file, journal
// records appended) are not zeroed first, which would only double the copy.
template <class T>
struct UnzeroedAllocator : CountedAllocator<T> {
  UnzeroedAllocator() = default;
  template <class U>
  UnzeroedAllocator(const UnzeroedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};

// A batch's room for bytes that are written whole before they are read.
using BatchBytes = std::vector<std::uint8_t, UnzeroedAllocator<std::uint8_t>>;

// Room for at least `capacity` bytes in `bytes`, those it holds copied over in one piece: a
// list whose allocator is not the standard one moves its elements one at a time as it grows,
// which for a journal's pending records took more than the rest of a commit's journaling.
inline void ReserveBytes(BatchBytes& bytes, std::size_t capacity) {
  if (capacity <= bytes.capacity()) return;
  BatchBytes larger;
  larger.reserve(capacity);
  larger.resize(bytes.size());
  if (!bytes.empty()) std::memcpy(larger.data(), bytes.data(), bytes.size());
  bytes.swap(larger);
}

// Gives the list's room back when it is more than a list may keep once its batch is done, the
// list then empty; else leaves it as it is, contents and all.
template <class List>
void LetGoOfLargeRoom(List& list) noexcept {
  if (list.capacity() * sizeof(typename List::value_type) > kMostKeptRoomBytes) List().swap(list);
}

}  // namespace ldb
