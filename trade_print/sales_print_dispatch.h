#pragma once
// The one place where the sales and credit-note windows turn the sale print
// settings of the office into a printout. The window passes its button, its
// document kind and the settings it read at activation (keldasys.line5, the
// layout code, and view1, "0" preview, "1" print at once); PrintDocNo
// already names the shown document. The routine sets PrintDocKind and
// PrintPaper, creates the layout for the application and previews or prints
// it; the layout reads the document itself and frees itself afterwards.
//
// Layout by line5 and button (receipt paper 2, delivery paper 1, document set
// paper 0):
//   "0" TfprnDO9s   "1" TfPrnDO8    "2" TfprnDO4s   "3" TfPrnDO9
//   "4" TfPrnSTORE9s
//   "5" TfPrnSTORE8, but TfPrnSTORE9s from the delivery button
//   "6" TfPos_Slip_Detail   "7" TfPos_Slip_Sum   "8" TfPrnDO8
//   "9" TfPrnDO8b, nothing from the delivery button
//   other: nothing.
// Orders and quotations (kinds 5 to 8) print nothing here. The credit-note
// window prints through PrintCreditNote.
//
// The purchase window's receipt and document-set buttons and the
// order-import window's three print buttons print the first layout family
// through PrintFirstFamilyDocument, by line5:
//   "0" TPrnDO9s   "1" TPrnDO8   "2" TPrnDO4s   "3" TPrnDO9
//   "4" TPrnDO2    "5" TPrnDO1
//   "6" the order-import window TPrnDO8; the purchase window shows that a
//       requisition has no receipt (no document set) and prints nothing
//   "7" the purchase window as "6"; the order-import window nothing
//   "8" the purchase window's receipt tPos_Slip_Detail_Vat, its document
//       set TPrnDO8; the order-import window nothing
//   other: nothing.
// The order-import window's delivery button prints a purchase order (kinds
// 5 and 6) in TPrnORD3 and a quotation (7 and 8) in TPrnQUO3, always as a
// preview.

#include <string>
#include <string_view>

namespace trade_print {

enum class TSalesPrintButton { Receipt, Delivery, DocumentSet };

enum class TSalesLayoutChoice {
  None,
  fprnDO9s,
  fPrnDO8,
  fprnDO4s,
  fPrnDO9,
  fPrnSTORE9s,
  fPrnSTORE8,
  fPos_Slip_Detail,
  fPos_Slip_Sum,
  fPrnDO8b,
  PrnDO9s,
  PrnDO8,
  PrnDO4s,
  PrnDO9,
  PrnDO2,
  PrnDO1,
  Pos_Slip_Detail_Vat,
  PrnORD3,
  PrnQUO3,
};

// The windows that print the first layout family.
enum class TFirstFamilyCaller { PurchaseWindow, OrderImportWindow };

// The paper a button prints: 2, 1 or 0.
int PaperOf(TSalesPrintButton button);

TSalesLayoutChoice ChooseSalesLayout(std::string_view line5, TSalesPrintButton button);

// The first-family layout of a sales or purchase document (kinds 1 to 4)
// by the caller's button and line5.
TSalesLayoutChoice ChooseFirstFamilyLayout(TFirstFamilyCaller caller, std::string_view line5,
                                           TSalesPrintButton button);

// The class name of a layout ("TfPrnDO8"); "" for None.
std::string LayoutClassName(TSalesLayoutChoice layout);

// Prints the shown document; returns the layout it used (None when nothing
// printed: a kind above 4, a code without a layout, or a view1 other than
// "0" and "1"). Without the application object it raises
// vcl::EComponentError and prints nothing.
TSalesLayoutChoice PrintSalesDocument(TSalesPrintButton button, int kind, std::string_view line5,
                                      std::string_view view1);

// Prints the shown document of the purchase or order-import window in the
// first layout family, handing over the window's kind and the button's
// paper; returns the layout it used, None when nothing printed.
TSalesLayoutChoice PrintFirstFamilyDocument(TFirstFamilyCaller caller, TSalesPrintButton button, int kind,
                                            std::string_view line5, std::string_view view1);

// Prints a credit note in TfprnNOTE8_1_1: CreditNotePrintNo := number,
// CreditNotePrintKind := 0, CreditNotePrintPaper := 1; a preview with view1
// "0", a print with "1", nothing otherwise. Returns whether it printed.
bool PrintCreditNote(const std::string& number, std::string_view view1);

}  // namespace trade_print
