// The system ends the program (SIGTERM, SIGHUP, SIGINT) while a rent voucher
// of one line is open on the desktop: the program ends by itself without
// asking anyone, and the voucher's line is gone from v_rent, as if the
// clerk had never written it.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

#include "gui/front_end.h"
#include "tests/rental/rent_window_fixture.h"

namespace rental_test {
namespace {

class EndSignalTest : public RentWindowTest {
 protected:
  // In the child: the real windows (Qt's offscreen screen), a voucher of one
  // line written as at the counter, the number of its lines sent to the
  // parent, then the event loop until the program is ended. The exit code
  // says whether the application ended as terminated.
  int RunVoucherUntilEnded(int ready) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "veltorent";
    char* argv[] = {name, nullptr};
    QApplication qt(argc, argv);
    const std::shared_ptr<vcl::DialogHandler> scripted = vcl::GetDialogHandler();
    gui::FrontEnd frontEnd(driver.App());
    // The boxes of the voucher are answered from the script; the ones after
    // it would be the desktop's.
    const std::shared_ptr<vcl::DialogHandler> desktop = vcl::SetDialogHandler(scripted);
    driver.AnswerInput("000001");
    TRent_New& window = OpenWindow();
    LoadCustomer(window);
    ChoosePeriod(window, 1, 0, 1);
    ChooseItem(window, kTent, "L1");
    vcl::SetDialogHandler(desktop);
    const char lines = static_cast<char>(Lines().size());
    if (write(ready, &lines, 1) != 1) return 2;
    close(ready);
    driver.App().Run();
    return driver.App().Terminated() ? 0 : 1;
  }

  // Waits up to 30 s for the child to end; a child still running then is killed.
  static int WaitForEnd(pid_t child) {
    for (int waited = 0; waited < 300; ++waited) {
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child) return status;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ADD_FAILURE() << "the program did not end";
    return status;
  }
};

TEST_P(EndSignalTest, TheSystemsEndUndoesTheOpenVoucherAndEndsTheProgram) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    Exec("delete from v_rent");
    int pipe[2];
    ASSERT_EQ(pipe2(pipe, O_CLOEXEC), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipe[0]);
      _exit(RunVoucherUntilEnded(pipe[1]));
    }
    close(pipe[1]);
    char lines = 0;
    const ssize_t got = read(pipe[0], &lines, 1);
    close(pipe[0]);
    if (got != 1) {
      WaitForEnd(child);
      FAIL() << "the child wrote no voucher";
    }
    ASSERT_EQ(lines, 1);
    ASSERT_EQ(Lines().size(), 1u);  // out on rent while the voucher is open

    kill(child, signal);
    const int status = WaitForEnd(child);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(Lines().empty());
  }
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(EndSignalTest);

}  // namespace
}  // namespace rental_test
