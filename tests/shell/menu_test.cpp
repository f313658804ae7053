// The main menu: which items a user reaches, the modes the items set before
// their windows open, windows that exist once, help files, and windows that
// are not part of the program yet.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "common/globals.h"
#include "platform/vcl/input.h"
#include "shell/desktop_opener.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/pseudo_terminal.h"

namespace shelltest {
namespace {

using Modes = std::map<std::string, std::string>;

// A mode as the table below states it: its number, so that modes of every
// kind share the table.
template <typename Mode>
std::string Shown(Mode mode) {
  // The cast is needed because a scoped enum does not convert to a number by itself. A mode left
  // at kUnset shows as "99".
  return std::to_string(static_cast<int>(mode));
}

// A state no menu item sets, so that a mode an item leaves alone shows.
template <typename Mode>
constexpr Mode kUnset = static_cast<Mode>(99);

Modes CurrentModes() {
  // The keys are the names that ModeCase::mode uses. A new mode needs an entry here, and one in
  // ResetModes so that it starts out unset.
  return {{"DocumentKind", std::to_string(DocumentKind)},
          {"RentNumberingMode", Shown(RentNumberingMode)},
          {"PaidFromCreditMode", Shown(PaidFromCreditMode)},
          {"ProductRegisterMode", Shown(ProductRegisterMode)},
          {"TaxReportMode", Shown(TaxReportMode)},
          {"BuySaleReportMode", Shown(BuySaleReportMode)},
          {"SaleByTimeMode", Shown(SaleByTimeMode)},
          {"BestSellerMode", Shown(BestSellerMode)},
          {"CustomerPickMode", Shown(CustomerPickMode)}};
}

// Stands in for a feature window: an MDI child that notes the modes it found
// when it was created.
class TFeatureWindow : public vcl::TForm {
 public:
  // The modes are read while the window is being constructed. An item that set its mode only after
  // creating the window would leave "99" here.
  explicit TFeatureWindow(vcl::TComponent* owner) : vcl::TForm(owner), modes(CurrentModes()) {
    SetFormStyle(vcl::fsMDIChild);
  }
  // A copy, so a later ResetModes or another click does not alter what this window saw.
  Modes modes;
};

// Starts the whole program on a fresh SQLite business database for each test, with feature windows
// replaced where a test registers them. Unlike LoginTest it does not repeat over the kinds of
// database, since menu behaviour is what it looks at.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    database_ = testsupport::CreateBusinessDatabase(testsupport::kSQLiteKind, reason);
    program = std::make_unique<ProgramUnderTest>();
    // The database, the settings files and the control database all have to be in place before
    // Start, and all three name the same kind, "3".
    ProgramUnderTest::InstallBusinessDatabase(database_->ConnectionString(), "3");
    program->WriteSettingsFiles("3");
    program->WriteControlDatabase("3", database_->ConnectionString());
    program->Start();
    // Comes after Start so that whatever the start-up put into the modes is replaced by the unset
    // value.
    ResetModes();
  }
  // Ends the program while its database still exists. Members are destroyed in reverse order, so
  // without this database_ would go first and the program would outlive it.
  void TearDown() override { program.reset(); }

  static void ResetModes() {
    // DocumentKind is a plain number and takes the 99 directly, the same value that kUnset gives
    // the enums.
    DocumentKind = 99;
    RentNumberingMode = kUnset<RentNumbering>;
    PaidFromCreditMode = kUnset<PaidFromCredit>;
    ProductRegisterMode = kUnset<ProductRegisterUse>;
    TaxReportMode = kUnset<TaxReport>;
    BuySaleReportMode = kUnset<BuySaleReport>;
    SaleByTimeMode = kUnset<SaleByTime>;
    BestSellerMode = kUnset<BestSeller>;
    CustomerPickMode = kUnset<CustomerPick>;
  }

