#pragma once
// TRent_New: the rental counter window. The user loads a customer, then, by
// the mode chosen before loading, writes a new rent voucher item by item
// (each line is stored the moment it is added), returns items the customer
// holds (all returns of one visit share one return voucher), or looks at and
// corrects items already returned. Finishing a voucher or a return visit
// pulses the cash drawer once and offers the printouts. Stored lines are
// edited, deleted, un-returned or restored only with the edit permission.
//
// Everything the window works with - the list mode, the working line, its
// voucher numbers, the settings read at activation, the totals - belongs to
// the window object, so two open rental windows never write under each
// other's numbers. The shared state is touched only where the system expects
// it: the edit permission, and the print hand-off (the highlighted line's
// vouchers, and the numbers set just before a printout).
//
// The handlers are grouped in files by what they serve:
//   rent_new_form.cpp      the form description
//   rent_new.cpp           activation, modes, customer, line lists, totals
//   rent_new_add.cpp       the period panel and adding a line
//   rent_new_return.cpp    returns, undoing and restoring a return
//   rent_new_finish.cpp    finishing a voucher: drawer and printouts
//   rent_new_edit.cpp      editing and deleting lines, the edit permission
//   rent_new_print_list.cpp  reprinting from the print list
//   rent_new_search.cpp    the customer and product search pages

#include <memory>
#include <string>

#include "common/globals.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/dates.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"
#include "rental/line_edit_page.h"
#include "rental/print_list_page.h"
#include "rental/rental_document_window.h"
#include "rental/rental_line.h"
#include "rental/rental_numbering.h"
#include "rental/tier_pricing.h"

class TRent_New : public TRentalDocumentWindow, public rental::PrintListPage {
 public:
  explicit TRent_New(vcl::TComponent* owner);
  ~TRent_New() override;

  // The list modes of RadioGroup1.
  enum class ListMode { NewRental = 1, Return = 2, Returned = 3 };

  // --- pages ---
  vcl::TPageControl* PageControl1;
  vcl::TTabSheet* TabSheet1;
  vcl::TTabSheet* print_all;
  vcl::TTabSheet* edit_product;
  vcl::TTabSheet* tab_return;
  vcl::TTabSheet* view_return;
  vcl::TTabSheet* after_return;
  vcl::TTabSheet* tab_restore;
  vcl::TTabSheet* TabSheet2;

  // --- line list page ---
  vcl::TLabel* Label109;
  vcl::TDBGrid* DBGrid6;
  vcl::TPanel* Panel8;
  vcl::TButton* Button10;
  vcl::TButton* Button17;
  vcl::TButton* Button16;
  vcl::TSpeedButton* SpeedButton10;
  vcl::TButton* Button30;
  vcl::TLabel* Label135;
  vcl::TEdit* Edit64;
  // Typed voucher numbers.
  vcl::TPanel* panel_bill;
  vcl::TLabel* Label136;
  vcl::TEdit* Edit66;
  vcl::TButton* Button42;

  // --- product search page: the lot field beside the shared ones ---
  vcl::TLabel* Label29;
  vcl::TEdit* Edit63;

  // The line edit page, with the remark and the payment choice; its return
  // fields show outside the new-rental mode only.
  rental::LineEditPage editPage;

  // --- return page ---
  vcl::TPanel* Panel10;
  vcl::TEdit* Edit17;
  vcl::TEdit* Edit18;
  vcl::TEdit* Edit65;
  vcl::TEdit* Edit19;
  vcl::TEdit* Edit20;
  vcl::TEdit* Edit21;
  vcl::TEdit* Edit22;
  vcl::TEdit* Edit23;
  vcl::TEdit* Edit24;
  vcl::TEdit* Edit25;
  vcl::TEdit* Edit28;
  vcl::TEdit* Edit26;
  vcl::TEdit* Edit27;
  vcl::TEdit* Edit61;
  vcl::TRadioGroup* RadioGroup6;
  vcl::TButton* Button8;
  vcl::TButton* Button9;

