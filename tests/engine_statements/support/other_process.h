#pragma once
// A second process on a shared database file, for the tests of what this process sees and
// writes after the other one committed between two of its statements.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "dbengine/sql/processor/sql_context.h"
#include "dbengine/sql/processor/sql_processor.h"
#include "dbengine/sql/session/local_session.h"
#include "dbengine/storage/file/page_write_observer.h"
#include "tests/support/child_end.h"

namespace ldb::statements_test {

// A child process that runs the statements it is given, each on a session of its own on the
// shared file, and says whether each ran. It is started before this process opens anything,
// so that it holds nothing of this process's open files.
class OtherProcess {
public:
  OtherProcess() {
    if (::pipe(commands_) != 0 || ::pipe(answers_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) testsupport::EndChild(Serve());
  }
  ~OtherProcess() {
    ::close(commands_[1]);  // the child ends at the end of its input
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    ::close(commands_[0]);
    ::close(answers_[0]);
    ::close(answers_[1]);
  }
  OtherProcess(const OtherProcess&) = delete;
  OtherProcess& operator=(const OtherProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  // Runs the statement on `fileName` in the child and waits for it to end.
  bool Run(const std::string& fileName, const std::string& sql) {
    if (!Send(kRun) || !Send(fileName) || !Send(sql)) return false;
    char ran = 0;
    return ::read(answers_[0], &ran, 1) == 1 && ran == '1';
  }
  // Runs the statement on `fileName` in the child and kills the child as its commit has
  // written the first page of its batch to the file; the child serves nothing afterwards.
  bool KillWhileCommitting(const std::string& fileName, const std::string& sql) {
    if (!Send(kDieWriting) || !Send(fileName) || !Send(sql)) return false;
    char writing = 0;
    if (::read(answers_[0], &writing, 1) != 1 || writing != 'w') return false;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return true;
  }

private:
  bool Send(const std::string& text) {
    const auto length = static_cast<std::uint32_t>(text.size());
    return ::write(commands_[1], &length, sizeof length) == sizeof length &&
           ::write(commands_[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }
  bool Receive(std::string& text) {
    std::uint32_t length = 0;
    if (::read(commands_[0], &length, sizeof length) != sizeof length) return false;
    text.resize(length);
    for (std::size_t done = 0; done < length;) {
      const ssize_t got = ::read(commands_[0], text.data() + done, length - done);
      if (got <= 0) return false;
      done += static_cast<std::size_t>(got);
    }
    return true;
  }
  int Serve() {
    ::close(commands_[1]);
    std::string mode;
    std::string fileName;
    std::string sql;
    while (Receive(mode) && Receive(fileName) && Receive(sql)) {
      if (mode == kDieWriting)
        SetPageWriteObserver([this](std::int32_t pageNo) {
          if (pageNo < 0) return;
          const char writing = 'w';
          if (::write(answers_[1], &writing, 1) == 1)
            for (;;) ::pause();
        });
      bool ran = false;
      try {
        TLDBLocalSession session;
        session.DatabaseName = "other_process";
        session.DatabaseFileName = fileName;
        session.MultiUser = true;
        session.SetConnected(true);
        {
          TLDBSQLContext context{session};
          TLDBSQLProcessor processor{context};
          processor.SetSQLText(sql);
          processor.ExecSQL();
          ran = processor.RowsAffected == 1;
        }
        session.SetConnected(false);
      } catch (...) {
      }
      const char answer = ran ? '1' : '0';
      if (::write(answers_[1], &answer, 1) != 1) return 1;
    }
    return 0;
  }

  static constexpr const char* kRun = "run";
  static constexpr const char* kDieWriting = "die writing";

  int commands_[2] = {-1, -1};
  int answers_[2] = {-1, -1};
  pid_t pid_ = -1;
};

// The request with every `{t}` replaced by `table`.
inline std::string WithTable(std::string sql, const std::string& table) {
  for (std::size_t at = sql.find("{t}"); at != std::string::npos; at = sql.find("{t}", at + table.size()))
    sql.replace(at, 3, table);
  return sql;
}

}  // namespace ldb::statements_test