  void RegisterFeatureWindow(const std::string& className) {
    // Menu items create their windows by class name, so registering the name is enough to make an
    // item open a TFeatureWindow.
    program->driver.App().RegisterForm(className, [](vcl::TComponent* owner) -> std::unique_ptr<vcl::TForm> {
      return std::make_unique<TFeatureWindow>(owner);
    });
  }
  std::vector<TFeatureWindow*> FeatureWindows(const std::string& className) {
    std::vector<TFeatureWindow*> windows;
    for (vcl::TForm* form : program->driver.App().Forms()) {
      // The cast is unchecked: className must be a name that was registered through
      // RegisterFeatureWindow, not one whose factory makes another kind of form.
      if (form->ClassName() == className) windows.push_back(static_cast<TFeatureWindow*>(form));
    }
    return windows;
  }
  // The names of the commands a user can click now.
  std::set<std::string> ReachableCommands() {
    std::set<std::string> names;
    TMAIN& main = program->Main();
    for (int i = 0; i < main.ComponentCount(); ++i) {
      auto* item = dynamic_cast<vcl::TMenuItem*>(main.Component(i));
      // A command is an item without a submenu that has a click handler. WhyUnreachable gives a
      // reason as text, and an empty one means that a user can get to the item.
      if (item != nullptr && item->Count() == 0 && item->OnClick && vcl::input::WhyUnreachable(*item).empty()) {
        names.insert(item->Name());
      }
    }
    return names;
  }

  std::unique_ptr<ProgramUnderTest> program;

 private:
  std::unique_ptr<testsupport::BusinessDatabase> database_;
};

TEST_F(MenuTest, BeforeLoginOnlyLoginHelpExitAndTheOverdueReportAreReachable) {
  // The sets are compared whole, so an item that becomes reachable without a login fails the test
  // just as a missing one does.
  EXPECT_EQ(ReachableCommands(), (std::set<std::string>{"mmlogin1", "N37", "CannotReadTHAI1", "Backup1", "EXIT1",
                                                        "N17", "N53", "N15", "N881161", "N881131", "N88553A41",
                                                        "KELDASOFT1"}));
}

TEST_F(MenuTest, TheFormsHiddenItemsStayOutOfReachWhateverTheRights) {
  program->LogIn("admin", "5807");  // the administrator holds all thirty rights
  const std::set<std::string> reachable = ReachableCommands();
  for (const char* hidden : {"mmCheck_Head", "mmchoose_database", "mmin_from_order", "mmrent_config", "LOT1",
                             "mmref_scale_mix", "mmref_short", "N18", "N38", "N39", "mmrep_profit",
                             "mmrep_ana_name", "mmrep_ana_group", "mmsend_report", "mmview_report",
                             "mmsetup_host"}) {
    EXPECT_FALSE(reachable.contains(hidden)) << hidden;
  }
  // These two keep the loop above honest: with an empty set, every hidden item would pass.
  EXPECT_TRUE(reachable.contains("mmrent"));
  EXPECT_TRUE(reachable.contains("mmref_sys"));
}

struct ModeCase {
  // A pointer to a member, so the table names an item without needing a running program; it is
  // applied to the main window when the row runs.
  vcl::TMenuItem* TMAIN::*item;
  const char* windowClass;
  const char* mode;  // "" for a window that reads none
  std::string value;
};

