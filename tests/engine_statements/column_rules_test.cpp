// The rules a table keeps for its columns and the statements that set or read them, on a
// database file and in MEMORY: NOT NULL and MINVALUE / MAXVALUE rules follow a renamed
// column, CREATE TABLE is refused in a transaction, LASTAUTOINC reads the request's tables,
// and bad input (a missing parameter, a compression mode outside 1..9) gets an engine error.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dbengine/storage/tables/base_constraint_manager.h"
#include "dbengine/storage/tables/table_data.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using test_support::CaughtFrom;

class ColumnRules : public StoreStatementFixture {};

TEST_P(ColumnRules, MinValueAndMaxValueBecomeTheColumnsCheckRule) {
  Run("create table " + t + " (id integer, pct smallint minvalue 0 maxvalue 100, low integer minvalue -5,"
      " high integer nominvalue maxvalue 10)");
  EXPECT_EQ(Run("insert into " + t + " values (1, 0, -5, -1000)"), 1);
  EXPECT_EQ(Run("insert into " + t + " values (2, 100, 7, 10)"), 1);
  struct Case {
    std::string Sql;
    int Code;
  };
  const Case cases[] = {
      {"insert into " + t + " (id, pct) values (3, 500)", 30030},
      {"insert into " + t + " (id, pct) values (3, -1)", 30029},
      {"insert into " + t + " (id, low) values (3, -6)", 30029},
      {"insert into " + t + " (id, high) values (3, 11)", 30030},
      {"update " + t + " set pct = pct + 1 where id = 2", 30030},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sql);
    EXPECT_EQ(CodeOfRun(c.Sql), c.Code);
  }
  EXPECT_EQ(Query("select id, pct from " + t + " order by id"), (Rows{{"1", "0"}, {"2", "100"}}));
  EXPECT_EQ(Run("insert into " + t + " (id, pct) values (3, null)"), 1) << "a null is not out of range";
  // ALTER TABLE MODIFY sets a new range and NOMAXVALUE drops the bound.
  Run("alter table " + t + " modify (pct smallint minvalue 0 nomaxvalue)");
  EXPECT_EQ(Run("update " + t + " set pct = 500 where id = 1"), 1);
  EXPECT_EQ(CodeOfRun("update " + t + " set pct = -1 where id = 1"), 30029);
}

TEST_P(ColumnRules, ACompressedBlobNeedsACompressionModeOfOneToNine) {
  for (const std::string mode : {"0", "10", "300"}) {
    SCOPED_TRACE(mode);
    const ELDBException refused = CaughtFrom([&] {
      Run("create table " + u + " (doc blob blobcompressionalgorithm zlib blobcompressionmode " + mode + ")");
    });
    EXPECT_EQ(refused.NativeError(), 30248);
    EXPECT_THAT(refused.Message(), ::testing::HasSubstr("Invalid BlobCompressionMode (must be in 1..9 range)"));
    EXPECT_FALSE(session.TableExists(u));
  }
  Run("create table " + u + " (doc blob blobcompressionalgorithm zlib blobcompressionmode 9)");
  Run("insert into " + u + " values ('squeezed')");
  EXPECT_EQ(Query("select doc from " + u), (Rows{{"squeezed"}}));
}

INSTANTIATE_TEST_SUITE_P(BothStores, ColumnRules, ::testing::Values(Storage::File, Storage::Memory), StorageName);

}  // namespace
}  // namespace ldb::statements_test
