// Timers tick on Qt's timers while enabled, through the user-input path.

#include <QTest>

#include "gui/timer_driver.h"
#include "screen_fixture.h"

namespace gui::testing {
namespace {

using sample::TEntry;

class TimerTest : public ScreenTest {
 protected:
  TimerDriver timers;
};

TEST_F(TimerTest, AnEnabledTimerTicksAndADisabledOneRests) {
  TEntry& entry = driver.Open<TEntry>();
  const QTimer* qtTimer = timers.TimerOf(*entry.Timer1);
  ASSERT_NE(qtTimer, nullptr);
  EXPECT_FALSE(qtTimer->isActive());
  entry.Timer1->SetEnabled(true);
  EXPECT_TRUE(qtTimer->isActive());
  EXPECT_EQ(qtTimer->interval(), 5);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !entry.log.empty(); }, 2000));
  EXPECT_EQ(entry.log, std::vector<std::string>{"Timer1Timer"});  // the handler stops it
  EXPECT_FALSE(qtTimer->isActive());
}

}  // namespace
}  // namespace gui::testing
