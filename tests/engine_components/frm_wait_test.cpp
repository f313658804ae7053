// The engine's wait dialog: shown only for work that outlasts half a second
// and is not past half way by then, holding the other windows while shown,
// and passing Abort to the work's next progress report.

#include "dbengine/components/frm_wait.h"

#include <gtest/gtest.h>

#include "platform/vcl/driver.h"

namespace ldb {
namespace {

class OtherWindow : public vcl::TForm {
 public:
  using vcl::TForm::TForm;
};

class WaitDialogTest : public ::testing::Test {
 protected:
  WaitDialogTest() {
    InstallWaitDialog(driver.App());
    driver.App().RegisterForm<OtherWindow>("OtherWindow");
    other = &driver.Open<OtherWindow>();
    wait = &WaitDialog();
  }

  // Starts a piece of work as the engine does: the bar at 0, then the message.
  void Start() {
    wait->pb->SetPosition(0);
    wait->StartWait("Copy Table...");
  }

  vcl::TestDriver driver;
  OtherWindow* other = nullptr;
  TfrmWait* wait = nullptr;
};

TEST_F(WaitDialogTest, IsBuiltAsTheEngineShowsIt) {
  EXPECT_EQ(wait->Caption(), "Please Wait...");
  EXPECT_EQ(wait->lMessage->Caption(), "Wait...");
  EXPECT_EQ(wait->btnCancel->Caption(), "Abort");
  EXPECT_EQ(wait->pb->Max(), 100);
  EXPECT_EQ(&WaitDialog(), wait) << "one dialog for the whole run";
  EXPECT_FALSE(wait->Visible());
}

TEST_F(WaitDialogTest, AppearsAfterHalfASecondAndHoldsTheOtherWindowsUntilTheWorkStops) {
  Start();
  EXPECT_EQ(wait->lMessage->Caption(), "Copy Table...");
  driver.AdvanceTimers(499);
  EXPECT_FALSE(wait->Visible());
  driver.AdvanceTimers(1);
  EXPECT_TRUE(wait->Visible());
  EXPECT_FALSE(other->Enabled());

  EXPECT_TRUE(wait->Progress(30));
  EXPECT_EQ(wait->pb->Position(), 30);
  wait->StopWait();
  EXPECT_FALSE(wait->Visible());
  EXPECT_TRUE(other->Enabled());
  EXPECT_EQ(driver.App().ActiveForm(), other);
}

TEST_F(WaitDialogTest, WorkThatEndsOrIsPastHalfWayWithinHalfASecondShowsNothing) {
  Start();
  wait->StopWait();
  driver.AdvanceTimers(1000);
  EXPECT_FALSE(wait->Visible());

  Start();
  EXPECT_TRUE(wait->Progress(60));
  driver.AdvanceTimers(500);
  EXPECT_FALSE(wait->Visible());
  EXPECT_TRUE(other->Enabled());
  wait->StopWait();
}

TEST_F(WaitDialogTest, AbortStopsTheWorkAtItsNextProgressReport) {
  Start();
  driver.AdvanceTimers(500);
  ASSERT_TRUE(wait->Visible());
  driver.Click(*wait->btnCancel);
  EXPECT_TRUE(wait->Aborted());
  EXPECT_FALSE(wait->Progress(40));
  wait->StopWait();

  Start();
  EXPECT_FALSE(wait->Aborted()) << "a new piece of work starts afresh";
  EXPECT_TRUE(wait->Progress(10));
  wait->StopWait();
}

}  // namespace
}  // namespace ldb