TEST_F(MenuTest, EachItemSetsItsModeBeforeItsWindowIsCreated) {
  // Several items share a window and differ only in the mode: mminstock and mmorder both open
  // Tinstock, with DocumentKind 3 and 5.
  const std::vector<ModeCase> cases{
      {&TMAIN::mmrent, "TRent_New", "RentNumberingMode", Shown(RentNumbering::Automatic)},
      {&TMAIN::mminstock, "Tinstock", "DocumentKind", "3"},
      {&TMAIN::mmorder, "Tinstock", "DocumentKind", "5"},
      {&TMAIN::mmoutstock, "Tmobile", "DocumentKind", "1"},
      {&TMAIN::mmquotation, "Tmobile", "DocumentKind", "7"},
      {&TMAIN::mmcredit_note, "Tcreditnote1", "DocumentKind", "0"},
      {&TMAIN::mmpaid_from_credit, "Tpaid_from_credit", "PaidFromCreditMode", Shown(PaidFromCredit::Pay)},
      {&TMAIN::mmunpaid_from_credit, "Tpaid_from_credit", "PaidFromCreditMode", Shown(PaidFromCredit::TakeBack)},
      {&TMAIN::N40, "TRef_Part_Sql", "ProductRegisterMode", Shown(ProductRegisterUse::Full)},
      {&TMAIN::LOT2, "TRef_Part_Sql", "ProductRegisterMode", Shown(ProductRegisterUse::DefaultLot)},
      {&TMAIN::mmref_customer, "TRef_Cust_Sql", "CustomerPickMode", Shown(CustomerPick::Browse)},
      {&TMAIN::N9, "TBest_Buy", "BestSellerMode", Shown(BestSeller::MostBought)},
      {&TMAIN::N10, "TBest_Buy", "BestSellerMode", Shown(BestSeller::BestSelling)},
      {&TMAIN::N29, "Trbuy_sale_lod", "BuySaleReportMode", Shown(BuySaleReport::PurchaseLines)},
      {&TMAIN::N33, "Trbuy_sale_lod", "BuySaleReportMode", Shown(BuySaleReport::SaleLines)},
      {&TMAIN::N32, "TsTax", "TaxReportMode", Shown(TaxReport::Purchases)},
      {&TMAIN::N34, "TsTax", "TaxReportMode", Shown(TaxReport::Sales)},
      {&TMAIN::N55, "Trbuy_sale_name", "SaleByTimeMode", Shown(SaleByTime::Requested)},
      {&TMAIN::mmref_sys, "TRef_Sys_Sql", "", ""},
      {&TMAIN::mmrep_debit_note_rent, "Trep_rent_continue", "", ""},
  };
  program->LogIn("admin", "5807");
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.windowClass + std::string(" ") + c.mode + "=" + c.value);
    // Keeps a value set by an earlier row from passing as this row's. If mmorder set nothing, its
    // window would note "99" and not the 3 left by mminstock.
    ResetModes();
    RegisterFeatureWindow(c.windowClass);
    program->driver.Click(*(program->Main().*c.item));
    const std::vector<TFeatureWindow*> windows = FeatureWindows(c.windowClass);
    // Stops here when no window came, because back() on an empty vector is undefined.
    ASSERT_FALSE(windows.empty());
    // Rows with an empty mode check only that the window opens; looking up "" in the map would
    // throw.
    if (*c.mode != '\0') {
      EXPECT_EQ(windows.back()->modes.at(c.mode), c.value);
    }
    EXPECT_TRUE(windows.back()->Visible());
    // Clears the way for the next row. The second Tinstock row, for one, needs a window created by
    // its own click, not the one still open from the row before.
    for (TFeatureWindow* window : windows) window->Release();
  }
  // A window that could not be opened would have been announced in a dialog.
  EXPECT_TRUE(program->driver.Dialogs().empty());
}

TEST_F(MenuTest, AWindowNotYetPartOfTheProgramIsAnnouncedInsteadOfOpened) {
  program->LogIn("admin", "5807");
  program->driver.ClickMenu(program->Main(), {"เช่า", "ใบจอง"});
  // No window is registered for this item, which is what brings up the message.
  EXPECT_EQ(program->driver.DialogTexts(), std::vector<std::string>{"หน้าต่างนี้ยังไม่พร้อมใช้งาน"});
  // The one form left is the main window.
  EXPECT_EQ(program->driver.App().Forms().size(), 1u);
}

