#pragma once
// TRentalOfferWindow: the design the rental quotation window (TTmp_Rent) and
// the booking window (TBooking) share. It is the rental window's design
// applied to a lines table of its own (`tmp_rent`, `tmp_book`): the same
// header, line list, period panel, search pages, line edit page, totals,
// edit-permission login and cash drawer, with two list modes, "เพิ่มใหม่"
// (write a new document for the customer loaded) and "แก้ไข" (edit or delete
// the customer's lines of every document). An offer reserves nothing: no
// quota, no stock check, and its lines have no return, payment or stock life
// (F_END "1", F_OK "1", STK_POST 1 for good).
//
// What each window does its own way - how an item is priced and added, how
// an edited line is priced, the list page's statement and the printout - is
// left to the derived window.
//
// Everything the window works with belongs to the window object: its
// numbers, the period held for the next line, the settings it read. Each new
// document starts with a period of one day, today to tomorrow.
//
// The handlers are grouped in files by what they serve:
//   rental_offer_window_form.cpp  the form description
//   rental_offer_window.cpp       activation, modes, customer, lines, totals,
//                                 adding, finishing, deleting, the list page
//   rental_offer_window_edit.cpp  the line edit page

#include <memory>
#include <string>
#include <vector>

#include "platform/ado/ado_query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/label.h"
#include "rental/line_edit_page.h"
#include "rental/print_list_page.h"
#include "rental/rental_document_window.h"
#include "rental/rental_line.h"
#include "rental/rental_numbering.h"
#include "rental/tier_pricing.h"

class TRentalOfferWindow : public TRentalDocumentWindow, public rental::PrintListPage {
 public:
  ~TRentalOfferWindow() override;

  // The list modes of RadioGroup1.
  enum class ListMode { New = 0, Edit = 1 };

  // What the window calls its documents.
  struct Wording {
    std::string caption;         // the window's caption
    std::string listHeading;     // above the line list
    std::string finishCaption;   // Button12 before a customer is loaded
    std::string printQuestion;   // asked when a new document is finished
    std::string printButton;     // btn_rent of the list page
    std::vector<std::string> sortChoices;  // RadioGroup2
  };

  // --- pages ---
  vcl::TPageControl* PageControl1;
  vcl::TTabSheet* TabSheet1;
  vcl::TTabSheet* print_all;
  vcl::TTabSheet* edit_product;

  // --- line list page ---
  vcl::TLabel* Label109;
  vcl::TLabel* NumberLabel;  // "#" + the document's number
  vcl::TDBGrid* DBGrid6;
  vcl::TPanel* Panel8;
  vcl::TButton* Button10;
  vcl::TButton* Button17;
  // The rental window's return buttons, carried by the form and never shown.
  vcl::TButton* Button16;
  vcl::TSpeedButton* SpeedButton10;

  // --- list page: the back button beside the shared ones ---
  vcl::TButton* Button2;

  rental::LineEditPage editPage;

  // --- window, customer and lines (rental_offer_window.cpp) ---
  void FormCreate();
  void FormActivate();
  void RadioGroup1Click();
  void Edit2KeyPress(char32_t& key);
  void DataSource1DataChange() override;
  void Button15Click();
  void Button12Click();
  void ResetRentWindow();
  void ShowVoucherTotals();
  // The period panel.
  void Button32Click();
  void Button39Click() override;
  // The period picked is held for the next line at once.
  void MonthCalendar1Click() override;
  // The search pages.
  void Button22Click();
  void Edit35KeyPress(char32_t& key);
  void Button23Click();
  void Button31Click();
  // Deleting and the list page.
  void Button17Click();
  void Button13Click();
  void RadioGroup2Click();
  void btn_rentClick();
  void Button2Click();
  void OpenCashDrawer();

  // --- the line edit page (rental_offer_window_edit.cpp) ---
  void Button10Click();
  void OpenLineEditPage();
  void Button37Click();
  void Button5Click();
  void Button3Click();

 protected:
  TRentalOfferWindow(vcl::TComponent* owner, Wording wording);

  void LoadCustomerLines() override;

