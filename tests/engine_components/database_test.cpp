// Sessions and the database component: aliases without a component, the password asked
// again a bounded number of times, files created, deleted and shrunk, and the order in which
// closing a database closes its datasets.

#include <gtest/gtest.h>

#include <filesystem>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_password_prompt.h"
#include "dbengine/components/ldb_query.h"
#include "dbengine/components/ldb_session.h"
#include "dbengine/components/ldb_session_list.h"
#include "dbengine/components/ldb_table.h"
#include "platform/data/errors.h"
#include "support/database_folder.h"
#include "tests/support/engine_error.h"

namespace ldb::components_test {
namespace {

// The file is encrypted with one password while the component starts with another, so an open
// fails until a test, a handler or a prompt supplies the right one. The query has no link to the
// component except the alias name "control".
class Database : public DatabaseFolder {
 protected:
  Database() : file(PathOf("data_control.ldb")) {
    CreateFile("control_setup", file, "mowt7283",
               "create table provider (prov_no char(1), prov_name varchar(400));"
               "insert into provider values ('3', 'sqlite')");
    Describe(database, "control", file, "wrong");
    query.SetDatabaseName("control");
    query.SQL().Add(" select * from provider ");
  }
  // The prompt is installed globally and its lambda captures locals of the test by reference, so
  // it must be removed before another test could call it.
  ~Database() override { SetDatabasePasswordPrompt(nullptr); }