TEST_F(MenuTest, AnOpenSalesWindowIsRestoredAndRefusesTheQuotationMode) {
  program->LogIn("admin", "5807");
  RegisterFeatureWindow("Tmobile");
  // Registered up front so that the credit note at the end can open while the sales window is
  // still there.
  RegisterFeatureWindow("Tcreditnote1");
  program->driver.ClickMenu(program->Main(), {"ขาย", "ขาย / จำหน่าย"});
  TFeatureWindow* sales = FeatureWindows("Tmobile").at(0);
  MobileOpen = true;  // what the sales window does when it is activated
  sales->SetWindowState(vcl::wsMinimized);
  // The first click has set DocumentKind to 1. Putting it back to 99 lets the check below show
  // that neither restoring the window nor the refused quotation writes it.
  ResetModes();

  program->driver.ClickMenu(program->Main(), {"ขาย", "ขาย / จำหน่าย"});
  // The second click brought the minimized window back and did not create another.
  EXPECT_EQ(sales->WindowState(), vcl::wsNormal);
  program->driver.ClickMenu(program->Main(), {"ขาย", "ใบเสนอราคา"});
  // Exactly one message: restoring the window said nothing, only the quotation was refused.
  EXPECT_EQ(program->driver.DialogTexts(),
            std::vector<std::string>{"มีข้อมูลรายการขายเปิดอยู่ กรุณาปิดก่อนทำรายการอื่น"});
  EXPECT_EQ(FeatureWindows("Tmobile").size(), 1u);
  EXPECT_EQ(DocumentKind, 99);  // the open window's mode is left alone
  program->driver.ClickMenu(program->Main(), {"ขาย", "ใบลดหนี้"});  // a flag of its own
  EXPECT_EQ(FeatureWindows("Tcreditnote1").size(), 1u);
}

TEST_F(MenuTest, ReportItemsOpenANewWindowEachTimeAndTheOverdueReportNeedsNoLogin) {
  RegisterFeatureWindow("TRflag4");
  program->driver.Click(*program->Main().N17);
  // The same item again, with no login before either click; each click has to add a window.
  program->driver.Click(*program->Main().N17);
  EXPECT_EQ(FeatureWindows("TRflag4").size(), 2u);
}

TEST_F(MenuTest, TheStaffListItemCreatesItsPrintoutWithoutShowingItsWindow) {
  program->LogIn("admin", "5807");
  // The printout's window only hosts its report, which previews itself when created.
  program->driver.App().RegisterForm("TrepSale", [](vcl::TComponent* owner) -> std::unique_ptr<vcl::TForm> {
    return std::make_unique<vcl::TForm>(owner);
  });
  program->driver.ClickMenu(program->Main(), {"รายงานอ้างอิง", "พนักงาน", "ทะเบียนพนักงาน"});
  vcl::TForm* printout = program->driver.App().FindForm("TrepSale");
  // Tells a printout that was created but kept hidden from one that was never created, and guards
  // the use below.
  ASSERT_NE(printout, nullptr);
  EXPECT_FALSE(printout->Visible());
  EXPECT_TRUE(program->driver.Dialogs().empty());
}

TEST_F(MenuTest, HelpItemsOpenTheirFilesThroughTheDesktop) {
  const std::vector<std::pair<vcl::TMenuItem* TMAIN::*, std::string>> cases{
      {&TMAIN::N37, "help_veltoservice/vsv_overview.mp4"}, {&TMAIN::Backup1, "help_veltoservice/vsv_backup.mp4"},
      {&TMAIN::N53, "book/index.html"},                   {&TMAIN::N15, "veltorent50.html"},
      {&TMAIN::N881161, "paper/paper_long_6.html"},       {&TMAIN::N881131, "paper/paper_long_3.html"},
      {&TMAIN::N88553A41, "paper/paper_short_3.html"},
  };
  for (const auto& [item, path] : cases) {
    // Emptied for each item, so the comparison below demands exactly one opened file and no
    // leftover from the item before.
    program->openedFiles.clear();
    program->driver.Click(*(program->Main().*item));
    EXPECT_EQ(program->openedFiles, std::vector<std::string>{path});
  }
  EXPECT_TRUE(program->driver.Dialogs().empty());
}

