// Two sessions of one process on one database: each session's transaction is its own. What
// one session takes back by its rollback is never what the other did, a commit stores exactly
// the committing session's rows and counters, and each session reads its own row counts. On
// the in-memory store, which keeps no undo, every change stays and both sessions see it.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/query_database.h"
#include "tests/support/engine_error.h"

namespace ldb::statements_test {
namespace {

// A table's rows as "id:n", ordered by id.
using Contents = std::vector<std::string>;

enum class Change { Insert, Update, Delete };
enum class End { Commit, Rollback };

const char* NameOf(Change change) {
  return change == Change::Insert ? "insert" : change == Change::Update ? "update" : "delete";
}

// What the change does to the rows (1:1), (2:2), (3:3) of a table with an autoincrement id.
std::string ChangeSql(Change change, const std::string& table) {
  switch (change) {
    case Change::Insert: return "insert into " + table + " (n) values (10)";
    case Change::Update: return "update " + table + " set n = n + 100 where n = 2";
    case Change::Delete: return "delete from " + table + " where n = 1";
  }
  return {};
}

Contents Changed(std::optional<Change> change) {
  if (!change) return {"1:1", "2:2", "3:3"};
  switch (*change) {
    case Change::Insert: return {"1:1", "2:2", "3:3", "4:10", "5:10"};
    case Change::Update: return {"1:1", "2:102", "3:3"};
    case Change::Delete: return {"2:2", "3:3"};
  }
  return {};
}

class TwoSessions : public QueryDatabase {
protected:
  TwoSessions() {
    second.DatabaseName = session.DatabaseName;
    second.DatabaseFileName = session.DatabaseFileName;
    second.SetConnected(true);
  }
  ~TwoSessions() override {
    second.SetConnected(false);
  }

  // A table with the rows (1:1), (2:2), (3:3), dropped when the test ends.
  std::string Filled(const std::string& name) {
    Create(name, "id autoinc, n integer");
    for (int n = 1; n <= 3; ++n) Run("insert into " + name + " (n) values (" + std::to_string(n) + ")");
    return name;
  }

  static Contents Read(TLDBSQLProcessor& on, const std::string& table) {
    on.SetSQLText("select id, n from " + table + " order by id");
    TLDBAO* rows = on.Execute();
    Contents read;
    TLDBVariant id;
    TLDBVariant n;
    for (rows->First(); !rows->Eof(); rows->Next()) {
      rows->GetFieldValue(id, rows->VisibleLinks[0], false);
      rows->GetFieldValue(n, rows->VisibleLinks[1], false);
      read.push_back(id.AsString() + ":" + n.AsString());
    }
    return read;
  }
  static std::size_t Count(TLDBSQLProcessor& on, const std::string& table) {
    on.SetSQLText("select count(*) from " + table);
    TLDBAO* rows = on.Execute();
    TLDBVariant value;
    rows->First();
    rows->GetFieldValue(value, rows->VisibleLinks[0], false);
    return static_cast<std::size_t>(value.AsInteger());
  }
  // The rows and the row count the processor's session sees agree with `expected`.
  static void ExpectSees(TLDBSQLProcessor& on, const std::string& table, const Contents& expected) {
    SCOPED_TRACE(table);
    EXPECT_EQ(Read(on, table), expected);
    EXPECT_EQ(Count(on, table), expected.size());
  }
  static void Exec(TLDBSQLProcessor& on, const std::string& sql) {
    on.SetSQLText(sql);
    on.ExecSQL();
  }
  static void Change2(TLDBSQLProcessor& on, Change change, const std::string& table) {
    Exec(on, ChangeSql(change, table));
    if (change == Change::Insert) Exec(on, ChangeSql(change, table));
  }
  static void Finish(TLDBSQLProcessor& on, End end) { Exec(on, end == End::Commit ? "commit" : "rollback"); }

