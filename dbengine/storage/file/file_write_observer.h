#pragma once
// What reaches database and journal files through the system: writes, length changes, syncs
// and removals, as the crash tests record them to rebuild what a power loss may leave on the
// disk (everything up to a file's last sync, and of the writes since, any version of each
// sector); and the journal's opens and look-ups by name, which change nothing on the disk but
// cost each commit that makes them a walk of the file's path, and the reads of its header that
// tell whether it holds a batch left over; and the reads of a database file, which change nothing
// either, and show what a commit reads again of what it could know.

#include <cstdint>
#include <string_view>

#include "dbengine/storage/file/fault_hook.h"

namespace ldb {

struct FileWrite {
  enum class Kind : std::uint8_t { Write, Resize, Sync, Remove, Open, LookUp, Look, Read };
  Kind What;
  std::string_view Path;
  // The position written or read at, or the new length.
  std::int64_t Offset = 0;
  const std::uint8_t* Bytes = nullptr;
  std::int64_t Count = 0;  // the bytes written or asked to be read
};

struct FileWriteKind;
using FileWriteHook = FaultHook<FileWriteKind, const FileWrite&>;
using FileWriteObserver = FileWriteHook::Observer;

inline void SetFileWriteObserver(FileWriteObserver observer) { FileWriteHook::Set(std::move(observer)); }

// Called after the system took the write, length change, sync or removal, and after an open, a
// look-up by name (whether the file was there or not), a look at the journal's header or a read
// of a database file (whether all its bytes came or not).
inline void NotifyFileWrite(const FileWrite& write) { FileWriteHook::Notify(write); }

}  // namespace ldb
