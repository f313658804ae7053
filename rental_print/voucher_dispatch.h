#pragma once
// The one place where a rental window turns the rental print settings into a
// printout. A window calls one of the Print* routines below and keeps nothing:
// the routine reads the first row of rent_sys, sets the hand-off values the
// layouts read (common/globals.h), creates the chosen layout and previews it
// when rent_sys.view1 is "0", otherwise prints it at once. The layout reads
// the document itself and frees itself after the preview or the print
// (rental_layout.h).
//
// The choice tables are functions of their own, so a window test and the
// settings can rely on one rule:
//   setting  rent voucher  return voucher  deposit receipt  column mode
//   "0"      TPrnRent1     TPrnRent2       TPrnEarn1        ProductCode
//   "1"      TPrnRent3     TPrnRent4       TPrnEarn3        ProductCode
//   "2"      TPrnRent1     TPrnRent2       TPrnEarn1        LineNumber
//   "3"      TPrnRent3     TPrnRent4       TPrnEarn3        LineNumber
//   "4"      customer-made, by window and CustomerLayoutSet  LineNumber
//   other    nothing is printed and the column mode is left unchanged.

#include <string>
#include <string_view>

#include "common/globals.h"

namespace rental_print {

// Every layout the choice tables name.
enum class TVoucherLayout {
  None,  // nothing is printed
  PrnRent1,
  PrnRent3,
  PrnRent1e,
  PrnRentUln,
  PrnRent2,
  PrnRent4,
  PrnRent2e,
  PrnRent5,
  PrnEarn1,
  PrnEarn3,
  PrnEarn4s,
};

// The class name of a layout ("TPrnRent1"); "" for None.
std::string LayoutClassName(TVoucherLayout layout);

struct TLayoutChoice {
  TVoucherLayout layout = TVoucherLayout::None;
  // The first-column mode handed to the layout; None with no layout.
  SlipColumn columnMode = SlipColumn::None;
  bool operator==(const TLayoutChoice&) const = default;
};

// The windows that print each document; the customer-made choice "4" differs
// by window.
enum class TRentVoucherWindow { RentalWindow, AddItemsWindow };
enum class TReturnVoucherWindow { RentalWindow, QuotationWindow };
enum class TDepositReceiptWindow { RentalWindow, QuotationWindow };

// Choice by rent_sys.line3 / line4 / line9.
TLayoutChoice ChooseRentVoucherLayout(std::string_view line3, TRentVoucherWindow window,
                                      TCustomerLayoutSet layoutSet);
TLayoutChoice ChooseReturnVoucherLayout(std::string_view line4, TReturnVoucherWindow window,
                                        TCustomerLayoutSet layoutSet);
TLayoutChoice ChooseDepositReceiptLayout(std::string_view line9, TDepositReceiptWindow window);

// The printing routines. Each reads rent_sys over a connection of its own made
// from BusinessConnectionString, creates the layout owned by vcl::Application
// (raising vcl::EComponentError when there is none) and returns the layout it
// printed (None when the setting names none). A database error propagates to
// the window's handler; a layout that failed stays with the application.
//
// Rent voucher: PrintRentNo := rentNo; by line3, RentSlipColumnMode := the
// mode; CustomerLayoutSet decides choice "4".
TVoucherLayout PrintRentVoucher(TRentVoucherWindow window, const std::string& rentNo);
// Return voucher: PrintReturnNo := returnNo, ReturnSlipKind := slipKind; by
// line4, RentSlipColumnMode := the mode.
TVoucherLayout PrintReturnVoucher(TReturnVoucherWindow window, const std::string& returnNo,
                                  ReturnSlip slipKind);
// Deposit receipt of the voucher RentNo; by line9, DepositSlipColumnMode := the mode.
TVoucherLayout PrintDepositReceipt(TDepositReceiptWindow window);

}  // namespace rental_print
