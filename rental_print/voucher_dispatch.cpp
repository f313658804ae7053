/*
 * Turns a print setting into a layout and a column mode, then runs that layout. The Choose
 * functions are pure: they look only at their arguments, so the same setting and window give the
 * same answer. The Print routines store the hand-off globals, read the settings, ask the matching
 * Choose function and pass the result to Run. The globals have to be set before Run, because the
 * layout takes its document and column mode from them and not from arguments.
 */
#include "rental_print/voucher_dispatch.h"

#include "rental_print/layout_output.h"
#include "rental_print/prn_earn1.h"
#include "rental_print/prn_earn3.h"
#include "rental_print/prn_earn4s.h"
#include "rental_print/prn_rent1.h"
#include "rental_print/prn_rent1e.h"
#include "rental_print/prn_rent2.h"
#include "rental_print/prn_rent2e.h"
#include "rental_print/prn_rent3.h"
#include "rental_print/prn_rent4.h"
#include "rental_print/prn_rent5.h"
#include "rental_print/prn_rent_uln.h"

namespace rental_print {

namespace {

// Settings "0" to "3": short or long paper, by code or by running number.
struct PaperChoice {
  bool longPaper = false;
  SlipColumn columnMode = SlipColumn::None;
};

// Matches the whole setting, so an empty text or one with a stray blank is refused. On false the
// caller's choice is untouched, and the callers go on to test for "4".
bool PaperChoiceOf(std::string_view setting, PaperChoice& choice) {
  if (setting == "0") choice = {false, SlipColumn::ProductCode};
  else if (setting == "1") choice = {true, SlipColumn::ProductCode};
  else if (setting == "2") choice = {false, SlipColumn::LineNumber};
  else if (setting == "3") choice = {true, SlipColumn::LineNumber};
  else return false;
  return true;
}

// The mode of the customer-made choice "4".
constexpr SlipColumn kCustomerMadeMode = SlipColumn::LineNumber;

// Gives null for None, so Run filters that value out first. The switch has no default, which lets
// a compiler with switch warnings on report an enumerator that was added without a case here.
TRentalLayout* CreateLayout(TVoucherLayout layout, vcl::TComponent& owner) {
  switch (layout) {
    case TVoucherLayout::None: return nullptr;
    case TVoucherLayout::PrnRent1: return owner.Create<TPrnRent1>();
    case TVoucherLayout::PrnRent3: return owner.Create<TPrnRent3>();
    case TVoucherLayout::PrnRent1e: return owner.Create<TPrnRent1e>();
    case TVoucherLayout::PrnRentUln: return owner.Create<TPrnRentUln>();
    case TVoucherLayout::PrnRent2: return owner.Create<TPrnRent2>();
    case TVoucherLayout::PrnRent4: return owner.Create<TPrnRent4>();
    case TVoucherLayout::PrnRent2e: return owner.Create<TPrnRent2e>();
    case TVoucherLayout::PrnRent5: return owner.Create<TPrnRent5>();
    case TVoucherLayout::PrnEarn1: return owner.Create<TPrnEarn1>();
    case TVoucherLayout::PrnEarn3: return owner.Create<TPrnEarn3>();
    case TVoucherLayout::PrnEarn4s: return owner.Create<TPrnEarn4s>();
  }
  return nullptr;
}

// Creates the layout for the application, which keeps it until it frees
// itself, and previews it when view1 is "0", otherwise prints it.
TVoucherLayout Run(TVoucherLayout layout, const std::string& view1) {
  // Has to come before CreateLayout, whose null result for None would be dereferenced below.
  if (layout == TVoucherLayout::None) return layout;
  PreviewOrPrint(*CreateLayout(layout, LayoutOwner()), view1);
  return layout;
}

}  // namespace

std::string LayoutClassName(TVoucherLayout layout) {
  switch (layout) {
    case TVoucherLayout::None: return "";
    case TVoucherLayout::PrnRent1: return "TPrnRent1";
    case TVoucherLayout::PrnRent3: return "TPrnRent3";
    case TVoucherLayout::PrnRent1e: return "TPrnRent1e";
    case TVoucherLayout::PrnRentUln: return "TPrnRentUln";
    case TVoucherLayout::PrnRent2: return "TPrnRent2";
    case TVoucherLayout::PrnRent4: return "TPrnRent4";
    case TVoucherLayout::PrnRent2e: return "TPrnRent2e";
    case TVoucherLayout::PrnRent5: return "TPrnRent5";
    case TVoucherLayout::PrnEarn1: return "TPrnEarn1";
    case TVoucherLayout::PrnEarn3: return "TPrnEarn3";
    case TVoucherLayout::PrnEarn4s: return "TPrnEarn4s";
  }
  return "";
}

// For example, line3 "3" gives long paper with LineNumber and so TPrnRent3, whatever the window
// and layout set; those two count only for "4".
TLayoutChoice ChooseRentVoucherLayout(std::string_view line3, TRentVoucherWindow window,
                                      TCustomerLayoutSet layoutSet) {
  PaperChoice paper;
  if (PaperChoiceOf(line3, paper)) {
    return {paper.longPaper ? TVoucherLayout::PrnRent3 : TVoucherLayout::PrnRent1, paper.columnMode};
  }
  if (line3 != "4") return {};
  TVoucherLayout layout = TVoucherLayout::None;
  // The order of the tests decides. Ferol wins in both windows, and the rental window comes before
  // Uln, so an Uln office gets TPrnRent1e there and TPrnRentUln only from the add-items window.
  if (layoutSet == TCustomerLayoutSet::Ferol) {
    layout = TVoucherLayout::PrnRent3;
  } else if (window == TRentVoucherWindow::RentalWindow) {
    layout = TVoucherLayout::PrnRent1e;
  } else if (layoutSet == TCustomerLayoutSet::Uln) {
    layout = TVoucherLayout::PrnRentUln;
  }
  // Reached from the add-items window when the layout set is neither Ferol nor Uln. The default
  // choice keeps the column mode at None, so no mode is reported for a voucher that is not
  // printed.
  if (layout == TVoucherLayout::None) return {};
  return {layout, kCustomerMadeMode};
}

TLayoutChoice ChooseReturnVoucherLayout(std::string_view line4, TReturnVoucherWindow window,
                                        TCustomerLayoutSet layoutSet) {
  PaperChoice paper;
  if (PaperChoiceOf(line4, paper)) {
    return {paper.longPaper ? TVoucherLayout::PrnRent4 : TVoucherLayout::PrnRent2, paper.columnMode};
  }
  if (line4 != "4") return {};
  // Either condition is enough. With "4", an Uln office gets TPrnRent2e from the rental window but
  // TPrnRent5 from the quotation window, while Ferol gets TPrnRent5 from both.
  const bool receiptOfReturn =
      window == TReturnVoucherWindow::QuotationWindow || layoutSet == TCustomerLayoutSet::Ferol;
  return {receiptOfReturn ? TVoucherLayout::PrnRent5 : TVoucherLayout::PrnRent2e, kCustomerMadeMode};
}

TLayoutChoice ChooseDepositReceiptLayout(std::string_view line9, TDepositReceiptWindow window) {
  PaperChoice paper;
  if (PaperChoiceOf(line9, paper)) {
    return {paper.longPaper ? TVoucherLayout::PrnEarn3 : TVoucherLayout::PrnEarn1, paper.columnMode};
  }
  // Unlike the other two tables this one takes no layout set, so the window alone settles "4".
  // From the quotation window the result is the same layout as for "3", with the same column mode.
  if (line9 != "4") return {};
  return {window == TDepositReceiptWindow::RentalWindow ? TVoucherLayout::PrnEarn4s
                                                        : TVoucherLayout::PrnEarn3,
          kCustomerMadeMode};
}

TVoucherLayout PrintRentVoucher(TRentVoucherWindow window, const std::string& rentNo) {
  // Stored before the settings are read, so the number stays changed even when the read fails or
  // nothing is printed.
  PrintRentNo = rentNo;
  const TPrintSettings settings = ReadPrintSettings();
  const TLayoutChoice choice = ChooseRentVoucherLayout(settings.line3, window, CustomerLayoutSet);
  // The mode is a global that outlives this call; without the test, an unknown setting would reset
  // it to None.
  if (choice.layout != TVoucherLayout::None) RentSlipColumnMode = choice.columnMode;
  return Run(choice.layout, settings.view1);
}

TVoucherLayout PrintReturnVoucher(TReturnVoucherWindow window, const std::string& returnNo,
                                  ReturnSlip slipKind) {
  PrintReturnNo = returnNo;
  // Layouts that follow the slip kind pick their title by it, so it has to be current before Run.
  ReturnSlipKind = slipKind;
  const TPrintSettings settings = ReadPrintSettings();
  const TLayoutChoice choice = ChooseReturnVoucherLayout(settings.line4, window, CustomerLayoutSet);
  if (choice.layout != TVoucherLayout::None) RentSlipColumnMode = choice.columnMode;
  return Run(choice.layout, settings.view1);
}

// Takes no number: RentNo has to hold the voucher before the call. The mode goes to
// DepositSlipColumnMode, which leaves the mode of the rent and return vouchers alone.
TVoucherLayout PrintDepositReceipt(TDepositReceiptWindow window) {
  const TPrintSettings settings = ReadPrintSettings();
  const TLayoutChoice choice = ChooseDepositReceiptLayout(settings.line9, window);
  if (choice.layout != TVoucherLayout::None) DepositSlipColumnMode = choice.columnMode;
  return Run(choice.layout, settings.view1);
}

}  // namespace rental_print
