#pragma once
// The pages read from database files, as the fault tests observe them.

#include <cstdint>

#include "dbengine/storage/file/fault_hook.h"

namespace ldb {

struct PageReadKind;
using PageReadHook = FaultHook<PageReadKind, std::int32_t>;
using PageReadObserver = PageReadHook::Observer;

inline void SetPageReadObserver(PageReadObserver observer) { PageReadHook::Set(std::move(observer)); }

// Called with the page's number before a page is read from a database file: an observer that
// raises there stands for a read that fails.
inline void NotifyPageRead(std::int32_t pageNo) { PageReadHook::Notify(pageNo); }

}  // namespace ldb