  // The file as it is after every session let go of it.
  void Reopen() {
    second.SetConnected(false);
    session.SetConnected(false);
    session.SetConnected(true);
    second.SetConnected(true);
  }

  TLDBLocalSession second;
  TLDBSQLContext secondContext{second};
  TLDBSQLProcessor secondProcessor{secondContext};
};

TEST_P(TwoSessions, ARollbackOfOneSessionLeavesTheOthersOpenTransaction) {
  const std::string a = Filled("a");
  Run("start transaction");
  for (int i = 0; i < 200; ++i) Run("insert into a (n) values (7)");
  EXPECT_EQ(Count(processor, a), 203u);
  Exec(secondProcessor, "start transaction");
  EXPECT_EQ(Count(secondProcessor, a), OnFile() ? 3u : 203u);
  Exec(secondProcessor, "rollback");
  Run("insert into a (n) values (8)");
  Run("commit");
  EXPECT_EQ(Count(processor, a), 204u);
  EXPECT_EQ(Count(secondProcessor, a), 204u);
  Reopen();
  EXPECT_EQ(Count(secondProcessor, a), 204u);
  Exec(secondProcessor, "insert into a (n) values (9)");
  EXPECT_EQ(Query("select id from a where n = 9"), (Rows{{"205"}}));
}

// Session one changes table a, session two table b, each in its own transaction; they end in
// either order, each with a commit or a rollback.
TEST_P(TwoSessions, EachSessionSeesAndKeepsItsOwnChanges) {
  struct Case {
    Change First;
    Change Second;
    End FirstEnd;
    End SecondEnd;
    bool SecondEndsFirst;
  };
  std::vector<Case> cases;
  for (const auto& [first, other] : {std::pair{Change::Insert, Change::Insert}, std::pair{Change::Insert, Change::Delete},
                                     std::pair{Change::Update, Change::Insert}, std::pair{Change::Delete, Change::Update}})
    for (const End firstEnd : {End::Commit, End::Rollback})
      for (const End secondEnd : {End::Commit, End::Rollback})
        for (const bool secondEndsFirst : {false, true})
          cases.push_back({first, other, firstEnd, secondEnd, secondEndsFirst});
  int number = 0;
  for (const Case& c : cases) {
    const auto endName = [](End end) { return end == End::Commit ? "commit" : "rollback"; };
    SCOPED_TRACE(std::string(NameOf(c.First)) + "/" + NameOf(c.Second) + ", " + endName(c.FirstEnd) + "/" +
                 endName(c.SecondEnd) + (c.SecondEndsFirst ? ", second ends first" : ", first ends first"));
    const std::string a = Filled("a" + std::to_string(number));
    const std::string b = Filled("b" + std::to_string(number++));
    const bool undone = OnFile();
    Run("start transaction");
    Change2(processor, c.First, a);
    Exec(secondProcessor, "start transaction");
    Change2(secondProcessor, c.Second, b);
    ExpectSees(processor, a, Changed(c.First));
    ExpectSees(processor, b, undone ? Changed(std::nullopt) : Changed(c.Second));
    ExpectSees(secondProcessor, a, undone ? Changed(std::nullopt) : Changed(c.First));
    ExpectSees(secondProcessor, b, Changed(c.Second));

    const bool firstKept = !undone || c.FirstEnd == End::Commit;
    const bool secondKept = !undone || c.SecondEnd == End::Commit;
    const std::function<void()> finishFirst = [&] { Finish(processor, c.FirstEnd); };
    const std::function<void()> finishSecond = [&] { Finish(secondProcessor, c.SecondEnd); };
    (c.SecondEndsFirst ? finishSecond : finishFirst)();
    // The session still in its transaction sees its own change and the other's end.
    if (c.SecondEndsFirst) {
      ExpectSees(processor, a, Changed(c.First));
      ExpectSees(processor, b, secondKept ? Changed(c.Second) : Changed(std::nullopt));
    } else {
      ExpectSees(secondProcessor, b, Changed(c.Second));
      ExpectSees(secondProcessor, a, firstKept ? Changed(c.First) : Changed(std::nullopt));
    }
    (c.SecondEndsFirst ? finishFirst : finishSecond)();

    const Contents aKept = firstKept ? Changed(c.First) : Changed(std::nullopt);
    const Contents bKept = secondKept ? Changed(c.Second) : Changed(std::nullopt);
    for (TLDBSQLProcessor* on : {&processor, &secondProcessor}) {
      ExpectSees(*on, a, aKept);
      ExpectSees(*on, b, bKept);
    }
    if (OnFile()) Reopen();
    ExpectSees(processor, a, aKept);
    ExpectSees(secondProcessor, b, bKept);
    // The autoincrement counters went with the rows: the next ids follow the kept ones.
    const bool aGrew = firstKept && c.First == Change::Insert;
    const bool bGrew = secondKept && c.Second == Change::Insert;
    Exec(secondProcessor, "insert into " + a + " (n) values (20)");
    Run("insert into " + b + " (n) values (20)");
    EXPECT_EQ(Query("select id from " + a + " where n = 20"), (Rows{{aGrew ? "6" : "4"}}));
    EXPECT_EQ(Query("select id from " + b + " where n = 20"), (Rows{{bGrew ? "6" : "4"}}));
  }
}

// A table that one session's open transaction changed takes no change of the other session,
// of its records, indexes or existence, until that transaction ends, so that the later commit
// cannot write over the earlier one's.
TEST_P(TwoSessions, ATableChangedInAnOpenTransactionRefusesTheOtherSessionsChanges) {
  const std::string a = Filled("a");
  Run("start transaction");
  Run("insert into a (n) values (10)");
  for (const Change change : {Change::Insert, Change::Update, Change::Delete}) {
    SCOPED_TRACE(NameOf(change));
    EXPECT_EQ(CodeOf([&] { Exec(secondProcessor, ChangeSql(change, a)); }),
              OnFile() ? EngineError::PageUsedByOtherSession : test_support::kNoEngineError);
  }
  // The in-memory store keeps no undo of these.
  if (!OnFile()) return;
  // Truncating and dropping report the refusal inside their own errors.
  const struct {
    std::string Sql;
    EngineError Code;
  } structural[] = {{"truncate table " + a, EngineError::CannotTruncateTable},
                    {"create index ix_n on " + a + " (n)", EngineError::PageUsedByOtherSession},
                    {"drop table " + a, EngineError::CannotDropTable}};
  for (const auto& c : structural) {
    SCOPED_TRACE(c.Sql);
    EXPECT_EQ(CodeOf([&] { Exec(secondProcessor, c.Sql); }), c.Code);
  }
  ExpectSees(secondProcessor, a, Changed(std::nullopt));
  Run("commit");
  ExpectSees(secondProcessor, a, {"1:1", "2:2", "3:3", "4:10"});
  Exec(secondProcessor, "insert into a (n) values (11)");
  ExpectSees(processor, a, {"1:1", "2:2", "3:3", "4:10", "5:11"});
  Reopen();
  ExpectSees(processor, a, {"1:1", "2:2", "3:3", "4:10", "5:11"});
  // A rollback frees the table for the other session just as well.
  Run("start transaction");
  Run("delete from a where n = 10");
  EXPECT_EQ(CodeOf([&] { Exec(secondProcessor, "update " + a + " set n = 12 where n = 11"); }),
            EngineError::PageUsedByOtherSession);
  Run("rollback");
  Exec(secondProcessor, "update " + a + " set n = 12 where n = 11");
  ExpectSees(processor, a, {"1:1", "2:2", "3:3", "4:10", "5:12"});
}

// A session committing row after row keeps what it learnt of the table's pages from one of its
// commits to the next; its own rollback of rows that took new pages, and a commit of the other
// session that empties those pages and gives them to another table, leave it nothing of that:
// its keys find no row, its new rows go to pages of their own table, and the other table keeps
// its rows.
TEST_P(TwoSessions, PagesTheOtherSessionEmptiedAreNoneOfASessionCommittingRowByRow) {
  Create("p", "id integer, note varchar(200), primary key (id)");
  Create("q", "id integer, note varchar(200), primary key (id)");
  const auto note = [](const char* what, int id) { return "'" + std::string(150, what[0]) + std::to_string(id) + "'"; };
  const auto insert = [&](const std::string& table, int id) {
    return "insert into " + table + " values (" + std::to_string(id) + ", " + note(table.c_str(), id) + ")";
  };
  const auto update = [&](int id) { return "update p set note = " + note("u", id) + " where id = " + std::to_string(id); };
  for (int id = 1; id <= 60; ++id) {
    Run(insert("p", id));
    EXPECT_EQ(Run(update(id)), 1) << id;
  }
  Run("start transaction");
  for (int id = 200; id <= 260; ++id) Run(insert("p", id));
  Run("rollback");
  // The in-memory store keeps no undo: its rows stay.
  for (int id = 200; id <= 210; ++id) {
    EXPECT_EQ(Run(update(id)), OnFile() ? 0 : 1) << id;
    Run(insert("p", id + 100));
  }
  // Keys 301 to 310 go; 300 stays with the first 60 (and, in memory, the 61 rows kept).
  EXPECT_EQ(Run("delete from p where id > 300"), 10);
  Exec(secondProcessor, "delete from p");
  EXPECT_EQ(secondProcessor.RowsAffected, OnFile() ? 61 : 122);
  for (int id = 1; id <= 60; ++id) Exec(secondProcessor, insert("q", id));
  for (int id = 1; id <= 60; ++id) {
    EXPECT_EQ(Run(update(id)), 0) << id;
    EXPECT_EQ(Run("delete from p where id = " + std::to_string(id)), 0) << id;
  }
  for (int id = 61; id <= 120; ++id) {
    Run(insert("p", id));
    EXPECT_EQ(Run(update(id)), 1) << id;
  }
  if (OnFile()) Reopen();
  EXPECT_EQ(Query("select count(*), min(id), max(id) from p where note like 'u%'"), (Rows{{"60", "61", "120"}}));
  EXPECT_EQ(Query("select count(*), min(id), max(id) from q where note like 'q%'"), (Rows{{"60", "1", "60"}}));
}

// A session inserting keys in rising order, each row committed on its own, knows them unique
// without searching the index; a key the other session committed meanwhile is refused to it
// all the same, inside a transaction of its own or not.
TEST_P(TwoSessions, AKeyTheOtherSessionCommittedIsRefusedToASessionInsertingInRisingOrder) {
  Create("k", "id integer, n integer, primary key (id)");
  for (const bool inTransaction : {false, true}) {
    SCOPED_TRACE(inTransaction ? "in a transaction" : "alone");
    const int base = inTransaction ? 100 : 0;
    const auto insert = [&](TLDBSQLProcessor& on, int id) {
      Exec(on, "insert into k (id, n) values (" + std::to_string(base + id) + ", " + std::to_string(id) + ")");
    };
    for (int id = 1; id <= 3; ++id) insert(processor, id);
    insert(secondProcessor, 10);
    if (inTransaction) Run("start transaction");
    insert(processor, 4);
    EXPECT_EQ(CodeOf([&] { insert(processor, 10); }), EngineError::PrimaryKeyViolatedOrColumnCountUnwritable);
    insert(processor, 11);
    if (inTransaction) Run("commit");
  }
  ExpectSees(secondProcessor, "k",
             {"1:1", "2:2", "3:3", "4:4", "10:10", "11:11", "101:1", "102:2", "103:3", "104:4", "110:10", "111:11"});
}

INSTANTIATE_TEST_SUITE_P(BothStores, TwoSessions, ::testing::Values(Storage::File, Storage::Memory), StorageName);

}  // namespace
}  // namespace ldb::statements_test
