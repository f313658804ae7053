// Every window as it opens from the menu: no two controls that show together
// on one parent cover each other, every caption of a button, label, check box
// and radio item fits its room in the screen's font, no panel lies over a
// button, and no window is titled with its class's name. A page control's pages show one at a time, so each
// page is looked at on its own; hidden controls are left out with what they
// hold, as the clerk cannot see them.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <algorithm>
#include <QAbstractItemDelegate>
#include <QCoreApplication>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QString>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/clock.h"
#include "common/globals.h"
#include "gui/fonts.h"
#include "gui/qt_text.h"
#include "platform/data/datetime.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/driver.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"
#include "registers/register_forms.h"
#include "rental/ct_rent.h"
#include "rental/rental_forms.h"
#include "rental_print/reports/rental_report_forms.h"
#include "reports/rep_product_detail.h"
#include "reports/report_forms.h"
#include "program_windows_fixture.h"
#include "screen_fixture.h"
#include "shell/data_folder.h"
#include "shell/password_advance.h"
#include "shell/program.h"
#include "tests/support/business_tables_test.h"
#include "trade/instock.h"
#include "trade/trade_forms.h"

namespace gui::testing {
namespace {

// Room a button's frame and the space around its text take.
constexpr int kButtonTextMargin = 8;

struct Area {
  int left, top, right, bottom;
};

Area AreaOf(const vcl::TControl& control) {
  return {control.Left(), control.Top(), control.Left() + control.Width(), control.Top() + control.Height()};
}

bool Covers(const Area& a, const Area& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string NameOf(const vcl::TControl& control) {
  return control.Name().empty() ? "a " + control.ClassName() + " at " + std::to_string(control.Left()) + "," +
                                      std::to_string(control.Top())
                                : control.Name();
}

// The caption as the button shows it: "&" marks the next letter, "&&" is one "&".
QString ShownCaption(const std::string& caption) {
  std::string shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return ToQString(shown);
}

// The caption of a button; nullptr for any other control.
const std::string* ButtonCaption(const vcl::TControl& control) {
  if (const auto* button = dynamic_cast<const vcl::TButton*>(&control)) return &button->Caption();
  if (const auto* button = dynamic_cast<const vcl::TSpeedButton*>(&control)) return &button->Caption();
  return nullptr;
}

// Room a check box's or a radio button's box and its gap take before the text.
constexpr int kIndicatorWidth = 22;

int TextWidth(const vcl::TControl& control, const std::string& text) {
  return QFontMetrics(ToQFont(control.Font())).horizontalAdvance(ShownCaption(text));
}

// What of a label's, a check box's or a radio group's captions does not fit
// the room the control gives it, as "the text" needs X of Y.
void CheckCaptions(const vcl::TControl& control, const std::string& where, std::vector<std::string>& faults) {
  const auto check = [&](const std::string& text, int needed, int room) {
    if (needed > room) {
      faults.push_back(where + ": " + NameOf(control) + " \"" + text + "\" needs " + std::to_string(needed) +
                       " of " + std::to_string(room));
    }
  };
  if (const auto* label = dynamic_cast<const vcl::TLabel*>(&control)) {
    if (!label->WordWrap()) check(label->Caption(), TextWidth(control, label->Caption()), label->Width());
  } else if (const auto* box = dynamic_cast<const vcl::TCheckBox*>(&control)) {
    check(box->Caption(), TextWidth(control, box->Caption()) + kIndicatorWidth, box->Width());
  } else if (const auto* group = dynamic_cast<const vcl::TRadioGroup*>(&control)) {
    const int columns = std::max(group->Columns(), 1);
    const int cell = (group->Width() - 10) / columns;
    for (int i = 0; i < group->Items().Count(); ++i) {
      const std::string& item = group->Items()[i];
      check(item, TextWidth(control, item) + kIndicatorWidth, cell);
    }
  }
}

// A shape is drawn under the controls it frames or lights up.
bool IsBackdrop(const vcl::TControl& control) { return dynamic_cast<const vcl::TShape*>(&control) != nullptr; }

// What is wrong with the layout of the controls on `parent` and below it.
void CheckChildren(const vcl::TWinControl& parent, std::vector<std::string>& faults) {
  if (dynamic_cast<const vcl::TPageControl*>(&parent) != nullptr) {
    for (const vcl::TControl* page : parent.Controls()) {
      if (const auto* sheet = dynamic_cast<const vcl::TTabSheet*>(page)) CheckChildren(*sheet, faults);
    }
    return;
  }
  std::vector<const vcl::TControl*> shown;
  for (const vcl::TControl* child : parent.Controls()) {
    if (child->Visible()) shown.push_back(child);
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      if (!IsBackdrop(*shown[i]) && !IsBackdrop(*shown[j]) && Covers(AreaOf(*shown[i]), AreaOf(*shown[j]))) {
        faults.push_back(parent.Name() + ": " + NameOf(*shown[i]) + " covers " + NameOf(*shown[j]));
      }
    }
  }
  for (const vcl::TControl* child : shown) {
    CheckCaptions(*child, parent.Name(), faults);
    if (const std::string* caption = ButtonCaption(*child)) {
      const int needed =
          QFontMetrics(ToQFont(child->Font())).horizontalAdvance(ShownCaption(*caption)) + kButtonTextMargin;
      if (needed > child->Width()) {
        faults.push_back(parent.Name() + ": " + NameOf(*child) + " \"" + *caption + "\" needs " +
                         std::to_string(needed) + " of " + std::to_string(child->Width()));
      }
    }
    if (const auto* container = dynamic_cast<const vcl::TWinControl*>(child)) CheckChildren(*container, faults);
  }
}

// A control's area on its form: its place added up through its parents.
Area FormAreaOf(const vcl::TControl& control) {
  Area area = AreaOf(control);
  for (const vcl::TControl* parent = control.Parent(); parent != nullptr && parent->Parent() != nullptr;
       parent = parent->Parent()) {
    area = {area.left + parent->Left(), area.top + parent->Top(), area.right + parent->Left(),
            area.bottom + parent->Top()};
  }
  return area;
}

bool IsWithin(const vcl::TControl& control, const vcl::TControl& container) {
  for (const vcl::TControl* c = &control; c != nullptr; c = c->Parent()) {
    if (c == &container) return true;
  }
  return false;
}

// Whether `upper` is drawn above `lower`: of the two branches that hold them
// under their nearest common parent, the one made later lies on top.
bool IsAbove(const vcl::TControl& upper, const vcl::TControl& lower) {
  for (const vcl::TControl* branch = &upper; branch->Parent() != nullptr; branch = branch->Parent()) {
    const vcl::TWinControl& parent = *branch->Parent();
    if (!IsWithin(lower, parent)) continue;
    const vcl::TControl* other = &lower;
    while (other->Parent() != &parent) other = other->Parent();
    for (const vcl::TControl* child : parent.Controls()) {
      if (child == other) return true;
      if (child == branch) return false;
    }
  }
  return false;
}

void CollectShown(const vcl::TControl& control, std::vector<const vcl::TControl*>& shown) {
  if (!control.VisibleInForm()) return;
  shown.push_back(&control);
  if (const auto* container = dynamic_cast<const vcl::TWinControl*>(&control)) {
    for (const vcl::TControl* child : container->Controls()) CollectShown(*child, shown);
  }
}

// A panel a window shows over its pages (a sign-in, a price change) leaves
// every button outside it in sight and reach: which shown panel lies over
// which shown, enabled button of another part of the window.
std::vector<std::string> PanelsOverButtons(const vcl::TForm& form) {
  std::vector<const vcl::TControl*> shown;
  for (const vcl::TControl* child : form.Controls()) CollectShown(*child, shown);
  std::vector<std::string> faults;
  for (const vcl::TControl* panel : shown) {
    if (dynamic_cast<const vcl::TPanel*>(panel) == nullptr) continue;
    for (const vcl::TControl* button : shown) {
      if (ButtonCaption(*button) == nullptr || !button->EnabledInForm() || IsWithin(*button, *panel) ||
          !IsAbove(*panel, *button)) {
        continue;
      }
      if (Covers(FormAreaOf(*panel), FormAreaOf(*button))) {
        faults.push_back(NameOf(*panel) + " lies over " + NameOf(*button) + " \"" + *ButtonCaption(*button) + "\"");
      }
    }
  }
  return faults;
}

// The windows on a new installation's data folder, opened as the menu opens them.
class WindowLayoutTest : public ProgramWindowsTest {
 protected:
  // The faults of the window of the class as it opens.
  std::vector<std::string> FaultsOf(const std::string& className) {
    vcl::TForm* form = driver.App().CreateForm(className);
    if (!form->Visible()) form->Show();
    driver.Activate(*form);
    std::vector<std::string> faults = PanelsOverButtons(*form);
    // A title that is the class's own name tells the clerk nothing.
    if (form->Caption() == className.substr(1)) faults.push_back("titled \"" + form->Caption() + "\"");
    CheckChildren(*form, faults);
    driver.Close(*form);
    return faults;
  }
};

TEST_P(WindowLayoutTest, NoControlCoversAnotherAndEveryButtonCaptionFits) {
  // Every window the factory makes, but the main frame (its menu and the
  // area the others open in), the label and sticker sheets a register fills
  // with its product, and the document printouts.
  const std::vector<std::string> windows = {
      // shell
      "Tpassword_advance", "TAboutMe", "TRef_rent_sys", "TRef_Sys_Sql", "TCut_Mornick", "TRef_Office_Sql",
      "TRef_Print", "TChoose_Database", "TRef_Branch", "Tadmin_report", "Tsend_report", "Tview_report",
      // rental
      "TRent_New", "TTmp_Rent", "TBooking", "TCt_Rent", "Tpaid_from_credit", "Tinsert_rent",
      // registers
      "TRef_Brand", "TRef_Book_Type", "TRef_Grade", "Tfscale", "Tfscale_mix", "TRef_declare", "TRef_Part_Sql",
      "TRef_Cust_Sql", "TRef_Supply_Sql", "TRef_Sale_Sql", "TLabel_drug", "Tprint_barcode", "Trepcust",
      "Trepsupply", "TrepSale",
      // reports
      "Trbuy_sale_lod", "Trbuy_sale_name", "Trep_history_pro", "Trep_history_group", "Tprofit", "Trep_profit",
      "TsTax", "TfSaleR", "Ttbuy_sale", "TrStock_Card", "Tt_product_count", "Texport_product",
      "Trep_product_detail", "Tsearch", "Tfind_product_true", "TPoint", "TBest_Buy", "TrPro",
      // rental reports
      "Trep_rent", "Trep_booking", "Trep_contract", "Trep_rent_between", "Trep_rent_continue", "Trep_rent_per",
      "TRdebit1", "TRflag0", "TRflag1", "TRflag2", "TRflag3", "TRflag4", "Trep_earn", "TRproduct2",
      // trade
      "Tinstock", "Tmobile", "Tcreditnote1", "Tmove_order", "Tinput_none", "TP_Bill2", "Tprn_cheque", "TR_Bill"};
  for (const std::string& className : windows) {
    const std::vector<std::string> faults = FaultsOf(className);
    for (const std::string& fault : faults) ADD_FAILURE() << className << ": " << fault;
  }
}

// The users window's administration panel, which only an administrator
// opens: its boxes' captions and its buttons fit, none over another.
TEST_P(WindowLayoutTest, TheUsersPanelShowsEveryCaptionWhole) {
  auto& window = dynamic_cast<Tpassword_advance&>(*driver.App().CreateForm("Tpassword_advance"));
  window.Show();
  window.PageControl1->Show();
  window.Panel2->Show();
  std::vector<std::string> faults;
  CheckChildren(*window.Panel2, faults);
  EXPECT_EQ(faults, std::vector<std::string>{});
  driver.Close(window);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(WindowLayoutTest);

// The rental windows on screen as the clerk works in them, with a customer
// and a tent received under a lot.
class RentalScreenTest : public WindowLayoutTest {
 protected:
  void SetUp() override {
    WindowLayoutTest::SetUp();
    if (IsSkipped()) return;
    InsertRow("customer", {{"cust_no", "C001"}, {"cust_name", "สมชาย ใจดี"}, {"cust_group", "B"}});
    InsertRow("product", {{"pro_no", "P-TENT"}, {"pro_name", "เต็นท์"}, {"cut_stock", "1"}, {"r_day_p1", 100.0}});
    InsertRow("order1", {{"pro_no", "P-TENT"}, {"pro_name", "เต็นท์"}, {"attrib", "L1"}, {"pro_qty", 10.0},
                         {"stk_post", 2}});
  }
  template <class Widget>
  Widget* WidgetOf(const vcl::TComponent& component) const {
    const ControlView* view = renderer.ViewOf(component);
    return view != nullptr ? dynamic_cast<Widget*>(view->Widget()) : nullptr;
  }
  vcl::TForm& OpenWithCustomer(const std::string& className) {
    vcl::TForm* form = driver.App().CreateForm(className);
    if (!form->Visible()) form->Show();
    driver.Activate(*form);
    driver.Type(*form->Find<vcl::TEdit>("Edit1"), "C001");
    driver.PressEnter();
    return *form;
  }

  Renderer renderer;
  InputRouter router{renderer};
};

// Once a customer's lines are loaded, the finish button's longer caption
// shows whole on screen in each window that has one.
TEST_P(RentalScreenTest, TheFinishButtonShowsItsWholeCaptionOnceACustomerIsLoaded) {
  struct Case {
    const char* className;
    const char* caption;
  };
  for (const Case& c : {Case{"TTmp_Rent", "(+) จบการเสนอราคา"}, Case{"TBooking", "(+) จบการจอง"},
                        Case{"TRent_New", "(+) จบการยืม"}}) {
    SCOPED_TRACE(c.className);
    vcl::TForm& window = OpenWithCustomer(c.className);
    auto* finish = window.Find<vcl::TButton>("Button12");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->Caption(), c.caption);
    auto* button = WidgetOf<QPushButton>(*finish);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + kButtonTextMargin, button->width());
    std::vector<std::string> faults;
    CheckChildren(window, faults);
    EXPECT_EQ(faults, std::vector<std::string>{});
    driver.Close(window);
  }
}

// The contract window's product page: the lot field "S / N", the search
// field and the reference "อ้างถึงสัญญา" stand side by side, none over another.
TEST_P(RentalScreenTest, TheContractsProductPageShowsTheLotBesideTheReference) {
  auto& window = dynamic_cast<TCt_Rent&>(OpenWithCustomer("TCt_Rent"));
  driver.Click(*window.Button22);
  ASSERT_EQ(window.PageControl2->ActivePage(), window.find_product);
  auto* lotCaption = window.Find<vcl::TLabel>("Label63");
  ASSERT_NE(lotCaption, nullptr);
  EXPECT_EQ(lotCaption->Caption(), "S / N");
  EXPECT_EQ(window.productSearch->Label30->Caption(), "อ้างถึงสัญญา");
  std::vector<QWidget*> row;
  for (const vcl::TControl* control : std::initializer_list<const vcl::TControl*>{
           window.productSearch->Edit35, lotCaption, window.Edit63, window.productSearch->Label30,
           window.productSearch->txtReference, window.productSearch->DBGrid8, window.productSearch->Image1}) {
    QWidget* widget = WidgetOf<QWidget>(*control);
    ASSERT_NE(widget, nullptr) << control->Name();
    EXPECT_TRUE(widget->isVisible()) << control->Name();
    row.push_back(widget);
  }
  for (std::size_t i = 0; i < row.size(); ++i) {
    for (std::size_t j = i + 1; j < row.size(); ++j) {
      EXPECT_FALSE(row[i]->geometry().intersects(row[j]->geometry()))
          << row[i]->objectName().toStdString() << " / " << row[j]->objectName().toStdString();
    }
  }
  // The lot typed there still checks the highlighted product.
  driver.Type(*window.Edit63, "L9");
  driver.PressEnter();
  EXPECT_EQ(driver.DialogTexts(), std::vector<std::string>{"ไม่พบรายการนี้..."});
  driver.Close(window);
}

// The contract window's edit mode: the sign-in panel that "แก้ไข" and "ลบ"
// open, before and after the permission is granted, leaves those buttons,
// the navigator and the close buttons uncovered, and so does every panel
// the window shows on the way.
TEST_P(RentalScreenTest, TheContractsSignInPanelLeavesTheLineButtonsInReach) {
  InsertRow("contract", {{"v_bill", "CNTN1000009"}, {"m_code", "C001"}, {"m_name", "สมชาย ใจดี"},
                         {"v_code", "P-TENT"}, {"v_name", "เต็นท์"}, {"attrib", "L1"}, {"qty", 1.0},
                         {"f_end", "1"}, {"d_borrow", "10/01/2567"}, {"d_limit", "12/01/2567"}});
  RentEditAllowed = false;
  auto& window = dynamic_cast<TCt_Rent&>(*driver.App().CreateForm("TCt_Rent"));
  driver.Activate(window);
  driver.Select(*window.RadioGroup1, 1);
  driver.Type(*window.Edit1, "C001");
  driver.PressEnter();
  EXPECT_EQ(PanelsOverButtons(window), std::vector<std::string>{});

  driver.Click(*window.Button17);
  ASSERT_TRUE(window.login->Panel17->Visible());
  EXPECT_EQ(PanelsOverButtons(window), std::vector<std::string>{});
  driver.Type(*window.login->Edit53, "admin");
  driver.Type(*window.login->Edit54, "5807");
  driver.Click(*window.login->Button28);
  ASSERT_TRUE(window.login->Button29->Visible());
  EXPECT_EQ(PanelsOverButtons(window), std::vector<std::string>{});
  driver.Click(*window.Button10);
  EXPECT_EQ(PanelsOverButtons(window), std::vector<std::string>{});
  driver.Close(window);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RentalScreenTest);

// The lot list on screen, over the same products, with a second received
// line of the tent under a serial number as long as a line holds and a
// product with the longest name.
class LotListScreenTest : public RentalScreenTest {
 protected:
  void SetUp() override {
    RentalScreenTest::SetUp();
    if (IsSkipped()) return;
    InsertRow("order1", {{"pro_no", "P-TENT"}, {"attrib", "SN25691299887766554433221100AABBCCDDEEFF"},
                         {"pro_qty", 1.0}, {"stk_post", 2}});
    InsertRow("product", {{"pro_no", "885123456789012"},
                          {"pro_name", "เครื่องปั่นไฟดีเซล 150 กิโลวัตต์ พร้อมตู้เก็บเสียง"},
                          {"pro_unit", "เครื่อง"}});
    InsertRow("order1", {{"pro_no", "885123456789012"}, {"attrib", "ล็อตเดือนธันวาคม 2569"}, {"pro_qty", 2.0},
                         {"stk_post", 2}});
  }
};

// Every cell of the listed lines shows whole in its column, the serial
// number and the product name included, and every column shows without
// scrolling sideways.
TEST_P(LotListScreenTest, EveryCellOfTheListShowsWhole) {
  auto& window = dynamic_cast<Trep_product_detail&>(*driver.App().CreateForm("Trep_product_detail"));
  window.Show();
  driver.Activate(window);
  driver.Select(*window.RadioGroup1, 1);
  driver.Click(*window.Button3);
  QCoreApplication::processEvents();  // the grid reads its rows
  auto* table = WidgetOf<QTableView>(*window.DBGrid2);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->model()->rowCount(), 3);
  QStyleOptionViewItem option;
  option.initFrom(table);
  option.font = table->font();
  for (int column = 0; column < table->model()->columnCount(); ++column) {
    for (int row = 0; row < table->model()->rowCount(); ++row) {
      const QModelIndex cell = table->model()->index(row, column);
      EXPECT_LE(table->itemDelegate()->sizeHint(option, cell).width(), table->columnWidth(column))
          << cell.data().toString().toStdString();
    }
  }
  EXPECT_LE(table->horizontalHeader()->length(), table->viewport()->width());
  driver.Close(window);
}

