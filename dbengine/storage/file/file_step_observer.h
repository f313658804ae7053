#pragma once
// The steps that change a database file outside any commit (a growth's new length, a header
// written, a shrink's header and cut, a repair's backup and swap), as the fault tests observe
// them.

#include <string_view>

#include "dbengine/storage/file/fault_hook.h"

namespace ldb {

struct FileStepKind;
using FileStepHook = FaultHook<FileStepKind, std::string_view>;
using FileStepObserver = FileStepHook::Observer;

inline void SetFileStepObserver(FileStepObserver observer) { FileStepHook::Set(std::move(observer)); }

// Called after a step has reached the file.
inline void NotifyFileStep(std::string_view step) { FileStepHook::Notify(step); }

}  // namespace ldb
