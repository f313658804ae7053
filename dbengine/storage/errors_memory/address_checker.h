#pragma once
// Marks for the address checker of the sanitized build: bytes the engine hands out from memory
// it manages itself (slabs, the slack of a longer heap block) are marked unusable while no one
// may use them, so that a use after giving back or past the end is reported as it is for the
// heap's own blocks. Without the checker the marks cost nothing.

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace ldb {

inline void MarkUnusable(const void* address, std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
  ASAN_POISON_MEMORY_REGION(address, size);
#else
  (void)address;
  (void)size;
#endif
}

inline void MarkUsable(const void* address, std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
  ASAN_UNPOISON_MEMORY_REGION(address, size);
#else
  (void)address;
  (void)size;
#endif
}

}  // namespace ldb
