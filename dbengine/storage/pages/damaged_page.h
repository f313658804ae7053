#pragma once
// The engine's damaged-file error, raised wherever a page read from storage holds something
// no sound page can hold: a number out of its range, a record page of another table, a layout
// that does not fit the page. The page number tells a repair or a person where to look.

#include <cstdint>

#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

// 20154 "Cannot read page %d. Possibly data is corrupted".
[[noreturn]] inline void ThrowDamagedPage(std::int32_t pageNo) {
  throw ELDBException::CreateFmt(EngineError::DamagedPage, "Cannot read page %d. Possibly data is corrupted", pageNo);
}

}  // namespace ldb
