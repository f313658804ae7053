#pragma once
// The statement fixture on either store, for tests that make tables of their own names: the
// tables a test makes are dropped when it ends.

#include <string>
#include <vector>

#include "support/statement_fixture.h"

namespace ldb::statements_test {

class QueryDatabase : public StoreStatementFixture {
protected:
  ~QueryDatabase() override {
    for (const std::string& name : made_) {
      processor.SetSQLText("drop table " + name);
      processor.ExecSQL();
    }
  }

  // Creates a table dropped again at the end of the test.
  void Create(const std::string& name, const std::string& columns) {
    Run("create table " + name + " (" + columns + ")");
    made_.push_back(name);
  }

private:
  std::vector<std::string> made_;
};

}  // namespace ldb::statements_test
