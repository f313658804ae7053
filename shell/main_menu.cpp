// The handlers of the main menu: which window each item opens, the mode it
// sets first, and the items that open a file through the desktop.
//
// Feature windows are created through the forms registry by class name, so an
// item opens its window as soon as the window's class is registered; until
// then the item tells the user that the window is not available yet. The
// table below is the one list of those windows.

#include <array>

#include "common/globals.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "shell/desktop_opener.h"
#include "shell/main.h"
#include "shell/not_available.h"

namespace {

// Shown for the rows marked Warn, mmorder and mmquotation, when the flag of their window is
// already set.
constexpr const char* kSalesWindowOpenMessage = "มีข้อมูลรายการขายเปิดอยู่ กรุณาปิดก่อนทำรายการอื่น";
// In English, unlike the Thai message above, so that it can still be read on a station that does
// not display Thai.
constexpr const char* kCannotReadThaiMessage =
    "Thai text unreadable? See the online help on reading Thai text.";

using ModeSetter = void (*)();

// An item that creates a new window on each request, after setting the mode
// the window reads (when it reads one).
struct WindowItem {
  // A pointer to member, because the table is built without any TMAIN at hand. ConnectMenuHandlers
  // applies it to its own `this` to reach the real item.
  vcl::TMenuItem* TMAIN::*item;
  // Looked up in the forms registry at each click, not when the table is built, so it must match
  // the name the window's class is registered under.
  const char* windowClass;
  // Null where the window reads no mode. A plain function pointer takes only lambdas without
  // captures, so a setter can reach nothing but shared state. Rows may share a window and differ
  // only here: N9 and N10 both open TBest_Buy, one with MostBought and the other with BestSelling.
  ModeSetter setMode;
};

// clang-format off
const auto kWindowItems = std::to_array<WindowItem>({
    {&TMAIN::mmcut,             "TCut_Mornick",      nullptr},
    {&TMAIN::mmsearch,          "Tsearch",           nullptr},
    {&TMAIN::mmrent,            "TRent_New",         [] { RentNumberingMode = RentNumbering::Automatic; }},
    {&TMAIN::mmrent_config,     "TRent_New",         [] { RentNumberingMode = RentNumbering::Typed; }},
    {&TMAIN::mminsert_rent,     "Tinsert_rent",      nullptr},
    {&TMAIN::mmbooking,         "TBooking",          nullptr},
    {&TMAIN::mmtmp_rent,        "TTmp_Rent",         nullptr},
    {&TMAIN::mmcontract_rent,   "TCt_Rent",          nullptr},
    {&TMAIN::mmpaid_from_credit,   "Tpaid_from_credit", [] { PaidFromCreditMode = PaidFromCredit::Pay; }},
    {&TMAIN::mmunpaid_from_credit, "Tpaid_from_credit", [] { PaidFromCreditMode = PaidFromCredit::TakeBack; }},
    {&TMAIN::mmpbill,           "TP_Bill2",          nullptr},
    {&TMAIN::mmrbill,           "TR_Bill",           nullptr},
    {&TMAIN::mmprint_cheque,    "Tprn_cheque",       nullptr},
    {&TMAIN::mmsend_report,     "Tsend_report",      nullptr},
    {&TMAIN::mmview_report,     "Tview_report",      nullptr},
    {&TMAIN::mmsetup_host,      "Tadmin_report",     nullptr},
    {&TMAIN::N40,               "TRef_Part_Sql",     [] { ProductRegisterMode = ProductRegisterUse::Full; }},
    {&TMAIN::LOT1,              "TRef_Part_Sql",     [] { ProductRegisterMode = ProductRegisterUse::Balances; }},
    {&TMAIN::LOT2,              "TRef_Part_Sql",     [] { ProductRegisterMode = ProductRegisterUse::DefaultLot; }},
    {&TMAIN::mmref_brand,       "TRef_Brand",        nullptr},
    {&TMAIN::mmref_customer,    "TRef_Cust_Sql",     [] { CustomerPickMode = CustomerPick::Browse; }},
    {&TMAIN::mmref_grade,       "TRef_Grade",        nullptr},
    {&TMAIN::mmref_supply,      "TRef_Supply_Sql",   nullptr},
    {&TMAIN::mmref_sale,        "TRef_Sale_Sql",     nullptr},
    {&TMAIN::mmref_scale,       "Tfscale",           nullptr},
    {&TMAIN::mmref_scale_mix,   "Tfscale_mix",       nullptr},
    {&TMAIN::mmref_short,       "TRef_declare",      nullptr},
    {&TMAIN::mmref_print_rent,  "TRef_rent_sys",     nullptr},
    {&TMAIN::mmref_print,       "TRef_Print",        nullptr},
    {&TMAIN::mmref_sys,         "TRef_Sys_Sql",      nullptr},
    {&TMAIN::N18,               "TRef_Branch",       nullptr},
    {&TMAIN::mmref_office,      "TRef_Office_Sql",   nullptr},
    {&TMAIN::mmchoose_database, "TChoose_Database",  nullptr},
    {&TMAIN::N52,               "Texport_product",   nullptr},
    {&TMAIN::LotNOSN1,          "Trep_product_detail", nullptr},
    {&TMAIN::N38,               "Tfind_product_true", nullptr},
    {&TMAIN::N39,               "TrPro",             nullptr},
    {&TMAIN::N9,                "TBest_Buy",         [] { BestSellerMode = BestSeller::MostBought; }},
    {&TMAIN::N10,               "TBest_Buy",         [] { BestSellerMode = BestSeller::BestSelling; }},
    {&TMAIN::N41,               "TPoint",            nullptr},
    {&TMAIN::mmrep_cust,        "Trepcust",          nullptr},
    {&TMAIN::mmrep_supply,      "Trepsupply",        nullptr},
    {&TMAIN::mmsalecom,         "TfSaleR",           nullptr},
    {&TMAIN::mmrep_rent_cust,   "Trep_rent_per",     nullptr},
    {&TMAIN::mmrep_rent_all,    "Trep_rent",         nullptr},
    {&TMAIN::mmrep_pay,         "Trep_rent_between", nullptr},
    {&TMAIN::mmrep_rent_income, "TRdebit1",          nullptr},
    {&TMAIN::mmrep_earn,        "Trep_earn",         nullptr},
    {&TMAIN::mmrep_contract,    "Trep_contract",     nullptr},
    {&TMAIN::mmrep_booking,     "Trep_booking",      nullptr},
    {&TMAIN::mmrep_rent_rent,   "TRflag0",           nullptr},
    {&TMAIN::mmrep_rent_live,   "TRflag1",           nullptr},
    {&TMAIN::mmrep_rent_return, "TRflag2",           nullptr},
    {&TMAIN::mmrep_rent_return_after,     "TRflag3", nullptr},
    {&TMAIN::mmrep_rent_pop,    "TRproduct2",        nullptr},
    {&TMAIN::mmrep_rent_after_not_return, "TRflag4", nullptr},
    {&TMAIN::N17,               "TRflag4",           nullptr},
    {&TMAIN::mmrep_debit_note_rent, "Trep_rent_continue", nullptr},
    {&TMAIN::N29,               "Trbuy_sale_lod",    [] { BuySaleReportMode = BuySaleReport::PurchaseLines; }},
    {&TMAIN::N33,               "Trbuy_sale_lod",    [] { BuySaleReportMode = BuySaleReport::SaleLines; }},
    {&TMAIN::N32,               "TsTax",             [] { TaxReportMode = TaxReport::Purchases; }},
    {&TMAIN::N34,               "TsTax",             [] { TaxReportMode = TaxReport::Sales; }},
    {&TMAIN::N55,               "Trbuy_sale_name",   [] { SaleByTimeMode = SaleByTime::Requested; }},
    {&TMAIN::mmana_in_out,      "Tprofit",           nullptr},
    {&TMAIN::mmrep_stockcard,   "TrStock_Card",      nullptr},
    {&TMAIN::mmrep_profit,      "Trep_profit",       nullptr},
    {&TMAIN::mmrep_ana_name,    "Trep_history_pro",  nullptr},
    {&TMAIN::mmrep_ana_group,   "Trep_history_group", nullptr},
    {&TMAIN::mmprint_barcode,   "Tprint_barcode",    nullptr},
});
// clang-format on

// Printouts that an item lays out and previews at once: their window only
// hosts the report and is never shown.
struct PrintoutItem {
  // Applied to the main window in ConnectMenuHandlers, as in WindowItem. There is no mode field,
  // so a printout that needs a mode set first does not fit this table.
  vcl::TMenuItem* TMAIN::*item;
  const char* windowClass;
};

// std::to_array takes the length from the rows, so a further printout needs only its row here and
// no count to keep in step.
const auto kPrintoutItems = std::to_array<PrintoutItem>({
    {&TMAIN::N20, "TrepSale"},
});

// The counterpart of TMAIN::OpenWindow for windows that stay hidden. It makes the same
// registration check but never calls Show, and it needs nothing from the main window, so it is a
// free function.
void OpenPrintout(const char* windowClass) {
  // The item can be clicked before its class is registered, so the check has to come before
  // CreateForm.
  if (!vcl::Application->IsRegistered(windowClass)) {
    vcl::ShowMessage(shell::kNotAvailableMessage);
    return;
  }
  // The returned form is not kept. Creating it is all this item does, so the layout and preview
  // have to start from the creation itself.
  vcl::Application->CreateForm(windowClass);
}

// The document windows that exist once. A request while one is open restores
// it, or, where the open window serves another mode, warns and opens nothing.
enum class WhenOpen { Restore, Warn };

// Two rows can share one window and one flag: mminstock and mmorder both use Tinstock and
// InstockOpen. The flag tells that the window is open, not which item opened it. If mmorder opened
// it with DocumentKind 5, a click on mminstock brings that same window back and DocumentKind is
// not changed to 3.
struct SingleWindowItem {
  vcl::TMenuItem* TMAIN::*item;
  const char* windowClass;
  // Must not be null here, unlike in WindowItem: the handler calls it without a check.
  ModeSetter setMode;
  // Points at the shared flag instead of copying it, so each click sees its current value. The
  // menu only reads the flag and never sets or clears it.
  const bool* openFlag;
  // Matters only while the flag is set. With the flag clear, both values lead to the same steps:
  // set the mode, then open the window.
  WhenOpen whenOpen;
};

// clang-format off
const auto kSingleWindowItems = std::to_array<SingleWindowItem>({
    {&TMAIN::mminstock,       "Tinstock",     [] { DocumentKind = 3; }, &InstockOpen,    WhenOpen::Restore},
    {&TMAIN::mmorder,         "Tinstock",     [] { DocumentKind = 5; }, &InstockOpen,    WhenOpen::Warn},
    {&TMAIN::mmin_from_order, "Tmove_order",  [] { DocumentKind = 3; }, &MoveOrderOpen,  WhenOpen::Restore},
    {&TMAIN::mmoutstock,      "Tmobile",      [] { DocumentKind = 1; }, &MobileOpen,     WhenOpen::Restore},
    {&TMAIN::mmcredit_note,   "Tcreditnote1", [] { DocumentKind = 0; }, &CreditNoteOpen, WhenOpen::Restore},
    {&TMAIN::mmquotation,     "Tmobile",      [] { DocumentKind = 7; }, &MobileOpen,     WhenOpen::Warn},
});
// clang-format on

// Help videos and pages, relative to the working directory.
struct DesktopFileItem {
  vcl::TMenuItem* TMAIN::*item;
  // Handed to shell::OpenWithDesktop as it stands. AppPath is not put in front, so these files are
  // not looked for in the data folder.
  const char* path;
};

const auto kDesktopFileItems = std::to_array<DesktopFileItem>({
    {&TMAIN::N37, "help_veltoservice/vsv_overview.mp4"},
    {&TMAIN::Backup1, "help_veltoservice/vsv_backup.mp4"},
    {&TMAIN::N53, "book/index.html"},
    {&TMAIN::N15, "veltorent50.html"},
    {&TMAIN::N881161, "paper/paper_long_6.html"},
    {&TMAIN::N881131, "paper/paper_long_3.html"},
    {&TMAIN::N88553A41, "paper/paper_short_3.html"},
});

// The toolbar's buttons stand for menu items; like the items, they do
// nothing while the item is disabled.
void ClickIfEnabled(vcl::TMenuItem& item) {
  // Enabled is read at the moment of the click. Login and logout switch the items, so a button
  // follows the user's rights without a check of its own.
  if (item.Enabled()) item.Click();
}

}  // namespace

