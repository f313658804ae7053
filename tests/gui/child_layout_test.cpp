// Controls that place widgets of their own inside them (the items of a radio
// group, the buttons of a navigator): every such widget gets a place of its
// own inside the control, whatever the control's size and font.

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <string>
#include <vector>

#include "screen_fixture.h"

namespace gui::testing {
namespace {

using sample::TEntry;

// Opens a form for each test and offers the two steps the tests share: collecting the rectangles
// of a control's buttons, and checking that they lie apart inside an area. The area starts at 0,0
// because the rectangles are relative to the parent widget.
class ChildLayoutTest : public ScreenTest {
 protected:
  ChildLayoutTest() : entry(driver.Open<TEntry>()) {}

  template <class Button>
  std::vector<QRect> PlacesOf(const vcl::TControl& control) {
    // Pending layout work has to finish first, or the rectangles would still be those from before
    // the last change.
    Settle();
    std::vector<QRect> places;
    for (const Button* button : WidgetOf<QWidget>(control)->findChildren<Button*>()) {
      // isHidden is true only for a widget hidden itself, so a button counts even while its parent
      // is not shown.
      if (!button->isHidden()) places.push_back(button->geometry());
    }
    return places;
  }

  // Every place is inside `area` (a widget's own rectangle), at least
  // `minHeight` tall, and shares no pixel with another.
  static void ExpectSeparatePlaces(const std::vector<QRect>& places, const QRect& area, int minHeight = 1) {
    for (std::size_t i = 0; i < places.size(); ++i) {
      SCOPED_TRACE("item " + std::to_string(i));
      // Needed besides the overlap check, since a null rectangle intersects nothing and would pass
      // it. An empty list passes everything, so the number of places has to be checked apart.
      EXPECT_FALSE(places[i].isEmpty());
      EXPECT_GE(places[i].height(), minHeight);
      EXPECT_TRUE(area.contains(places[i])) << places[i].top() << " " << places[i].bottom();
      for (std::size_t j = i + 1; j < places.size(); ++j) {
        EXPECT_FALSE(places[i].intersects(places[j])) << "overlaps item " << j;
      }
    }
  }

  // An item needs at least the height of its round mark to show it whole.
  static int RadioMarkHeight() { return QApplication::style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight); }

  TEntry& entry;
};

struct RadioLayoutCase {
  const char* what;
  int width;
  int height;
  int columns;
  std::vector<std::string> items;
  // Items divided by columns, rounded up: 5 items in 2 columns need 3 rows.
  int rows;  // item rows expected
};

TEST_F(ChildLayoutTest, RadioItemsSpreadOverTheGroupBelowItsCaption) {
  const RadioLayoutCase cases[] = {
      {"two rows in a tight group", 240, 60, 1, {"1 ADMIN ผู้ดูแลระบบ ", "2 USER อื่น ๆ ทั่วไป"}, 2},
      {"one row of two", 272, 40, 2, {"รหัส", "ชื่อ"}, 1},
      {"three columns", 300, 40, 3, {"เ&ช่า", "&คืน", "คืนแล้&ว"}, 1},
      {"columns filled in turn", 200, 100, 2, {"1", "2", "3", "4", "5"}, 3},
      {"four rows", 180, 105, 1, {"ก", "ข", "ค", "ง"}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* group = entry.Create<vcl::TRadioGroup>(&entry, "RadioGroupUnderTest");
    group->SetBounds(10, 300, c.width, c.height);
    group->SetCaption(" ประเภท USER ");
    group->SetColumns(c.columns);
    group->Items().Assign(c.items);

    const std::vector<QRect> places = PlacesOf<QRadioButton>(*group);
    ASSERT_EQ(places.size(), c.items.size());
    ExpectSeparatePlaces(places, QRect(0, 0, c.width, c.height), RadioMarkHeight());
    // Taken from the widget's current font, so the limit below the caption holds for whatever font
    // the style supplies.
    const int captionHeight = WidgetOf<QGroupBox>(*group)->fontMetrics().height();
    std::vector<int> tops;
    for (const QRect& place : places) {
      EXPECT_GE(place.top(), captionHeight);
      // Collects each distinct top once. Items meant to share a row but placed a pixel apart would
      // add a row and fail the count.
      if (std::find(tops.begin(), tops.end(), place.top()) == tops.end()) tops.push_back(place.top());
    }
    EXPECT_EQ(static_cast<int>(tops.size()), c.rows);
    // Even spread: the rows follow one another at one step.
    for (std::size_t row = 2; row < tops.size(); ++row) {
      EXPECT_EQ(tops[row] - tops[row - 1], tops[1] - tops[0]);
    }
    // The next case creates a group under the same name, so this one has to be gone first.
    entry.DestroyComponent(*group);
    Settle();
  }
}

TEST_F(ChildLayoutTest, RadioItemsFollowTheGroupsSizeAndFont) {
  auto* group = entry.Create<vcl::TRadioGroup>(&entry, "RadioGroupUnderTest");
  group->SetBounds(10, 300, 240, 60);
  group->Items().Assign({"1 ADMIN ผู้ดูแลระบบ ", "2 USER อื่น ๆ ทั่วไป"});
  group->SetHeight(90);
  ExpectSeparatePlaces(PlacesOf<QRadioButton>(*group), QRect(0, 0, 240, 90));
  // The group was 60 high before, so a lower edge beyond 60 shows that the items moved with the
  // new height.
  EXPECT_GT(PlacesOf<QRadioButton>(*group)[1].bottom(), 60);

  vcl::TFont font = group->Font();
  font.size = 14;
  group->SetFont(font);
  ExpectSeparatePlaces(PlacesOf<QRadioButton>(*group), QRect(0, 0, 240, 90), RadioMarkHeight());
  EXPECT_GE(PlacesOf<QRadioButton>(*group)[0].top(), WidgetOf<QGroupBox>(*group)->fontMetrics().height());
  group->SetWidth(120);
  group->SetColumns(2);
  const std::vector<QRect> places = PlacesOf<QRadioButton>(*group);
  ExpectSeparatePlaces(places, QRect(0, 0, 120, 90));
  ASSERT_EQ(places.size(), 2u);
  // Two items in two columns form a single row, so their tops must agree even at half the former
  // width.
  EXPECT_EQ(places[0].top(), places[1].top());
}

TEST_F(ChildLayoutTest, NavigatorButtonsShareItsWidth) {
  struct Size {
    int width;
    int height;
  };
  // At width 60 the ten buttons have 6 pixels each on average, so they must shrink to fit and
  // neither overlap nor run past the edge.
  for (const Size size : {Size{240, 25}, Size{100, 20}, Size{60, 18}}) {
    SCOPED_TRACE(size.width);
    entry.DBNavigator1->SetBounds(0, 410, size.width, size.height);
    const std::vector<QRect> places = PlacesOf<QToolButton>(*entry.DBNavigator1);
    ASSERT_EQ(places.size(), 10u);
    ExpectSeparatePlaces(places, QRect(0, 0, size.width, size.height));
  }
}

}  // namespace
}  // namespace gui::testing
