// Timers run on a clock the test moves.

#include <stdexcept>

#include <gtest/gtest.h>

#include "example_forms.h"
#include "platform/vcl/driver.h"
#include "platform/vcl/timer.h"

namespace vcl::example {
namespace {

// Timer1 runs from set-up with a 500 ms interval and counts into `ticks`. Some tests replace its
// handler.
class TimerTest : public ::testing::Test {
 protected:
  TimerTest() {
    RegisterExampleForms();
    form = &driver.Open<TLogin>();
    Timer1 = form->Create<TTimer>("Timer1");
    Timer1->SetInterval(500);
    Timer1->OnTimer = [this] { ++ticks; };
  }

  TestDriver driver;
  TLogin* form = nullptr;
  TTimer* Timer1 = nullptr;
  int ticks = 0;
};

TEST_F(TimerTest, TicksOncePerIntervalThatPasses) {
  driver.AdvanceTimers(499);
  EXPECT_EQ(ticks, 0);
  driver.AdvanceTimers(1);
  EXPECT_EQ(ticks, 1);
  // The clock now stands at 1700, past the ticks at 1000 and 1500, which makes three in all.
  driver.AdvanceTimers(1200);
  EXPECT_EQ(ticks, 3);
}

TEST_F(TimerTest, AHandlerThatStopsItsTimerGetsNoMoreTicks) {
  // After a line is saved: hide the notice, clear the entry, stop the timer.
  Timer1->OnTimer = [this] {
    ++ticks;
    form->Label1->SetVisible(false);
    Timer1->SetEnabled(false);
  };
  // Ten intervals pass in one call, but the handler disables the timer at the first.
  driver.AdvanceTimers(5000);
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(form->Label1->Visible());
}

TEST_F(TimerTest, EnablingAgainStartsTheIntervalAfresh) {
  driver.AdvanceTimers(400);
  Timer1->SetEnabled(false);
  // Neither the 400 before the stop nor the 400 while disabled counts towards the next tick, so a
  // full 500 is needed after enabling.
  driver.AdvanceTimers(400);
  Timer1->SetEnabled(true);
  driver.AdvanceTimers(499);
  EXPECT_EQ(ticks, 0);
  driver.AdvanceTimers(1);
  EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, TimersFireInTimeOrder) {
  std::vector<std::string> order;
  auto* fast = form->Create<TTimer>("Timer2");
  fast->SetInterval(300);
  fast->OnTimer = [&] { order.push_back("300"); };
  Timer1->OnTimer = [&] { order.push_back("500"); };
  driver.AdvanceTimers(1000);
  // Due times are 300, 500, 600, 900 and 1000, interleaved across both timers within a single
  // advance.
  EXPECT_EQ(order, (std::vector<std::string>{"300", "500", "300", "300", "500"}));
}

TEST_F(TimerTest, AnErrorInOnTimerIsShownAndTheTimerGoesOn) {
  Timer1->OnTimer = [this] {
    ++ticks;
    throw std::runtime_error("Serial port COM9 not found");
  };
  driver.AdvanceTimers(1000);
  // Ticks at 500 and 1000 both throw; each error becomes a dialog and the clock moves on.
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(driver.DialogTexts().size(), 2u);
}

TEST_F(TimerTest, AFreedTimerNeverFires) {
  // Timer1 dangles from here on and must not be used.
  form->DestroyComponent(*Timer1);
  driver.AdvanceTimers(1000);
  EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace vcl::example
