// A database file that another program holds: a program that opens it single-user gets it
// read-only, and what it may not do there it is told in plain words.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "support/database_folder.h"
#include "tests/support/child_end.h"

namespace ldb::components_test {
namespace {

class AnotherProgram : public DatabaseFolder {
 protected:
  AnotherProgram() : file(PathOf("data_velto.ldb")) {
    CreateFile("setup", file, "", "create table t (id integer); insert into t values (1)");
  }

  // Runs `whileHeld` while a child process holds the file open single-user.
  void WhileHeldByAnotherProgram(const std::function<void()>& whileHeld) {
    // One pipe for each direction: the child reports on `opened` that it has the file, and the
    // parent tells it on `done` to let go.
    int opened[2];
    int done[2];
    ASSERT_EQ(::pipe(opened), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
      try {
        TLDBDatabase held;
        Describe(held, "held", file, "");
        held.Open();
        // Sent only after Open has returned, so the parent cannot go on before the file is held;
        // the read that follows keeps it held until the parent answers.
        char signal = 'o';
        (void)::write(opened[1], &signal, 1);
        (void)::read(done[0], &signal, 1);
        held.Close();
      } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
      }
      // The child must end here, or it would return into the test body and run it a second time.
      testsupport::EndChild(0);
    }
    ::close(opened[1]);
    char signal = 0;
    // The parent has closed its own write end, so a child that fails to open the file and ends
    // gives 0 bytes here, a failed assertion instead of an endless wait.
    ASSERT_EQ(::read(opened[0], &signal, 1), 1);
    whileHeld();
    (void)::write(done[1], &signal, 1);
    int status = 0;
    ::waitpid(holder, &status, 0);
    for (const int end : {opened[0], done[0], done[1]}) ::close(end);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the program holding the file";
  }

  const std::string file;
};

TEST_F(AnotherProgram, AnInsertIntoTheFileItHoldsSaysTheFileIsReadOnlyBecauseOfIt) {
  WhileHeldByAnotherProgram([&] {
    TLDBDatabase database;
    Describe(database, "d_mobile", file, "");
    database.Open();
    EXPECT_TRUE(database.ReadOnly());
    for (const std::string statement : {"insert into t values (2)", "update t set id = 3", "delete from t"}) {
      SCOPED_TRACE(statement);
      const std::string message = MessageOf([&] { Run("d_mobile", statement); });
      EXPECT_NE(message.find("is open read-only because another program is using it"), std::string::npos)
          << message;
    }
    TLDBQuery query;
    query.SetDatabaseName("d_mobile");
    query.SQL().Add("select * from t");
    // Reading still works, and the single row from the fixture's setup shows that none of the
    // three refused statements changed the table.
    query.Open();
    EXPECT_EQ(query.RecordCount(), 1);
  });
}

}  // namespace
}  // namespace ldb::components_test
