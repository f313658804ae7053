#pragma once
// TLDBTableRebuildHold: the session's exclusive lock of a table of a file other programs
// share (TLDBExclusiveTableHold), held while the table is rebuilt beside itself: from before
// its rows are read until the rebuilt copy has taken its name. No other program reads the
// table, changes it or keeps it open meanwhile, so that the rows are read as one settled read
// and nothing another program commits lands in the old table after its rows were copied, to go
// with it. The drop of the old table gives the lock up with the table's locks; a rebuild that
// fails before it gives it back as the hold ends. On a file held alone, or the MEMORY store,
// nothing is taken.

#include <string>

namespace ldb {

class TLDBBaseSession;

class TLDBTableRebuildHold {
public:
  // Waits as an open does for other programs to let go of the table; 20208 "Cannot access
  // table '%s' in exclusive mode" when one keeps it open longer, having changed nothing. The
  // store's refusal to open the table (10028 for a missing one) passes out.
  TLDBTableRebuildHold(TLDBBaseSession& session, std::string tableName);
  ~TLDBTableRebuildHold();
  TLDBTableRebuildHold(const TLDBTableRebuildHold&) = delete;
  TLDBTableRebuildHold& operator=(const TLDBTableRebuildHold&) = delete;

private:
  TLDBBaseSession& session_;
  std::string tableName_;
};

}  // namespace ldb
