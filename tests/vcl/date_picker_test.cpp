// A date box shows and takes its date with the year of the Buddhist era; the
// value it holds stays a date.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/vcl/dates.h"
#include "platform/vcl/driver.h"
#include "platform/vcl/form.h"

namespace vcl {
namespace {

// The Buddhist year is the Gregorian year plus 543, so 2569 is 2026. Leap days follow the
// Gregorian year: 29/02/2567 falls in 2024 and exists, 29/02/2568 falls in 2025 and does not.
TEST(BuddhistDateTextTest, ReadsOnlyWholeDatesOfTheBuddhistEra) {
  struct Case {
    const char* text;
    bool isDate;
    int year, month, day;  // Gregorian, when a date
  };
  const Case cases[] = {
      {"01/12/2569", true, 2026, 12, 1},  {"29/02/2567", true, 2024, 2, 29}, {"31/12/2543", true, 2000, 12, 31},
      {"29/02/2568", false, 0, 0, 0},     {"31/02/2569", false, 0, 0, 0},    {"00/01/2569", false, 0, 0, 0},
      {"01/13/2569", false, 0, 0, 0},     {"1/12/2569", false, 0, 0, 0},     {"01/12/69", false, 0, 0, 0},
      {"01-12-2569", false, 0, 0, 0},     {"ab/12/2569", false, 0, 0, 0},    {"", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<TDateTime> date = ReadBuddhistDateText(c.text);
    // Ends the test on a mismatch, so the optional is not read below when it is empty.
    ASSERT_EQ(date.has_value(), c.isDate);
    if (!c.isDate) continue;
    EXPECT_EQ(*date, data::EncodeDate(c.year, c.month, c.day));
    // Writing the date back must give the very text that was read, leading zeros included.
    EXPECT_EQ(BuddhistDateText(*date), c.text);
  }
}

class TPickerWindow : public TForm {
 public:
  explicit TPickerWindow(TComponent* owner) : TForm(owner) {
    DateTimePicker1 = Create<TDateTimePicker>(this, "DateTimePicker1");
    DateTimePicker1->SetDate(data::EncodeDate(2026, 12, 1));
    // Records the text shown at each OnCloseUp, which lets the test count accepted dates.
    DateTimePicker1->OnCloseUp = [this] { picks.push_back(DateTimePicker1->Text()); };
  }
  TDateTimePicker* DateTimePicker1;
  std::vector<std::string> picks;
};

TEST(DatePickerTest, ShowsTheBuddhistEraYearAndTakesATypedDateOnlyWhenItIsADate) {
  TestDriver driver;
  driver.App().RegisterForm<TPickerWindow>("TPickerWindow");
  TPickerWindow& window = driver.Open<TPickerWindow>();
  TDateTimePicker& picker = *window.DateTimePicker1;
  EXPECT_EQ(picker.Text(), "01/12/2569");

  driver.TypeDate(picker, "15/03/2567");
  EXPECT_EQ(picker.Date(), data::EncodeDate(2024, 3, 15));
  EXPECT_EQ(picker.Text(), "15/03/2567");

  // An impossible day, a two-digit year and a trailing letter: each must leave the date set before
  // it.
  for (const char* notADate : {"31/02/2569", "15/03/67", "15/03/2024x"}) {
    SCOPED_TRACE(notADate);
    driver.TypeDate(picker, notADate);
    EXPECT_EQ(picker.Date(), data::EncodeDate(2024, 3, 15));
  }
  // One entry after four typed texts: the three refused ones did not fire OnCloseUp.
  EXPECT_EQ(window.picks, std::vector<std::string>{"15/03/2567"});

  // The driver is given a Gregorian date; only the shown text carries 2569.
  driver.PickDate(picker, data::EncodeDate(2026, 12, 12));
  EXPECT_EQ(picker.Text(), "12/12/2569");
}

}  // namespace
}  // namespace vcl