  // Initialised before the constructor body, which needs the path both to create the file and to
  // describe the component.
  const std::string file;
  TLDBDatabase database;
  TLDBQuery query;
};

TEST_F(Database, TheOnPasswordHandlerIsAskedUntilThePasswordFits) {
  int asked = 0;
  database.OnPassword = [&](TLDBDatabase& sender, bool& continueOpen) {
    ++asked;
    // The first answer is wrong and the second fits, so the open succeeds with the counter at 2.
    sender.SetPassword(asked == 2 ? "mowt7283" : "still wrong");
    continueOpen = true;
  };
  query.Open();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(query.FieldByName("prov_name")->AsString(), "sqlite");
}

// The handler asks to go on but never changes the password. Only the retry limit ends the loop,
// after which the engine's own error reaches the caller.
TEST_F(Database, AHandlerThatAlwaysRetriesIsStoppedAndTheWrongPasswordReported) {
  int asked = 0;
  database.OnPassword = [&](TLDBDatabase&, bool& continueOpen) {
    ++asked;
    continueOpen = true;
  };
  EXPECT_EQ(EngineCodeOf([&] { query.Open(); }), EngineError::IncorrectPassword);
  EXPECT_EQ(asked, TLDBDatabase::kPasswordRetries);
  EXPECT_FALSE(database.Connected());
}

TEST_F(Database, WithoutAHandlerThePromptIsAskedAndCancelLetsTheErrorThrough) {
  EXPECT_EQ(EngineCodeOf([&] { query.Open(); }), EngineError::IncorrectPassword);  // no prompt installed: nothing asked
  std::vector<std::string> answers = {"mowt7283"};
  int asked = 0;
  SetDatabasePasswordPrompt([&](TLDBDatabase& asking, const std::string& nameText) {
    ++asked;
    EXPECT_EQ(nameText, "");
    // One answer is stocked: the first call uses it and returns true, the second finds the list
    // empty and returns false.
    if (answers.empty()) return false;  // Cancel
    asking.SetPassword(answers.back());
    answers.pop_back();
    return true;
  });
  query.Open();
  EXPECT_EQ(asked, 1);
  // The prompt has put the right password into the component, and the connection is open. Both
  // must be undone, or the next open would not ask again.
  database.Close();
  database.SetPassword("wrong");
  EXPECT_EQ(EngineCodeOf([&] { query.Open(); }), EngineError::IncorrectPassword);
  EXPECT_EQ(asked, 2);
  // Cancelling leaves the password as it was set before the open.
  EXPECT_EQ(database.Password(), "wrong");
}

// Follows one component through closing, a change of file and a change of name, watching what each
// does to the datasets attached to it.
TEST_F(Database, ClosingCloseQueriesAndTablesAndTheNextOpenConnectsAgain) {
  database.SetPassword("mowt7283");
  TLDBTable providers;
  providers.SetDatabaseName("control");
  providers.SetTableName("provider");
  std::vector<std::string> closed;
  providers.AfterClose = [&](data::TDataSet&) { closed.push_back("table"); };
  query.AfterClose = [&](data::TDataSet&) { closed.push_back("query"); };
  providers.Open();
  query.Open();
  EXPECT_EQ(database.DataSets().size(), 2u);
  database.Close();
  // The table was opened first and the query second, yet the query closes first.
  EXPECT_EQ(closed, (std::vector<std::string>{"query", "table"}));
  EXPECT_FALSE(query.Active());
  EXPECT_FALSE(providers.Active());
  EXPECT_TRUE(database.DataSets().empty());
  database.Close();  // closing a closed database does nothing

  // Opening the query is enough to connect the database again; no explicit Open is needed.
  query.Open();
  database.SetDatabaseFileName(file);  // the same file: stays open
  EXPECT_TRUE(query.Active());
  database.SetDatabaseFileName(PathOf("other.ldb"));  // another file: closes first
  EXPECT_FALSE(query.Active());
  EXPECT_FALSE(database.Connected());
  database.SetDatabaseFileName(file);
  // The connection is opened just to show that the alias cannot change while it is in use; after
  // Close the same call succeeds.
  database.Open();
  EXPECT_EQ(MessageOf([&] { database.SetDatabaseName("y"); }), "Cannot perform this operation on an open database");
  database.Close();
  database.SetDatabaseName("y");
  EXPECT_EQ(database.DatabaseName(), "y");
}

// Both components name the same alias and file and both allow sharing. The borrower's password
// does not fit, so its open can succeed only through the lender's handle.
TEST_F(Database, ADatabaseThatSharesLendsItsConnectionUntilItCloses) {
  database.SetPassword("mowt7283");
  database.SetHandleShared(true);
  TLDBDatabase borrower;
  Describe(borrower, "control", file, "not needed");
  borrower.SetHandleShared(true);
  database.Open();
  borrower.Open();
  EXPECT_EQ(borrower.Handle(), database.Handle());
  // Closing the lender also disconnects the borrower, since the handle they shared is gone.
  database.Close();
  EXPECT_FALSE(borrower.Connected());
  EXPECT_EQ(EngineCodeOf([&] { borrower.Open(); }),
            EngineError::IncorrectPassword);  // on its own it needs its password
}

// Walks a file through its whole life: create, fill, shrink, reopen and delete, with the checks
// that refuse a step in the wrong state.
TEST_F(Database, FilesAreCreatedShrunkAndDeleted) {
  TLDBDatabase made;
  Describe(made, "made", PathOf("made.ldb"), "pw");
  made.SetPageSize(8192);
  // Creating the file does not connect the component, as the checks below show.
  made.CreateDatabase();
  EXPECT_TRUE(std::filesystem::exists(PathOf("made.ldb")));
  EXPECT_FALSE(made.Connected());
  DatabaseFolder::Run("made", "create table t (a integer, b varchar(200))");
  // Two hundred rows are written and their table dropped, which gives the shrink unused space to
  // work on.
  for (int i = 0; i < 200; ++i) DatabaseFolder::Run("made", "insert into t values (1, 'padding padding padding')");
  DatabaseFolder::Run("made", "drop table t");
  // Closed before the size is taken, so the measurement and the shrink both start from a file this
  // component no longer holds open.
  made.Close();
  const auto before = std::filesystem::file_size(PathOf("made.ldb"));
  made.ShrinkFile();
  // An equal size passes too: the check demands that the file does not grow, not that it gets
  // smaller.
  EXPECT_LE(std::filesystem::file_size(PathOf("made.ldb")), before);
  EXPECT_FALSE(made.Exclusive());
  made.Open();
  EXPECT_EQ(made.PageSize(), 8192);  // what the file fixes comes back
  // Deleting is refused while connected and leaves the component open, hence the Close before the
  // second attempt.
  EXPECT_EQ(MessageOf([&] { made.DeleteDatabase(); }), "Cannot perform this operation on an open database");
  made.Close();
  made.DeleteDatabase();
  EXPECT_FALSE(std::filesystem::exists(PathOf("made.ldb")));

  TLDBDatabase nameless;
  EXPECT_EQ(MessageOf([&] { nameless.Open(); }), "Database name missing");
  EXPECT_EQ(MessageOf([&] { nameless.CreateDatabase(); }), "Database name missing");
}

// An empty name and "DEFAULT" both lead to the default session. For an unknown name FindSession
// returns null while GetSession raises.
TEST(Sessions, NamesAndTheDefaultSession) {
  TLDBSessionList& sessions = Sessions();
  EXPECT_EQ(&sessions.GetSession(""), &sessions.DefaultSession());
  EXPECT_EQ(&sessions.GetSession("DEFAULT"), &sessions.DefaultSession());
  EXPECT_EQ(sessions.FindSession("nobody"), nullptr);
  EXPECT_EQ(EngineCodeOf([&] { sessions.GetSession("nobody"); }), EngineError::InvalidSessionName);
  TLDBSession own;
  own.SetSessionName("Branch");
  // Names are compared without regard to case: "branch" finds "Branch", and "BRANCH" counts as a
  // duplicate below.
  EXPECT_EQ(sessions.FindSession("branch"), &own);
  TLDBSession twin;
  EXPECT_EQ(MessageOf([&] { twin.SetSessionName("BRANCH"); }), "Duplicate session name 'BRANCH'");
  // The refused rename left this session without a name, so it cannot be activated.
  EXPECT_EQ(MessageOf([&] { twin.SetActive(true); }), "Session name missing");
  own.SetActive(true);
  EXPECT_EQ(MessageOf([&] { own.SetSessionName("x"); }), "Cannot perform this operation on an active session");
}

TEST(Sessions, AnAliasWithoutAComponentGetsATemporaryDatabaseThatTheSessionKeeps) {
  TLDBQuery query;
  query.SetDatabaseName("memory");
  EXPECT_TRUE(query.InMemory());
  query.SQL().Add("create table memory session_probe (a integer); insert into memory session_probe values (1)");
  query.ExecSQL();
  TLDBSession& session = Sessions().DefaultSession();
  TLDBDatabase* temporary = session.FindDatabase("MEMORY");
  ASSERT_NE(temporary, nullptr);
  EXPECT_TRUE(temporary->Temporary());
  EXPECT_TRUE(temporary->Connected());  // kept while KeepConnections is on
  // The temporary database stays connected in the default session after this test, so the probe
  // table is dropped here rather than left in memory.
  query.SQL().Clear();
  query.SQL().Add("drop table memory session_probe");
  query.ExecSQL();

  TLDBQuery unknown;
  unknown.SetDatabaseName("no_such_alias");
  unknown.SQL().Add(" select * from provider ");
  EXPECT_THROW(unknown.Open(), std::exception);
  EXPECT_EQ(session.FindDatabase("no_such_alias"), nullptr);  // a failed open leaves nothing behind
  TLDBQuery blank;
  EXPECT_EQ(MessageOf([&] { blank.Open(); }), "DatabaseName property is blank");
}

// Contrasts two kinds of database in one session: a temporary one, which is freed, and a
// component, which is merely closed.
TEST_F(Database, ASessionThatDropsConnectionsFreesItsTemporaryDatabaseAndClosesTheOthers) {
  TLDBSession branch;
  branch.SetSessionName("Branch_Keep");
  branch.SetKeepConnections(false);
  TLDBQuery memory;
  memory.SetSessionName("Branch_Keep");
  memory.SetDatabaseName("MEMORY");
  memory.SQL().Add("drop table memory keep_probe");
  memory.ExecSQL();
  EXPECT_EQ(branch.FindDatabase("MEMORY"), nullptr);  // gone with its last use

  database.SetPassword("mowt7283");
  // The component and the query must both move to the branch session, because the alias is looked
  // up within the session the query names.
  database.SetSessionName("Branch_Keep");
  EXPECT_EQ(branch.FindDatabase("control"), &database);
  query.SetSessionName("Branch_Keep");
  query.Open();
  // Opening the query activated the session; the test never did so itself.
  EXPECT_TRUE(branch.Active());
  // Add appends to the text, so the old statement has to be cleared first.
  memory.SQL().Clear();
  memory.SQL().Add("create table memory keep_probe (a integer)");
  memory.Prepare();  // holds a temporary database of the session
  ASSERT_NE(branch.FindDatabase("MEMORY"), nullptr);
  branch.SetActive(false);
  EXPECT_FALSE(query.Active());
  EXPECT_FALSE(database.Connected());
  EXPECT_EQ(branch.FindDatabase("control"), &database);  // closed but kept
  EXPECT_EQ(branch.FindDatabase("MEMORY"), nullptr);
  // The prepared statement cannot outlive the temporary database it was prepared on.
  EXPECT_FALSE(memory.Prepared());
}

}  // namespace
}  // namespace ldb::components_test
