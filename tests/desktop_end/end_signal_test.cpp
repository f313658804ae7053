// The system ends the program (SIGTERM, SIGHUP, SIGINT) while a document of
// one line is being written on the desktop - a rent voucher, a quotation or a
// booking: the program ends by itself without asking anyone, and the
// document's line is gone from its table, as if the clerk had never written
// it. A finished document of the same table stays.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "gui/front_end.h"
#include "rental/booking.h"
#include "rental/tmp_rent.h"
#include "tests/rental/offer_window_fixture.h"

namespace rental_test {
namespace {

class EndSignalTest : public OfferWindowTest {
 protected:
  // A window that writes documents, and how the clerk writes one line in it.
  struct Writer {
    const char* window;
    const char* table;
    std::function<void()> writeOneLine;
  };

  void RentOneTent() {
    driver.AnswerInput("000001");
    TRent_New& window = OpenWindow();
    RentWindowTest::LoadCustomer(window);
    RentWindowTest::ChoosePeriod(window, 1, 0, 1);
    RentWindowTest::ChooseItem(window, kTent, "L1");
  }

  template <class Window>
  void OfferOneTent() {
    Window& window = Open<Window>();
    OfferWindowTest::LoadCustomer(window);
    OfferWindowTest::ChoosePeriod(window, 1, "10/01/2567", "11/01/2567");
    driver.AnswerInput("000001");
    OfferWindowTest::ChooseItem(window, kTent, "L1");
  }

  // In the child: the real windows (Qt's offscreen screen), a document of one
  // line written as at the counter, the number of the table's lines sent to
  // the parent, then the event loop until the program is ended. The exit
  // code says whether the application ended as terminated.
  int RunDocumentUntilEnded(const Writer& writer, int ready) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "veltorent";
    char* argv[] = {name, nullptr};
    QApplication qt(argc, argv);
    const std::shared_ptr<vcl::DialogHandler> scripted = vcl::GetDialogHandler();
    gui::FrontEnd frontEnd(driver.App());
    // The boxes of the document are answered from the script; the ones after
    // it would be the desktop's.
    const std::shared_ptr<vcl::DialogHandler> desktop = vcl::SetDialogHandler(scripted);
    writer.writeOneLine();
    vcl::SetDialogHandler(desktop);
    const char lines = static_cast<char>(Lines(writer.table).size());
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

TEST_P(EndSignalTest, TheSystemsEndUndoesTheDocumentBeingWrittenAndEndsTheProgram) {
  const Writer writers[] = {
      {"rent voucher", "v_rent", [this] { RentOneTent(); }},
      {"quotation", "tmp_rent", [this] { OfferOneTent<TTmp_Rent>(); }},
      {"booking", "tmp_book", [this] { OfferOneTent<TBooking>(); }},
  };
  for (const Writer& writer : writers) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
      SCOPED_TRACE(std::string(writer.window) + ", " + strsignal(signal));
      const std::string table = writer.table;
      Exec("delete from " + table);
      // A document finished earlier, of another customer and series.
      Exec("insert into " + table +
           " (v_bill, v_code, attrib, m_code, qty, stk_post, f_end, f_ok) "
           "values ('KEPT0000001', 'P-CHAIR', 'C1', 'C002', 1, 1, '1', '1')");
      int pipe[2];
      ASSERT_EQ(pipe2(pipe, O_CLOEXEC), 0);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        close(pipe[0]);
        _exit(RunDocumentUntilEnded(writer, pipe[1]));
      }
      close(pipe[1]);
      char lines = 0;
      const ssize_t got = read(pipe[0], &lines, 1);
      close(pipe[0]);
      if (got != 1) {
        WaitForEnd(child);
        FAIL() << "the child wrote no document";
      }
      ASSERT_EQ(lines, 2);
      ASSERT_EQ(Lines(table).size(), 2u);  // stored while the document is open

      kill(child, signal);
      const int status = WaitForEnd(child);
      EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
      EXPECT_EQ(WEXITSTATUS(status), 0);
      const std::vector<rental::RentalLine> left = Lines(table);
      ASSERT_EQ(left.size(), 1u);
      EXPECT_EQ(left[0].V_BILL, "KEPT0000001");
    }
  }
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(EndSignalTest);

}  // namespace
}  // namespace rental_test