// With the desktop's own opener, a help file that is not there, or a
// desktop without its opener, is said in a message that names the file.
TEST_F(MenuTest, AHelpItemThatCannotOpenItsFileSaysWhichFile) {
  // Each case takes away just one thing, the file or the opener, so the cause in the message can
  // be traced to it.
  const struct {
    const char* what;
    bool fileThere;
    bool openerInstalled;
    const char* cause;
  } cases[] = {
      {"the file is missing", false, true, "ไม่พบไฟล์นี้"},
      {"no opener on the desktop", true, false, "ไม่พบโปรแกรมเปิดไฟล์ของเดสก์ท็อป (xdg-open)"},
  };
  // An empty function puts the desktop's own opener to work in place of the recording one, which
  // is returned here and put back at the end.
  const shell::DesktopOpener recording = shell::SetDesktopOpener({});
  // An empty folder serves as the whole PATH, so no opener can be found. The path is absolute and
  // holds whatever the working folder is.
  const std::filesystem::path noPrograms = std::filesystem::current_path() / "no-programs";
  std::filesystem::create_directories(noPrograms);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts without the folder, so a file from an earlier case cannot stand in for a
    // missing one.
    std::filesystem::remove_all("book");
    if (c.fileThere) {
      std::filesystem::create_directories("book");
      std::ofstream("book/index.html") << "<html></html>";
    }
    // Holds until the end of this round, so the next case reads the real PATH again. With the
    // opener installed, PATH is set to the value it already has.
    const testsupport::ScopedEnvironment path("PATH", c.openerInstalled ? std::getenv("PATH") : noPrograms.string());
    program->driver.ClearDialogs();
    program->driver.ClickMenu(program->Main(), {"Help", "คู่มือการใช้งาน"});
    // Must stop the test on failure, since the next line takes the first dialog.
    ASSERT_EQ(program->driver.Dialogs().size(), 1u);
    const std::string& text = program->driver.Dialogs()[0].text;
    EXPECT_NE(text.find("\"book/index.html\""), std::string::npos) << text;
    EXPECT_NE(text.find(c.cause), std::string::npos) << text;
  }
  shell::SetDesktopOpener(recording);
}

TEST_F(MenuTest, CannotReadThaiPointsToTheHelpAndAboutOpensTheAboutBox) {
  program->driver.Click(*program->Main().CannotReadTHAI1);
  ASSERT_EQ(program->driver.Dialogs().size(), 1u);
  EXPECT_NE(program->driver.Dialogs()[0].text.find("Thai"), std::string::npos);
  program->driver.ClickMenu(program->Main(), {"Help", "เกี่ยวกับเรา"});
  EXPECT_NE(program->driver.App().FindForm("TAboutMe"), nullptr);
}

// When the start-up stops early the toolbar stays on screen. Its buttons stand
// for menu items and reach nothing that the disabled items would not.
TEST(ToolbarTest, ButtonsOfDisabledItemsOpenNothingAndTheLoginButtonOpensTheLogin) {
  // Uses a program of its own instead of MenuTest, because the start-up has to go wrong:
  // app_path.txt is removed after the settings files are written and before Start.
  ProgramUnderTest program;
  program.WriteSettingsFiles("3");
  program.RemoveFile("app_path.txt");
  TMAIN& main = program.Start();
  // Drops what the start-up said, so the check at the end sees only dialogs caused by the buttons.
  program.driver.ClearDialogs();
  ASSERT_TRUE(main.Panel1->Visible());
  // With these names registered, a button that got past its disabled item would really open a
  // window and raise the form count to 2.
  for (const char* windowClass : {"TRent_New", "Tsearch", "Tinstock", "Tmobile"}) {
    program.driver.App().RegisterForm(windowClass, [](vcl::TComponent* owner) -> std::unique_ptr<vcl::TForm> {
      return std::make_unique<TFeatureWindow>(owner);
    });
  }

  for (vcl::TSpeedButton* button :
       {main.sbtnRent, main.sbtnFind, main.sbtnInstock, main.sbtnOutstock, main.sbtnRef, main.SpeedButton9}) {
    program.driver.Click(*button);
    // Only the main window may exist after each click.
    EXPECT_EQ(program.driver.App().Forms().size(), 1u) << button->Name();
  }
  // Needed because the handler simply would not run if no login window opened, and the test would
  // pass unnoticed.
  bool loginShown = false;
  program.driver.WhenModal<Tpassword_advance>([&](Tpassword_advance& login) {
    loginShown = true;
    // The window is modal, so the click on the login button returns only once it is closed.
    program.driver.Close(login);
  });
  program.driver.Click(*main.sbtnLogin);
  EXPECT_TRUE(loginShown);
  EXPECT_TRUE(program.driver.Dialogs().empty());
}

}  // namespace
}  // namespace shelltest
