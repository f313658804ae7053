#pragma once
// TLDBExclusiveTableHold: the session's exclusive lock of a table of a file other programs
// share, for the length of a change of the table's structure: no other program reads the
// table, commits to it or keeps it open meanwhile, so that the change is built from the table
// as committed and reaches no program with the definitions it had before. Every structural
// change that keeps the table (an index added or dropped, a column renamed, the table rebuilt
// beside itself) takes the lock through it. A lock the session holds already is held once more.
// The MEMORY and temporary stores and a file held alone take nothing.

#include <cstdint>
#include <string>

namespace ldb {

class TLDBTableData;

// 20208 "Cannot access table '%s' in exclusive mode. Probably the table is open by another
// user": the table's exclusive lock, for a change of its structure or an exclusive open, was
// not had within an open's wait.
[[noreturn]] void RaiseTableHeldByAnotherProgram(const std::string& tableName);

class TLDBExclusiveTableHold {
public:
  // Waits as an open does for other programs to let go of the table; 20208 when one keeps it
  // open longer, having taken nothing. The table is open.
  TLDBExclusiveTableHold(TLDBTableData& table, std::int32_t sessionID);
  // Gives the lock back, unless it was left to the session.
  ~TLDBExclusiveTableHold();
  TLDBExclusiveTableHold(const TLDBExclusiveTableHold&) = delete;
  TLDBExclusiveTableHold& operator=(const TLDBExclusiveTableHold&) = delete;

  // The lock outlives the hold and the cursors of the table, until the session gives it back
  // or the table's drop takes it with the table's locks (TLDBTableRebuildHold).
  void LeaveToSession() { table_ = nullptr; }

private:
  TLDBTableData* table_;
  std::int32_t sessionID_;
};

}  // namespace ldb
