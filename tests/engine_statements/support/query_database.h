#pragma once
// A processor over a database of either kind a statement runs on: a new database file in a
// temporary folder, or the process's "MEMORY" store. The tables a test makes are dropped (the
// file removed) when it ends; each test reads the rows of a request as text.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "dbengine/sql/operators/ldb_ao.h"
#include "dbengine/sql/processor/sql_context.h"
#include "dbengine/sql/processor/sql_processor.h"
#include "dbengine/sql/session/local_session.h"
#include "dbengine/storage/memory/memory_database_data.h"
#include "dbengine/storage/temporary/temporary_database_data.h"
#include "support/statement_store.h"
#include "support/table_cursor.h"

namespace ldb::statements_test {

class QueryDatabase : public ::testing::TestWithParam<Storage> {
protected:
  QueryDatabase() {
    MemoryDatabaseData();
    TemporaryDatabaseData();
    if (GetParam() == Storage::File) {
      std::filesystem::create_directories(directory_);
      session.DatabaseName = GenerateUniqueName("planned");
      session.DatabaseFileName = (directory_ / "planned.ldb").string();
      session.CreateDatabase();
    } else {
      session.DatabaseName = "MEMORY";
    }
    session.SetConnected(true);
  }
  ~QueryDatabase() override {
    for (const std::string& name : made_) {
      processor.SetSQLText("drop table " + name);
      processor.ExecSQL();
    }
    session.SetConnected(false);
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  // Creates a table dropped again at the end of the test.
  void Create(const std::string& name, const std::string& columns) {
    Run("create table " + name + " (" + columns + ")");
    made_.push_back(name);
  }
  std::int64_t Run(const std::string& sql) {
    processor.SetSQLText(sql);
    processor.ExecSQL();
    return processor.RowsAffected;
  }
  int CodeOfRun(const std::string& sql) {
    return session_test::CodeOf([&] { Run(sql); });
  }
  // The rows of the request as text, "null" for a null.
  Rows Query(const std::string& sql) {
    processor.SetSQLText(sql);
    TLDBAO* rows = processor.Execute();
    Rows read;
    EXPECT_NE(rows, nullptr);
    if (rows == nullptr) return read;
    TLDBVariant value;
    for (rows->First(); !rows->Eof(); rows->Next()) {
      Row row;
      for (std::int32_t linkNo : rows->VisibleLinks) {
        rows->GetFieldValue(value, linkNo, false);
        row.push_back(value.IsNull() ? "null" : value.AsString());
      }
      read.push_back(row);
    }
    return read;
  }

  TLDBLocalSession session;
  TLDBSQLContext context{session};
  TLDBSQLProcessor processor{context};

private:
  const std::filesystem::path directory_ =
      std::filesystem::temp_directory_path() / GenerateUniqueName("planned_select");
  std::vector<std::string> made_;
};

}  // namespace ldb::statements_test