  // --- cancel-return page ---
  vcl::TPanel* Panel13;
  // The return number over the panel's fields: a panel's own caption is
  // drawn across them.
  vcl::TLabel* ReturnNumberLabel;
  vcl::TDBGrid* DBGrid5;
  vcl::TEdit* Edit29;
  vcl::TEdit* Edit30;
  vcl::TEdit* Edit31;
  vcl::TEdit* Edit32;
  vcl::TEdit* Edit33;
  vcl::TEdit* Edit36;
  vcl::TEdit* Edit37;
  vcl::TEdit* Edit38;
  vcl::TEdit* Edit39;
  vcl::TEdit* Edit40;
  vcl::TButton* Button1;
  vcl::TButton* Button19;
  vcl::TButton* Button20;
  vcl::TButton* Button18;

  // --- returned-lines page ---
  vcl::TDBGrid* DBGrid9;

  // --- restore page ---
  vcl::TPanel* Panel15;
  // The rent voucher number over the panel's fields.
  vcl::TLabel* RentNumberLabel;
  vcl::TEdit* Edit41;
  vcl::TEdit* Edit42;
  vcl::TEdit* Edit43;
  vcl::TEdit* Edit44;
  vcl::TEdit* Edit45;
  vcl::TEdit* Edit46;
  vcl::TEdit* Edit47;
  vcl::TEdit* Edit48;
  vcl::TEdit* Edit49;
  vcl::TEdit* Edit50;
  vcl::TEdit* Edit51;
  vcl::TEdit* Edit52;
  vcl::TButton* Button25;
  vcl::TButton* Button26;

  // --- print list page ---
  vcl::TButton* Button41;
  vcl::TButton* Button2;

  // --- data access ---
  ado::TADOQuery* q_view_return;
  data::TDataSource* data_q_view_return;
  ado::TADOQuery* Table_Grade;

  // --- window and customer (rent_new.cpp) ---
  void FormCreate();
  void FormActivate();
  void RadioGroup1Click();
  void Edit2KeyPress(char32_t& key);
  void DBGrid1KeyPress(char32_t& key);
  void DataSource1DataChange() override;
  void data_q_view_returnDataChange();
  void Edit64KeyPress(char32_t& key);
  void Button15Click();
  void ResetRentWindow();
  void ShowVoucherTotals();
  void ShowCustomerTotals();

  // --- adding a line (rent_new_add.cpp) ---
  void Button32Click();
  void Button39Click() override;
  // The day count and the summary follow the calendars.
  void MonthCalendar1Click() override;
  void Button23Click();
  void Button42Click();
  void AddRentLine();
  double TierPrice(rental::PriceBasis basis, double quantity);
  double MemberQuotaLeft(const std::string& customerCode, const std::string& productCode);
  bool CustomerNeverHadProduct(const std::string& customerCode, const std::string& productCode);

  // --- returns (rent_new_return.cpp) ---
  void Button16Click();
  void StartReturn();
  void Edit21Exit();
  void Edit24Exit();
  void Edit28Exit();
  void Button8Click();
  void Button9Click();
  void Button12Click();
  void SpeedButton10Click();
  void Button1Click();
  void Button19Click();
  void Button20Click();
  void Button18Click();
  void Button30Click();
  void DBGrid1DblClick();
  void DBGrid9DblClick();
  void Button25Click();
  void Button26Click();

  // --- finishing (rent_new_finish.cpp) ---
  void OpenCashDrawer();
  void PrintRentVoucher();
  void PrintDepositReceipt();
  void PrintReturnVoucher();

  // --- editing, deleting, permission (rent_new_edit.cpp) ---
  void Button10Click();
  void OpenLineEditPage();
  void Button37Click();
  void Button5Click();
  void Button3Click();
  void Button35Click();
  void Button40Click();
  void Button43Click();
  void Edit12Exit();
  void Button17Click();

  // --- print list (rent_new_print_list.cpp) ---
  void Button13Click();
  void RadioGroup2Click();
  void btn_rentClick();
  void Button36Click();
  void btn_retnClick();
  void Button41Click();
  void Button2Click();

