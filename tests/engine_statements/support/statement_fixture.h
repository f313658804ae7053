#pragma once
// A processor over a session on a new database file in a temporary folder or on the
// process's "MEMORY" store, with fresh table names for each test; the tables are dropped
// (and the file removed) when the test ends. StatementFixture runs on the "MEMORY" store;
// StoreStatementFixture takes the store as the test's parameter. A file may be encrypted
// (a password) and shared with other processes (multi-user).

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "dbengine/sql/operators/ldb_ao.h"
#include "dbengine/sql/processor/sql_context.h"
#include "dbengine/sql/processor/sql_processor.h"
#include "dbengine/sql/session/local_session.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/memory/memory_database_data.h"
#include "dbengine/storage/temporary/temporary_database_data.h"
#include "support/statement_store.h"
#include "support/table_cursor.h"
#include "tests/engine_files/engine_files_support.h"

namespace ldb::statements_test {

using session_test::CodeOf;
using session_test::TableCursor;

class StatementSession {
public:
  explicit StatementSession(Storage storage, const std::string& password = {}, bool multiUser = false)
      : storage_(storage) {
    MemoryDatabaseData();
    TemporaryDatabaseData();
    if (storage == Storage::File) {
      std::filesystem::create_directories(directory_);
      session.DatabaseName = GenerateUniqueName("statements");
      session.DatabaseFileName = (directory_ / "statements.ldb").string();
      session.Password.Password = password;
      session.MultiUser = multiUser;
      session.CreateDatabase();
    } else {
      session.DatabaseName = "MEMORY";
    }
    session.SetConnected(true);
  }
  ~StatementSession() {
    if (storage_ == Storage::Memory) {
      for (const std::string& name : {t, u}) {
        processor.Params.Clear();
        processor.SetSQLText("drop table " + name);
        processor.ExecSQL();
      }
    }
    session.SetConnected(false);
    if (storage_ == Storage::File) {
      // The file goes with its folder, once it has shown that it keeps its own rules.
      test_support::ExpectClosedFileSound(session.DatabaseFileName, session.Password.Password);
      std::error_code ignored;
      std::filesystem::remove_all(directory_, ignored);
    }
  }
  StatementSession(const StatementSession&) = delete;
  StatementSession& operator=(const StatementSession&) = delete;

  bool OnFile() const { return storage_ == Storage::File; }
  // Runs the request and answers the rows it changed.
  std::int64_t Run(const std::string& sql) {
    processor.SetSQLText(sql);
    processor.ExecSQL();
    return processor.RowsAffected;
  }
  int CodeOfRun(const std::string& sql) {
    return CodeOf([&] { Run(sql); });
  }
  // The rows of the request as text, "null" for a null, a BLOB value as its bytes.
  Rows Query(const std::string& sql) {
    processor.SetSQLText(sql);
    TLDBAO* rows = processor.Execute();
    EXPECT_NE(rows, nullptr);
    return rows == nullptr ? Rows() : Read(*rows);
  }
  // The rows of an operator tree, read as Query reads them.
  static Rows Read(TLDBAO& rows) {
    Rows read;
    TLDBVariant value;
    for (rows.First(); !rows.Eof(); rows.Next()) {
      Row& row = read.emplace_back();
      for (std::int32_t linkNo : rows.VisibleLinks) {
        rows.GetFieldValue(value, linkNo, false);
        if (value.IsNull())
          row.push_back("null");
        else if (value.IsBlob())
          row.emplace_back(reinterpret_cast<const char*>(value.Data()), static_cast<std::size_t>(value.DataSize()));
        else
          row.push_back(value.AsString());
      }
    }
    return read;
  }
  // The first row of an operator tree walked from its start, its columns as text ("null" for a
  // null) joined by ", "; "no row" when it has none.
  static std::string FirstRowText(TLDBAO& rows) {
    rows.First();
    if (rows.Eof()) return "no row";
    std::string row;
    TLDBVariant value;
    for (std::int32_t linkNo : rows.VisibleLinks) {
      rows.GetFieldValue(value, linkNo, false);
      row += (row.empty() ? "" : ", ") + (value.IsNull() ? "null" : value.AsString());
    }
    return row;
  }
  struct QueryCase {
    std::string Sql;
    Rows Expected;
  };
  // Each query's rows against the case's; a query that throws fails its case alone.
  void ExpectQueries(const std::vector<QueryCase>& cases) {
    for (const QueryCase& c : cases) {
      SCOPED_TRACE(c.Sql);
      try {
        EXPECT_EQ(Query(c.Sql), c.Expected);
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
    }
  }
  // The content of the BLOB or MEMO `field` of the first row of t whose `keyField` has the
  // value; "null" for a null field.
  std::string StoredContent(const std::string& keyField, std::int32_t key, const std::string& field) {
    TableCursor cursor(session, t);
    if (!cursor.MoveTo(keyField, key)) return "no row";
    const std::int32_t fieldNo = cursor->FieldDefs.IndexOf(field);
    if (IsFieldNull(fieldNo, cursor.Buffer())) return "null";
    return cursor->ReadBlobText(fieldNo, cursor.Buffer());
  }
  void AddParam(const std::string& name, const TLDBVariant& value) {
    TLDBSQLParam& param = processor.Params.AddParam();
    static_cast<TLDBVariant&>(param) = value;
    param.Name = name;
  }

private:
  const Storage storage_;
  const std::filesystem::path directory_ =
      std::filesystem::temp_directory_path() / GenerateUniqueName("statement_store");

public:
  TLDBLocalSession session;
  TLDBSQLContext context{session};
  TLDBSQLProcessor processor{context};
  const std::string t = GenerateUniqueName("T");
  const std::string u = GenerateUniqueName("U");
};

class StatementFixture : public ::testing::Test, public StatementSession {
protected:
  StatementFixture() : StatementSession(Storage::Memory) {}
  using StatementSession::Run;  // not the test's own Run
};

class StoreStatementFixture : public ::testing::TestWithParam<Storage>, public StatementSession {
protected:
  StoreStatementFixture() : StatementSession(GetParam()) {}
  using StatementSession::Run;  // not the test's own Run
};

}  // namespace ldb::statements_test
