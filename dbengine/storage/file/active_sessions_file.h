#pragma once
// One byte per connection slot of a database; only the bytes' locks count. A multi-user
// session holds the lock of its own slot for as long as it is connected; a single-user opener
// holds every slot, so that nobody joins it.

#include <cstdint>
#include <memory>

#include "dbengine/storage/errors_memory/error_codes.h"
#include "dbengine/storage/file/internal_db_direct_access_file.h"

namespace ldb {

class TLDBDiskPageFile;

class TLDBActiveSessionsFile {
public:
  explicit TLDBActiveSessionsFile(TLDBDiskPageFile& file);

  // A new sessions file of `maxConnections` slots; the result is its start page.
  std::int32_t Create(std::int32_t maxConnections);
  void Open(std::int32_t startPage);
  void Close();

  // The slot of a new session: 0 in a database that is not multi-user; else the first slot
  // nobody holds (20094 when every slot is held).
  std::int32_t ConnectSession();
  void DisconnectSession(std::int32_t slot);
  // True when no slot was held and now all are; false when some session holds one.
  bool LockAllSessions();
  void UnlockAllSessions();

  std::int32_t SlotCount() const { return file_ ? file_->Size() : 0; }

private:
  TLDBInternalDBDirectAccessFile& OpenFile();
  void LockWholeFile();
  void UnlockWholeFile(EngineError failure);

  TLDBDiskPageFile& pageFile_;
  std::unique_ptr<TLDBInternalDBDirectAccessFile> file_;
};

}  // namespace ldb