  // --- search pages (rent_new_search.cpp) ---
  void Button14Click() override;
  void Button22Click();
  void Edit35KeyPress(char32_t& key);
  void Edit63KeyPress(char32_t& key);
  void DBGrid8CellClick();
  void DBGrid8KeyPress(char32_t& key);
  void Button31Click();

 protected:
  void LoadCustomerLines() override;

 private:
  // Which voucher FinishVoucher ends.
  enum class FinishState { Rent, Return };

  // Form description (rent_new_form.cpp).
  void CreateLoginPanel();
  void CreateLinePage();
  // The period panel and the search pages.
  void CreateSharedParts();
  void CreateEditPage();
  void CreateReturnPage();
  void CreateCancelReturnPage();
  void CreateRestorePage();
  void CreatePrintPage();
  void CreateDataAccess();
  void ConnectEnterMoves();

  // Activation and lists (rent_new.cpp).
  void ReadSettings();
  void ClearTotalsDisplay();
  // Makes `query` select the loaded customer's lines of the list mode.
  void SelectCustomerLines(ado::TADOQuery& query);
  // Opens Table1 on the lines of the customer in the list mode.
  void OpenCustomerList() override;
  std::string LinesTable() const override { return rental::kRentLines; }
  // Opens q_view_return on the lines of ReturnNo.
  void OpenReturnList();
  void ShowItemEntry(bool visible);
  void LeaveCustomer();
  bool ListHasLines() const;
  void OpenPeriodPanel(bool fromKey);

  // Adding (rent_new_add.cpp).
  void UpdatePeriodSummary();
  // The day count of the period panel's calendars, as its Edit58 shows it.
  int PeriodCount() const;
  // Units, periods and price mode back to one day; the calendars start today
  // and end tomorrow, or today.
  void ResetPeriodEntry(bool endTomorrow);
  // Takes the voucher number for a new line; false when none is accepted.
  bool TakeVoucherNumber();
  void InsertLine(const rental::RentalLine& line) override;
  void ClearItemEntry();

  // Returns (rent_new_return.cpp).
  void ApplyFineRule(double lateDays, double fineRate);
  // Days from the due date to the return date, none before it; a due date
  // that cannot be read counts none.
  double LateDays(const std::string& returnDate, const std::string& dueDate) const;
  // Whether Edit24 holds a date; when not, says what is wrong with it.
  bool ReturnDateIsValid() const;
  // Late days from the return date and the due date shown, and the fine.
  void RecountLateDays();
  void FillCancelReturnPanel();
  void OpenRestorePanel();
  // Runs the undo (or restore) statement on the line; false when it failed.
  bool UpdateReturnedLine(std::int64_t lineAuto, bool restore);

  // Finishing (rent_new_finish.cpp).
  void FinishVoucher(FinishState state);
  double VoucherDeposits(const std::string& rentNo);
  void CloseListsAndReset();

  // Editing (rent_new_edit.cpp).
  // True when the edit permission is held; otherwise shows the login panel.
  bool HasEditPermission();
  bool EditQuantityAllowed(double newQuantity);
  void ReloadAfterEdit();
  void ApplyPriceWithWithholding();

  // Print list (rent_new_print_list.cpp).
  void OpenPrintList(bool distinctVouchers);
  std::string PrintListText(const char* column) const;
  void PrintReturnFromList(ReturnSlip slipKind);

  // The loaded customer's code.
  const std::string& CustomerCode() const { return customerCode_; }

  ListMode mode_ = ListMode::NewRental;
  bool firstActivation_ = true;

  // Settings read at activation: the tier thresholds and the drawer port.
  rental::TierPricing pricing_;
  std::string comPort_;

  // The loaded customer and the line being worked on.
  std::string customerCode_;
  std::string customerName_;
  double memberDiscount_ = 0;
  rental::RentalLine line_;
  std::string chosenCode_;
  std::string chosenName_;
  std::string chosenLot_;
  double quantity_ = 1;
  rental::PriceBasis basis_ = rental::PriceBasis::Daily;

  // Return in progress.
  std::string returnTime_;

  // Line edit in progress.
  std::int64_t editAuto_ = 0;
  double storedQuantity_ = 0;

};
