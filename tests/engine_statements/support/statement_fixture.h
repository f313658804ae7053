#pragma once
// A processor over a session on the process's "MEMORY" store, with fresh table names for
// each test; the tables are dropped when the test ends.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "dbengine/sql/processor/sql_context.h"
#include "dbengine/sql/processor/sql_processor.h"
#include "dbengine/sql/session/local_session.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/memory/memory_database_data.h"
#include "dbengine/storage/temporary/temporary_database_data.h"
#include "support/table_cursor.h"

namespace ldb::statements_test {

using session_test::CodeOf;
using session_test::TableCursor;

class StatementFixture : public ::testing::Test {
protected:
  StatementFixture() {
    MemoryDatabaseData();
    TemporaryDatabaseData();
    session.DatabaseName = "MEMORY";
    session.SetConnected(true);
  }
  ~StatementFixture() override {
    for (const std::string& name : {t, u}) {
      processor.Params.Clear();
      processor.SetSQLText("drop table " + name);
      processor.ExecSQL();
    }
  }

  // Runs the request and answers the rows it changed.
  std::int64_t Run(const std::string& sql) {
    processor.SetSQLText(sql);
    processor.ExecSQL();
    return processor.RowsAffected;
  }
  int CodeOfRun(const std::string& sql) {
    return CodeOf([&] { Run(sql); });
  }
  void AddParam(const std::string& name, const TLDBVariant& value) {
    TLDBSQLParam& param = processor.Params.AddParam();
    static_cast<TLDBVariant&>(param) = value;
    param.Name = name;
  }

  TLDBLocalSession session;
  TLDBSQLContext context{session};
  TLDBSQLProcessor processor{context};
  const std::string t = GenerateUniqueName("T");
  const std::string u = GenerateUniqueName("U");
};

}  // namespace ldb::statements_test
