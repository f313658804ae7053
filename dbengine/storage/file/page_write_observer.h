#pragma once
// The pages written to database files and the writes to their rollback journals, as the fault
// tests observe them.

#include <cstdint>

#include "dbengine/storage/file/fault_hook.h"

namespace ldb {

struct PageWriteKind;
using PageWriteHook = FaultHook<PageWriteKind, std::int32_t>;
using PageWriteObserver = PageWriteHook::Observer;

inline void SetPageWriteObserver(PageWriteObserver observer) { PageWriteHook::Set(std::move(observer)); }

// The page number the observer is given before records are appended to a rollback journal:
// an observer that raises there stands for a journal write that fails.
inline constexpr std::int32_t kJournalAppend = -1;

// Called after a page has been written to a database file, and with kJournalAppend before a
// rollback journal grows.
inline void NotifyPageWritten(std::int32_t pageNo) { PageWriteHook::Notify(pageNo); }

}  // namespace ldb