// The Enter key of the keyboard, pressed in the purchase window's line grid
// on screen, walks the grid's first six columns round and leaves a column
// past them where it is.
TEST_P(LotListScreenTest, TheEnterKeyWalksThePurchaseLineGridsFirstSixColumns) {
  DocumentKind = 3;
  auto& window = dynamic_cast<Tinstock&>(*driver.App().CreateForm("Tinstock"));
  window.Show();
  driver.Activate(window);
  QCoreApplication::processEvents();
  auto* table = WidgetOf<QTableView>(*window.DBGrid2);
  ASSERT_NE(table, nullptr);
  ASSERT_GT(window.DBGrid2->ColumnCount(), 6);
  driver.Focus(*window.DBGrid2);
  window.DBGrid2->SetSelectedIndex(3);
  std::vector<int> visited;
  for (int step = 0; step < 4; ++step) {
    QTest::keyClick(table, Qt::Key_Return);
    visited.push_back(window.DBGrid2->SelectedIndex());
  }
  EXPECT_EQ(visited, (std::vector<int>{4, 5, 0, 1}));
  window.DBGrid2->SetSelectedIndex(6);
  QTest::keyClick(table, Qt::Key_Return);
  EXPECT_EQ(window.DBGrid2->SelectedIndex(), 6);
  driver.Close(window);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(LotListScreenTest);

}  // namespace
}  // namespace gui::testing