  // --- what the derived window says ---
  // The heads of its document series and of its second (return) series.
  virtual std::string DocumentHead() const = 0;
  virtual std::string SecondHead() const = 0;
  // In "เพิ่มใหม่", once the product chosen is known to be stock-kept: asks
  // what it must and adds the line (AddLine).
  virtual void AddChosenItem() = 0;
  // The unit price of a new line, with the line amount and the deposit per
  // unit; false (after telling the user) when the line cannot be priced.
  struct LinePrice {
    double unitPrice = 0;
    double price = 0;
    double depositPerUnit = 0;
  };
  virtual bool PriceNewLine(LinePrice& linePrice) = 0;
  // Whether the lines also carry the document's date and their dates
  // year-first (V_DATE, RD_BORROW, RD_LIMIT).
  virtual bool StoresYearFirstDates() const { return false; }
  // The edit page's "ประมวลผล": fills the unit price, deposit and fine rate
  // fields and the amount labels for the line being edited.
  struct EditValues {
    double quantity = 0;
    double discount = 0;
    double unitPrice = 0;  // as the field shows it
    double periods = 0;
    rental::PriceBasis basis = rental::PriceBasis::Daily;
  };
  virtual void RecomputeEditedLine(const EditValues& values) = 0;
  // The unit price and the rent before the discount an edited line is saved
  // with; false (after telling the user) when it cannot be priced.
  virtual bool SavedUnitPrice(const EditValues& values, double& unitPrice) = 0;
  virtual double SavedLineRent(double unitPrice, const EditValues& values) const = 0;
  // The deposit per unit an edited line is saved with, from the deposit field
  // and the line's stored deposit: the field's number when it is above 0.
  virtual double SavedDepositPerUnit(double depositField, double storedDeposit) const;
  // Opens the list page's documents on `list`, by number or (with `byName`)
  // by the customer's name.
  virtual void OpenList(ado::TADOQuery& list, bool byName) = 0;
  // Prints the document `number` (PrintQuotation, PrintBookingSlip).
  virtual void PrintDocument(const std::string& number) = 0;

  // --- what the derived window uses ---
  ListMode Mode() const { return mode_; }
  const std::string& CustomerCode() const { return customerCode_; }
  rental::RentalNumbering& Numbering() { return *numbering_; }
  const rental::TierPricing& Pricing() const { return pricing_; }
  // The product code and lot chosen on the search page.
  const std::string& ChosenCode() const { return chosenCode_; }
  const std::string& ChosenLot() const { return chosenLot_; }
  // The units and price mode of the next line, taken from the period panel.
  double Quantity() const { return quantity_; }
  rental::PriceBasis Basis() const { return basis_; }
  // The period held for the next line: the dates and the whole days between.
  // Whether a line may be added for the period held: it lasts a day at
  // least. Says why not, and holds a fresh period instead.
  bool HeldPeriodAllowed();
  const std::string& HeldStart() const { return heldStart_; }
  const std::string& HeldEnd() const { return heldEnd_; }
  int HeldPeriods() const { return heldPeriods_; }
  // Whether the list shows lines.
  bool ListHasLines() const;
  // Adds one line of the chosen product: numbers the document when it is
  // not yet numbered, reads the product (Table5), prices the line
  // (PriceNewLine) and inserts it.
  void AddLine();
  void OpenCustomerList() override;
  // The edit page: the product of the line, read when the page opened.
  bool HasEditedProduct() const { return Table5->Active() && !Table5->IsEmpty(); }
  double EditedProductNumber(const char* column) const;

  Wording wording_;

 private:
  // Form description (rental_offer_window_form.cpp).
  void CreateLinePage();
  void CreateSharedParts();
  void CreateListPage();

  void ReadSettings();
  void ClearTotals();
  void SelectCustomerLines(ado::TADOQuery& query);
  void ShowItemEntry(bool visible);
  void ShowCustomerTotals();
  void ShowTotals(ado::TADOQuery& lines);
  void LeaveCustomer();
  void FinishVoucher();
  void OpenPeriodPanel(bool fromKey);
  // One unit, daily prices, today to tomorrow, held for the next line.
  void HoldFreshPeriod();
  // The summary line of the period the next line takes.
  std::string HeldSummary() const;
  // Holds the calendars' period for the next line and shows its summary.
  void HoldPeriodShown();
  // The calendars and the day count show the period held (today to
  // tomorrow before any).
  void ShowHeldPeriod();
  // Units, day count and price mode back to 1, 1 and daily after an item.
  void ClearItemEntry();
  void InsertLine(const rental::RentalLine& line) override;
  void ReloadAfterEdit();
  void OpenListPage();

  ListMode mode_ = ListMode::New;
  bool firstActivation_ = true;
  rental::TierPricing pricing_;
  std::string comPort_;

  std::string customerCode_;
  std::string customerName_;
  rental::RentalLine line_;
  std::string chosenCode_;
  std::string chosenLot_;
  double quantity_ = 1;
  rental::PriceBasis basis_ = rental::PriceBasis::Daily;
  std::string heldStart_;
  std::string heldEnd_;
  int heldPeriods_ = 0;
  std::int64_t editAuto_ = 0;
};
