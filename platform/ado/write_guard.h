#pragma once
// A check every change to one database must pass before it takes effect.
//
// While a WriteGuard lives, each connection of this process that reaches the
// guard's database, however its connection string spells it
// (database_identity.h), runs the check at the end of every change: before
// CommitTrans commits, and for a statement run outside a transaction
// (TADOQuery::ExecSQL, TADOConnection::Execute) inside a transaction of its
// own made for it. The check raises to refuse: the commit then fails as a
// commit fails (the transaction left open, to be rolled back by the caller),
// a statement of its own transaction is rolled back. On SQLite the check
// runs while the transaction holds the file's write lock, so nothing another
// program does to the file between the check and the commit goes unseen.

#include <functional>
#include <string>

#include "platform/ado/database_identity.h"

namespace ado {

class WriteGuard {
 public:
  WriteGuard(const std::string& connectionString, std::function<void()> check);
  ~WriteGuard();
  WriteGuard(const WriteGuard&) = delete;
  WriteGuard& operator=(const WriteGuard&) = delete;

  // The check of the newest guard of the database `connectionString`
  // reaches; null when none lives.
  static const std::function<void()>* CheckFor(const std::string& connectionString);

 private:
  DatabaseIdentity database_;
  std::function<void()> check_;
};

}  // namespace ado