// Connects the menu tables first, then the items with a handler of their own, then the toolbar.
// The menu items and buttons must already exist, because their pointers are used here. A new item
// of a known sort needs only a table row; one with other behaviour gets its own line below the
// loops.
void TMAIN::ConnectMenuHandlers() {
  // The handlers keep a reference to their row after the loop ends. That holds because the tables
  // are constants at namespace scope and live as long as the program; a table local to this method
  // would leave the handlers with dangling references.
  for (const WindowItem& entry : kWindowItems) {
    (this->*entry.item)->OnClick = [this, &entry] {
      // The mode is set before the window exists, so that it is already in place while the window
      // is being created. It is also set when OpenWindow then finds the class not registered.
      if (entry.setMode != nullptr) entry.setMode();
      OpenWindow(entry.windowClass);
    };
  }
  for (const PrintoutItem& entry : kPrintoutItems) {
    (this->*entry.item)->OnClick = [&entry] { OpenPrintout(entry.windowClass); };
  }
  for (const SingleWindowItem& entry : kSingleWindowItems) {
    (this->*entry.item)->OnClick = [this, &entry] {
      // Tested before anything is changed. OpenWindow makes a new window at each call, so this
      // test is what keeps a document window single.
      if (*entry.openFlag) {
        if (entry.whenOpen == WhenOpen::Restore) {
          RestoreWindow(entry.windowClass);
        } else {
          WarnSalesWindowOpen();
        }
        // Leaves before setMode, so a click that only restores or warns keeps DocumentKind as it
        // was.
        return;
      }
      entry.setMode();
      OpenWindow(entry.windowClass);
    };
  }
  for (const DesktopFileItem& entry : kDesktopFileItems) {
    (this->*entry.item)->OnClick = [&entry] { shell::OpenWithDesktop(entry.path); };
  }
  mmlogin1->OnClick = [this] { mmlogin1Click(); };
  CannotReadTHAI1->OnClick = [this] { CannotReadTHAI1Click(); };
  EXIT1->OnClick = [this] { EXIT1Click(); };
  // Goes through OpenWindow, so the click shows the not-available message until TAboutMe is
  // registered.
  KELDASOFT1->OnClick = [this] { OpenWindow("TAboutMe"); };

  // The buttons carry no logic: each passes its click to a menu item, whose handler sets the mode
  // and opens the window. While mmrent is disabled, for instance, a click on sbtnRent ends in
  // ClickIfEnabled.
  sbtnLogin->OnClick = [this] { ClickIfEnabled(*mmlogin1); };
  sbtnFind->OnClick = [this] { ClickIfEnabled(*mmsearch); };
  sbtnInstock->OnClick = [this] { ClickIfEnabled(*mminstock); };
  sbtnOutstock->OnClick = [this] { ClickIfEnabled(*mmoutstock); };
  sbtnRef->OnClick = [this] { ClickIfEnabled(*mmoutstock); };
  SpeedButton9->OnClick = [this] { ClickIfEnabled(*mmoutstock); };
  sbtnRent->OnClick = [this] { ClickIfEnabled(*mmrent); };
}

