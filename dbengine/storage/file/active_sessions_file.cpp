#include "dbengine/storage/file/active_sessions_file.h"

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/disk_page_file.h"
#include "dbengine/storage/file/byte_range_wait.h"

namespace ldb {
namespace {

constexpr const char* kCannotUnlock = "Cannot unlock sessions file";

}  // namespace

TLDBActiveSessionsFile::TLDBActiveSessionsFile(TLDBDiskPageFile& file) : pageFile_(file) {}

std::int32_t TLDBActiveSessionsFile::Create(std::int32_t maxConnections) {
  TLDBInternalDBDirectAccessFile file(pageFile_, PageType::ActiveSessionList);
  file.Create(maxConnections);
  return file.StartPage();
}

void TLDBActiveSessionsFile::Open(std::int32_t startPage) {
  auto file = std::make_unique<TLDBInternalDBDirectAccessFile>(pageFile_, PageType::ActiveSessionList);
  file->Open(startPage);
  file_ = std::move(file);
}

void TLDBActiveSessionsFile::Close() { file_.reset(); }

TLDBInternalDBDirectAccessFile& TLDBActiveSessionsFile::OpenFile() {
  if (!file_) throw ELDBException(EngineError::SessionsFileNotOpen, "Nil pointer occured");
  return *file_;
}

void TLDBActiveSessionsFile::LockWholeFile() {
  // Without the file's lock two openers could pick slots at once; nothing is taken then.
  if (!RetryUntil(LockWaitDeadline(), [this] { return file_->LockFile(); })) {
    throw ELDBException(EngineError::CannotLockSessionsFile, "Cannot lock sessions file");
  }
}

void TLDBActiveSessionsFile::UnlockWholeFile(EngineError failure) {
  if (!file_->UnlockFile()) throw ELDBException(failure, kCannotUnlock);
}

std::int32_t TLDBActiveSessionsFile::ConnectSession() {
  if (!pageFile_.MultiUser()) return 0;
  TLDBInternalDBDirectAccessFile& file = OpenFile();
  LockWholeFile();
  std::int32_t slot = -1;
  try {
    for (std::int32_t candidate = 0; candidate < file.Size() && slot == -1; ++candidate) {
      if (file.LockByte(candidate)) slot = candidate;
    }
  } catch (...) {
    file.UnlockFile();
    throw;
  }
  if (slot == -1) {
    file.UnlockFile();
    throw ELDBException(EngineError::TooManySessions,
                        "Cannot connect session. Maximum connections quantity exceeded or database is open in "
                        "single-user mode");
  }
  if (!file.UnlockFile()) {
    // A slot that the caller never learns of would stay taken until the file is closed.
    file.UnlockByte(slot);
    throw ELDBException(EngineError::CannotUnlockSessionsFile, kCannotUnlock);
  }
  return slot;
}

void TLDBActiveSessionsFile::DisconnectSession(std::int32_t slot) {
  if (!pageFile_.MultiUser()) return;
  TLDBInternalDBDirectAccessFile& file = OpenFile();
  LockWholeFile();
  if (!file.UnlockByte(slot)) {
    file.UnlockFile();
    throw ELDBException(EngineError::CannotDisconnectSession, "Cannot disconnect session");
  }
  UnlockWholeFile(EngineError::CannotUnlockSessionsOnDisconnect);
}

bool TLDBActiveSessionsFile::LockAllSessions() {
  TLDBInternalDBDirectAccessFile& file = OpenFile();
  LockWholeFile();
  bool locked = false;
  try {
    // Every slot at once, one lock for each page the file lies on: a session of any program
    // locks its own slot's byte, which the range keeps from it, and a slot held keeps the range
    // off. Held byte by byte, hundreds of slots would crowd what the file's holder looks
    // through at every lock it takes.
    locked = file.LockRegion(0, file.Size());
  } catch (...) {
    file.UnlockFile();
    throw;
  }
  UnlockWholeFile(EngineError::CannotUnlockSessionsAfterLockingAll);
  return locked;
}

void TLDBActiveSessionsFile::UnlockAllSessions() {
  TLDBInternalDBDirectAccessFile& file = OpenFile();
  LockWholeFile();
  file.UnlockRegion(0, file.Size());
  UnlockWholeFile(EngineError::CannotUnlockAllSessions);
}

}  // namespace ldb
