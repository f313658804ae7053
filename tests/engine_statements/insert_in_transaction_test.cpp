// INSERT ... VALUES, UPDATE and DELETE statements one after another inside a transaction, which
// write to a table kept open between them: the rows, the transaction's end, the statements in
// between and the users of the table after the transaction see what they would with the table
// opened anew.

#include <gtest/gtest.h>

#include "support/query_database.h"
#include "tests/support/engine_error.h"

namespace ldb::statements_test {
namespace {

class InsertInTransaction : public QueryDatabase {
protected:
  InsertInTransaction() {
    Create("a", "id integer, name varchar(10), primary key (id)");
    Create("b", "id integer");
  }

  void InsertRows(const std::string& table, int from, int to) {
    for (int id = from; id <= to; ++id)
      Run("insert into " + table + " values (" + std::to_string(id) + (table == "a" ? ", 'n'" : "") + ")");
  }
};

TEST_P(InsertInTransaction, CommitKeepsAndRollbackDropsTheRows) {
  Run("start transaction");
  InsertRows("a", 1, 3);
  Run("commit");
  Run("start transaction");
  InsertRows("a", 4, 6);
  Run("rollback");
  // The in-memory store keeps no undo: its rows stay.
  const bool undone = GetParam() == Storage::File;
  EXPECT_EQ(Query("select count(*) from a"), (Rows{{undone ? "3" : "6"}}));
  InsertRows("a", 7, 7);
  EXPECT_EQ(Query("select count(*) from a"), (Rows{{undone ? "4" : "7"}}));
}

TEST_P(InsertInTransaction, StatementsBetweenTheInsertsSeeEveryRow) {
  Run("start transaction");
  InsertRows("a", 1, 2);
  InsertRows("b", 1, 1);
  InsertRows("a", 3, 3);
  EXPECT_EQ(Query("select count(*) from a"), (Rows{{"3"}}));
  Run("update a set name = 'u' where id = 2");
  InsertRows("a", 4, 4);
  Run("delete from a where id = 1");
  InsertRows("a", 5, 5);
  // A refused row leaves the rows before it and the inserts after it as they are.
  EXPECT_NE(CodeOfRun("insert into a values (5, 'twice')"), 0);
  InsertRows("a", 6, 6);
  Run("commit");
  EXPECT_EQ(Query("select id, name from a order by id"), (Rows{{"2", "u"}, {"3", "n"}, {"4", "n"}, {"5", "n"}, {"6", "n"}}));
  EXPECT_EQ(Query("select id from b"), (Rows{{"1"}}));
}

TEST_P(InsertInTransaction, EachInsertPutsItsValuesInTheFieldsItNames) {
  // The table stays open from one insert to the next while the lists of fields change.
  Run("start transaction");
  Run("insert into a (id, name) values (1, 'one')");
  Run("insert into a (name, id) values ('two', 2)");
  Run("insert into a (NAME, ID) values ('three', 3)");
  Run("insert into a (id) values (4)");
  EXPECT_EQ(CodeOfRun("insert into a (id, nosuch) values (5, 'x')"), EngineError::FieldToRestructureNotFound);
  Run("insert into a (name, id) values ('six', 6)");
  Run("insert into a (id, name) values (7, 'seven')");
  Run("commit");
  EXPECT_EQ(Query("select id, name from a order by id"),
            (Rows{{"1", "one"}, {"2", "two"}, {"3", "three"}, {"4", "null"}, {"6", "six"}, {"7", "seven"}}));
}

TEST_P(InsertInTransaction, TheTableIsFreeForChangesOfItsShapeAfterTheTransaction) {
  // Another request of the session restructures the table between and after the inserts.
  TLDBSQLContext otherContext{session};
  TLDBSQLProcessor other{otherContext};
  const auto alter = [&](const std::string& sql) {
    other.SetSQLText(sql);
    other.ExecSQL();
  };
  Run("start transaction");
  InsertRows("a", 1, 2);
  Run("commit");
  alter("alter table a add (qty integer)");
  Run("start transaction");
  Run("insert into a values (3, 'n', 30)");
  Run("rollback");
  alter("alter table a drop (name)");
  Run("insert into a values (4, 40)");
  EXPECT_EQ(Query("select * from a order by id"),
            (GetParam() == Storage::File ? Rows{{"1", "null"}, {"2", "null"}, {"4", "40"}}
                                         : Rows{{"1", "null"}, {"2", "null"}, {"3", "30"}, {"4", "40"}}));
}

TEST_P(InsertInTransaction, UpdatesAndDeletesThroughTheKeptTableChangeTheRowsTheyPick) {
  Run("start transaction");
  InsertRows("a", 1, 4);
  Run("update a set name = 'u' where id >= 2");
  Run("delete from a where id = 3");
  InsertRows("a", 5, 5);
  Run("update a set name = 'v' where id = 5");
  // A refused change takes back its own rows only.
  EXPECT_NE(CodeOfRun("update a set id = 9 where id >= 4"), 0);
  Run("delete from a where name = 'u'");
  InsertRows("a", 2, 2);
  EXPECT_EQ(Query("select id, name from a order by id"), (Rows{{"1", "n"}, {"2", "n"}, {"5", "v"}}));
  Run("commit");
  Run("start transaction");
  Run("update a set name = 'w' where id = 1");
  Run("delete from a where id = 2");
  Run("rollback");
  EXPECT_EQ(Query("select id, name from a order by id"),
            (GetParam() == Storage::File ? Rows{{"1", "n"}, {"2", "n"}, {"5", "v"}} : Rows{{"1", "w"}, {"5", "v"}}));
  // After the transaction the table is free for a change of its shape from another request.
  Run("start transaction");
  Run("delete from a where id = 5");
  Run("commit");
  TLDBSQLContext otherContext{session};
  TLDBSQLProcessor other{otherContext};
  other.SetSQLText("alter table a add (qty integer)");
  other.ExecSQL();
  Run("update a set qty = 7 where id = 1");
  EXPECT_EQ(Query("select id, qty from a where id = 1"), (Rows{{"1", "7"}}));
}

INSTANTIATE_TEST_SUITE_P(BothStores, InsertInTransaction, ::testing::Values(Storage::File, Storage::Memory),
                         StorageName);

}  // namespace
}  // namespace ldb::statements_test
