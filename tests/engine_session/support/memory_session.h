#pragma once
// A session on the process's "MEMORY" store and a fresh table name for each test; the table
// is dropped when the test ends.

#include <gtest/gtest.h>

#include <string>

#include "dbengine/sql/session/local_session.h"
#include "dbengine/storage/memory/memory_database_data.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "support/table_cursor.h"

namespace ldb::session_test {

class MemorySession : public ::testing::Test {
protected:
  MemorySession() {
    MemoryDatabaseData();
    session.DatabaseName = "MEMORY";
    session.SetConnected(true);
  }
  ~MemorySession() override {
    for (const std::string& name : {table, otherTable}) {
      if (!session.TableExists(name)) continue;
      TLDBLocalCursor dropper;
      dropper.Session = &session;
      dropper.TableName = name;
      dropper.DeleteTable();
    }
  }

  TLDBLocalSession session;
  const std::string table = GenerateUniqueName("T");
  const std::string otherTable = GenerateUniqueName("U");
};

}  // namespace ldb::session_test
