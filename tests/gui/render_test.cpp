// Rendering a form: each control gets the widget of its kind, placed and
// filled from its properties, and the widgets follow later changes.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <functional>

#include "gui/graphic_views.h"
#include "screen_fixture.h"

namespace gui::testing {
namespace {

using sample::TEntry;

// Opens one TEntry for each test through the driver inherited from ScreenTest. The base is
// constructed first, so the driver exists when the reference is bound, and entry can never be
// rebound to another form.
class RenderTest : public ScreenTest {
 protected:
  RenderTest() : entry(driver.Open<TEntry>()) {}
  TEntry& entry;
};

// Pairs a component name, looked up at run time with FindComponent, with the exact Qt class name
// expected for it.
struct WidgetKindCase {
  const char* control;
  const char* widgetClass;
};

TEST_F(RenderTest, EachControlGetsTheWidgetOfItsKind) {
  const WidgetKindCase cases[] = {
      {"Edit1", "QLineEdit"},       {"Label1", "QLabel"},         {"Button1", "QPushButton"},
      {"CheckBox1", "QCheckBox"},   {"ComboBox1", "QComboBox"},   {"Memo1", "QPlainTextEdit"},
      {"DBGrid1", "QTableView"},    {"RadioGroup1", "QGroupBox"}, {"DateTimePicker1", "QDateEdit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    vcl::TComponent* control = entry.FindComponent(c.control);
    ASSERT_NE(control, nullptr);
    const QWidget* widget = WidgetOf<QWidget>(*control);
    ASSERT_NE(widget, nullptr);
    // className gives the most derived class that has its own meta-object, so a renderer subclass
    // declared with Q_OBJECT would fail here even though a cast to the listed class would succeed.
    EXPECT_STREQ(widget->metaObject()->className(), c.widgetClass);
  }
}

TEST_F(RenderTest, WidgetsTakeTheControlsProperties) {
  // The caption is set with an ampersand in the middle, and the label must show it without one.
  // The button below keeps its ampersand, which Qt reads as the mnemonic marker.
  EXPECT_EQ(WidgetOf<QLabel>(*entry.Label1)->text(), QStringLiteral("รหัสสินค้า"));
  // Qt geometry is relative to the parent widget, so these are the very bounds given to Edit1
  // inside Panel1, not a position in the window.
  EXPECT_EQ(WidgetOf<QWidget>(*entry.Edit1)->geometry(), QRect(96, 4, 121, 21));
  EXPECT_EQ(WidgetOf<QWidget>(*entry.Edit1)->parentWidget(), WidgetOf<QWidget>(*entry.Panel1));
  EXPECT_EQ(WidgetOf<QLineEdit>(*entry.Edit2)->echoMode(), QLineEdit::Password);
  EXPECT_EQ(WidgetOf<QPushButton>(*entry.Button1)->text(), QStringLiteral("แ&สดง"));
  EXPECT_EQ(WidgetOf<QComboBox>(*entry.ComboBox1)->count(), 3);
  EXPECT_FALSE(WidgetOf<QComboBox>(*entry.ComboBox1)->isEditable());
  EXPECT_EQ(WidgetOf<QDateEdit>(*entry.DateTimePicker1)->date(), QDate(2024, 3, 15));
  EXPECT_EQ(WidgetOf<QGroupBox>(*entry.RadioGroup1)->findChildren<QRadioButton*>().size(), 3);
  const FormView* window = renderer.WindowOf(entry);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Frame()->windowTitle(), QStringLiteral("รายการ"));
  // The form's 640 by 480 is checked on the inner widget, while the title and visibility are
  // checked on the frame around it.
  EXPECT_EQ(window->Widget()->size(), QSize(640, 480));
  EXPECT_TRUE(window->Frame()->isVisible());
}

// Graphic controls lie under the windowed controls of the same parent, as
// the labels of a form do.
TEST_F(RenderTest, LabelsLieUnderTheFields) {
  // The label is created after Edit1 and on exactly the same rectangle, so plain creation order
  // would put it on top and cover the field.
  auto* cover = entry.Create<vcl::TLabel>(entry.Panel1, "Label2");
  cover->SetBounds(96, 4, 121, 21);
  const QObjectList& siblings = WidgetOf<QWidget>(*entry.Panel1)->children();
  // Qt paints sibling widgets in the order of the children list, later ones on top, so a lower
  // index means lying underneath.
  EXPECT_LT(siblings.indexOf(WidgetOf<QWidget>(*cover)), siblings.indexOf(WidgetOf<QWidget>(*entry.Edit1)));
}

// One change and its check: change acts on the control, shown reads the widget, and what names the
// case in a failure message.
struct FollowCase {
  const char* what;
  std::function<void()> change;
  std::function<bool()> shown;
};

TEST_F(RenderTest, WidgetsFollowChangesMadeByCode) {
  TEntry& e = entry;
  // The cases share one form and run in order, so each change stays in force for those after it:
  // Panel1 remains disabled from the fourth case on. Expected values build on the sample data:
  // index 2 is the third combo item, and adding one item to three gives 4. The memo is given CR LF
  // line ends, but Qt's plain text reports a bare LF.
  const FollowCase cases[] = {
      {"caption", [&] { e.Label1->SetCaption("ชื่อ"); },
       [&] { return WidgetOf<QLabel>(*e.Label1)->text() == QStringLiteral("ชื่อ"); }},
      {"text", [&] { e.Edit1->SetText("P002"); },
       [&] { return WidgetOf<QLineEdit>(*e.Edit1)->text() == QStringLiteral("P002"); }},
      {"hidden", [&] { e.Panel2->SetVisible(false); }, [&] { return WidgetOf<QWidget>(*e.Panel2)->isHidden(); }},
      {"disabled with its panel", [&] { e.Panel1->SetEnabled(false); },
       [&] { return !WidgetOf<QWidget>(*e.Edit1)->isEnabled(); }},
      {"moved", [&] { e.Button1->SetLeft(200); }, [&] { return WidgetOf<QWidget>(*e.Button1)->x() == 200; }},
      {"checked", [&] { e.CheckBox1->SetChecked(true); },
       [&] { return WidgetOf<QCheckBox>(*e.CheckBox1)->isChecked(); }},
      {"item", [&] { e.ComboBox1->SetItemIndex(2); },
       [&] { return WidgetOf<QComboBox>(*e.ComboBox1)->currentText() == QStringLiteral("7 ว."); }},
      {"items", [&] { e.ComboBox1->Items().Add("15 ว."); },
       [&] { return WidgetOf<QComboBox>(*e.ComboBox1)->count() == 4; }},
      {"radio", [&] { e.RadioGroup1->SetItemIndex(1); },
       [&] {
         // Indexes follow the order in which the buttons became children, so buttons[1] stands for
         // item index 1. Checking buttons[0] as well shows that the choice is exclusive.
         const auto buttons = WidgetOf<QGroupBox>(*e.RadioGroup1)->findChildren<QRadioButton*>();
         return buttons.size() == 3 && buttons[1]->isChecked() && !buttons[0]->isChecked();
       }},
      {"memo lines", [&] { e.Memo1->SetText("บรรทัด 1\r\nบรรทัด 2"); },
       [&] { return WidgetOf<QPlainTextEdit>(*e.Memo1)->toPlainText() == QStringLiteral("บรรทัด 1\nบรรทัด 2"); }},
      {"date", [&] { e.DateTimePicker1->SetDate(data::EncodeDate(2025, 1, 31)); },
       [&] { return WidgetOf<QDateEdit>(*e.DateTimePicker1)->date() == QDate(2025, 1, 31); }},
      {"form caption", [&] { e.SetCaption("แก้ไข"); },
       [&] { return renderer.WindowOf(e)->Frame()->windowTitle() == QStringLiteral("แก้ไข"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The check follows the change directly, with no Settle between them, so the widget has to be
    // updated by the time the setter returns.
    c.change();
    EXPECT_TRUE(c.shown());
  }
}

// Both sheets start with their tabs hidden, yet one of them is still the active page. The test
// separates the page on show, held by the stack, from the tab bar, which lists just the sheets
// whose tab is visible.
TEST_F(RenderTest, PagesSwitchedInCodeShowWithoutTabs) {
  const auto* stack = WidgetOf<QWidget>(*entry.PageControl1)->findChild<QStackedWidget*>();
  const auto* tabs = WidgetOf<QWidget>(*entry.PageControl1)->findChild<QTabBar*>();
  ASSERT_NE(stack, nullptr);
  ASSERT_NE(tabs, nullptr);
  EXPECT_TRUE(tabs->isHidden());
  EXPECT_EQ(stack->currentWidget(), WidgetOf<QWidget>(*entry.TabSheet1));
  entry.PageControl1->SetActivePage(entry.TabSheet2);
  EXPECT_EQ(stack->currentWidget(), WidgetOf<QWidget>(*entry.TabSheet2));
  // TabSheet2 is the second page but the sole one with a visible tab, so it takes tab index 0. Tab
  // indexes and page indexes therefore differ once a sheet is hidden.
  entry.TabSheet2->SetTabVisible(true);
  EXPECT_FALSE(tabs->isHidden());
  EXPECT_EQ(tabs->count(), 1);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("หน้าสอง"));
}

// A window whose pages show their tabs from the start.
class TTabbedForm : public vcl::TForm {
 public:
  // Builds both sheets inside the constructor without touching TabVisible, so the tabs exist
  // before the form is first shown.
  explicit TTabbedForm(vcl::TComponent* owner) : vcl::TForm(owner) {
    SetFormStyle(vcl::fsMDIChild);
    PageControl1 = Create<vcl::TPageControl>(this, "PageControl1");
    PageControl1->SetBounds(0, 0, 300, 200);
    for (const char* name : {"TabSheet1", "TabSheet2"}) {
      Create<vcl::TTabSheet>(PageControl1, name)->SetCaption(name);
    }
  }
  vcl::TPageControl* PageControl1;
};

// Uses ScreenTest directly, since the form under test is TTabbedForm and not TEntry. The class has
// to be registered before the driver can open it.
TEST_F(ScreenTest, TabsGivenBeforeTheWindowShowsTakeTheirHeight) {
  driver.App().RegisterForm<TTabbedForm>("TTabbedForm");
  auto& form = driver.Open<TTabbedForm>();
  Settle();
  const auto* tabs = WidgetOf<QWidget>(*form.PageControl1)->findChild<QTabBar*>();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->count(), 2);
  // The exact height depends on style and font, so the limit only tells a properly laid out bar
  // from one left collapsed.
  EXPECT_GT(tabs->height(), 10);
}

TEST_F(RenderTest, ControlsMadeAfterShowingGetWidgetsAndFreedOnesLoseThem) {
  auto* late = entry.Create<vcl::TEdit>(entry.Panel1, "Edit9");
  late->SetText("ใหม่");
  // The widget is looked up straight after creation, so it must be made along with the control and
  // already hold the text set before the lookup.
  auto* widget = WidgetOf<QLineEdit>(*late);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->parentWidget(), WidgetOf<QWidget>(*entry.Panel1));
  EXPECT_EQ(widget->text(), QStringLiteral("ใหม่"));
  entry.DestroyComponent(*late);
  EXPECT_EQ(renderer.ViewOf(*late), nullptr);
  EXPECT_TRUE(widget->isHidden());
}

TEST(PictureTest, BitmapPixelsKeepTheirColours) {
  EnsureQtApplication();
  // Two pixels wide and one high, red then blue. Swapped red and blue channels would show up as
  // the two pixels trading colours.
  vcl::TBitmap bitmap{2, 1, {{255, 0, 0}, {0, 0, 255}}};
  const QImage image = ToQImage(bitmap);
  ASSERT_EQ(image.size(), QSize(2, 1));
  EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(1, 0), QColor(0, 0, 255));
  // A default bitmap has no pixels and must give a null image rather than a blank one.
  EXPECT_TRUE(ToQImage(vcl::TBitmap{}).isNull());
}

}  // namespace
}  // namespace gui::testing