void TMAIN::mmlogin1Click() {
  vcl::TForm* login = vcl::Application->CreateForm("Tpassword_advance");
  // Holds the main window until the login window closes, so no item can be used while the rights
  // are being changed. The login window asks to be freed when it closes, so the pointer must not
  // be used after this call.
  login->ShowModal();
}

void TMAIN::CannotReadTHAI1Click() { vcl::ShowMessage(kCannotReadThaiMessage); }

// Only asks for the close. FormClose can still refuse it, when the user answers no or another
// window stays open.
void TMAIN::EXIT1Click() { Close(); }

// Only informs the user. The caller itself has to return without opening a window.
void TMAIN::WarnSalesWindowOpen() { vcl::ShowMessage(kSalesWindowOpenMessage); }

// Creates a new window at each call and never looks for an open one, so a window that may exist
// only once needs its flag tested first, as the single-window handler does.
void TMAIN::OpenWindow(const std::string& className) {
  if (!vcl::Application->IsRegistered(className)) {
    vcl::ShowMessage(shell::kNotAvailableMessage);
    return;
  }
  vcl::TForm* window = vcl::Application->CreateForm(className);
  // A form can already be visible once it is created; it is then left as it is.
  if (!window->Visible()) window->Show();
}

// Finds the window by class name, since the menu keeps no pointers to the windows it opened. When
// none is found, nothing happens. The normal state also undoes a maximized window, not only a
// minimized one.
void TMAIN::RestoreWindow(const std::string& className) {
  if (vcl::TForm* window = vcl::Application->FindForm(className)) window->SetWindowState(vcl::wsNormal);
}
