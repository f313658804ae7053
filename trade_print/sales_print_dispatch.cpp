/*
 * Turns a print button, a document kind and the office's settings into one printout. The choosers
 * map codes to a layout without side effects; the Print functions filter the request, set the
 * globals that the layout reads, create the layout under the application object and preview or
 * print it. The globals must be set before Preview or Print runs. They may also stay changed when
 * nothing is printed, because the layout code and view1 are checked after they are set, except for
 * credit notes.
 */
#include "trade_print/sales_print_dispatch.h"

#include "common/globals.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/errors.h"
#include "trade_print/f_pos_slip_detail.h"
#include "trade_print/f_pos_slip_sum.h"
#include "trade_print/f_prn_do4s.h"
#include "trade_print/f_prn_do8.h"
#include "trade_print/f_prn_do8b.h"
#include "trade_print/f_prn_do9.h"
#include "trade_print/f_prn_do9s.h"
#include "trade_print/f_prn_note8_1_1.h"
#include "trade_print/f_prn_store8.h"
#include "trade_print/f_prn_store9s.h"
#include "trade_print/pos_slip_detail_vat.h"
#include "trade_print/prn_do1.h"
#include "trade_print/prn_do2.h"
#include "trade_print/prn_do4s.h"
#include "trade_print/prn_do8.h"
#include "trade_print/prn_do9.h"
#include "trade_print/prn_do9s.h"
#include "trade_print/prn_ord3.h"
#include "trade_print/prn_quo3.h"

namespace trade_print {

namespace {

// The application owns every printout until it frees itself.
vcl::TComponent& Owner() {
  // Callers reach this only once a layout is chosen, so a request that prints nothing does not
  // raise. When it does raise, the print globals have already been set.
  if (vcl::Application == nullptr) throw vcl::EComponentError("A trade printout needs the application object");
  return *vcl::Application;
}

// A preview with view1 "0", else a print.
void PreviewOrPrint(TSalesReport& report, std::string_view view1) {
  // Anything but "0" prints, so callers must first reject values other than "0" and "1"; an empty
  // setting would otherwise go straight to the printer.
  if (view1 == "0") {
    report.Preview();
  } else {
    report.Print();
  }
}

// Returns a pointer the caller does not own. None gives null, and the callers dereference the
// result at once, so they must rule None out beforehand. A new layout needs a case here and in
// LayoutClassName.
TSalesReport* CreateLayout(TSalesLayoutChoice layout, vcl::TComponent& owner) {
  switch (layout) {
    case TSalesLayoutChoice::fPrnDO8: return owner.Create<TfPrnDO8>();
    case TSalesLayoutChoice::fPrnDO9: return owner.Create<TfPrnDO9>();
    case TSalesLayoutChoice::fPrnDO8b: return owner.Create<TfPrnDO8b>();
    case TSalesLayoutChoice::fprnDO9s: return owner.Create<TfprnDO9s>();
    case TSalesLayoutChoice::fprnDO4s: return owner.Create<TfprnDO4s>();
    case TSalesLayoutChoice::fPrnSTORE8: return owner.Create<TfPrnSTORE8>();
    case TSalesLayoutChoice::fPrnSTORE9s: return owner.Create<TfPrnSTORE9s>();
    case TSalesLayoutChoice::fPos_Slip_Detail: return owner.Create<TfPos_Slip_Detail>();
    case TSalesLayoutChoice::fPos_Slip_Sum: return owner.Create<TfPos_Slip_Sum>();
    case TSalesLayoutChoice::PrnDO9s: return owner.Create<TPrnDO9s>();
    case TSalesLayoutChoice::PrnDO8: return owner.Create<TPrnDO8>();
    case TSalesLayoutChoice::PrnDO4s: return owner.Create<TPrnDO4s>();
    case TSalesLayoutChoice::PrnDO9: return owner.Create<TPrnDO9>();
    case TSalesLayoutChoice::PrnDO2: return owner.Create<TPrnDO2>();
    case TSalesLayoutChoice::PrnDO1: return owner.Create<TPrnDO1>();
    case TSalesLayoutChoice::Pos_Slip_Detail_Vat: return owner.Create<tPos_Slip_Detail_Vat>();
    case TSalesLayoutChoice::PrnORD3: return owner.Create<TPrnORD3>();
    case TSalesLayoutChoice::PrnQUO3: return owner.Create<TPrnQUO3>();
    case TSalesLayoutChoice::None: break;
  }
  return nullptr;
}

}  // namespace

int PaperOf(TSalesPrintButton button) {
  switch (button) {
    case TSalesPrintButton::Receipt: return 2;
    case TSalesPrintButton::Delivery: return 1;
    case TSalesPrintButton::DocumentSet: return 0;
  }
  // Reached only by a value that is none of the enumerators.
  return 0;
}

// The button matters for codes "5" and "9" alone, and there receipt and document set are treated
// alike. Codes are compared as whole strings, so "" and "10" both end in None.
TSalesLayoutChoice ChooseSalesLayout(std::string_view line5, TSalesPrintButton button) {
  using enum TSalesLayoutChoice;
  const bool delivery = button == TSalesPrintButton::Delivery;
  if (line5 == "0") return fprnDO9s;
  if (line5 == "1" || line5 == "8") return fPrnDO8;
  if (line5 == "2") return fprnDO4s;
  if (line5 == "3") return fPrnDO9;
  if (line5 == "4") return fPrnSTORE9s;
  if (line5 == "5") return delivery ? fPrnSTORE9s : fPrnSTORE8;
  if (line5 == "6") return fPos_Slip_Detail;
  if (line5 == "7") return fPos_Slip_Sum;
  if (line5 == "9") return delivery ? None : fPrnDO8b;
  return None;
}

std::string LayoutClassName(TSalesLayoutChoice layout) {
  switch (layout) {
    case TSalesLayoutChoice::None: return "";
    case TSalesLayoutChoice::fprnDO9s: return "TfprnDO9s";
    case TSalesLayoutChoice::fPrnDO8: return "TfPrnDO8";
    case TSalesLayoutChoice::fprnDO4s: return "TfprnDO4s";
    case TSalesLayoutChoice::fPrnDO9: return "TfPrnDO9";
    case TSalesLayoutChoice::fPrnSTORE9s: return "TfPrnSTORE9s";
    case TSalesLayoutChoice::fPrnSTORE8: return "TfPrnSTORE8";
    case TSalesLayoutChoice::fPos_Slip_Detail: return "TfPos_Slip_Detail";
    case TSalesLayoutChoice::fPos_Slip_Sum: return "TfPos_Slip_Sum";
    case TSalesLayoutChoice::fPrnDO8b: return "TfPrnDO8b";
    case TSalesLayoutChoice::PrnDO9s: return "TPrnDO9s";
    case TSalesLayoutChoice::PrnDO8: return "TPrnDO8";
    case TSalesLayoutChoice::PrnDO4s: return "TPrnDO4s";
    case TSalesLayoutChoice::PrnDO9: return "TPrnDO9";
    case TSalesLayoutChoice::PrnDO2: return "TPrnDO2";
    case TSalesLayoutChoice::PrnDO1: return "TPrnDO1";
    // The lower-case t is part of the class name as it is declared.
    case TSalesLayoutChoice::Pos_Slip_Detail_Vat: return "tPos_Slip_Detail_Vat";
    case TSalesLayoutChoice::PrnORD3: return "TPrnORD3";
    case TSalesLayoutChoice::PrnQUO3: return "TPrnQUO3";
  }
  return "";
}

// Codes "0" to "5" give the same layout for either window and any button; the caller and button
// count only after them.
TSalesLayoutChoice ChooseFirstFamilyLayout(TFirstFamilyCaller caller, std::string_view line5,
                                           TSalesPrintButton button) {
  using enum TSalesLayoutChoice;
  if (line5 == "0") return PrnDO9s;
  if (line5 == "1") return PrnDO8;
  if (line5 == "2") return PrnDO4s;
  if (line5 == "3") return PrnDO9;
  if (line5 == "4") return PrnDO2;
  if (line5 == "5") return PrnDO1;
  // The order-import window is answered completely here, so the code "8" below concerns the
  // purchase window alone. There the delivery button falls through to None.
  if (caller == TFirstFamilyCaller::OrderImportWindow) return line5 == "6" ? PrnDO8 : None;
  if (line5 == "8") {
    if (button == TSalesPrintButton::Receipt) return Pos_Slip_Detail_Vat;
    if (button == TSalesPrintButton::DocumentSet) return PrnDO8;
  }
  return None;
}

namespace {

// The purchase window's answer to a requisition layout code ("6", "7"):
// a requisition has no receipt and no document set.
bool RefusedAsRequisition(TFirstFamilyCaller caller, TSalesPrintButton button, std::string_view line5) {
  // Returns true once the user has been told, and the caller then stops. It has to run before the
  // layout is chosen, since ChooseFirstFamilyLayout answers the purchase window's "6" and "7" with
  // a silent None. Two messages suffice because that window's delivery button has already been
  // turned away.
  if (caller != TFirstFamilyCaller::PurchaseWindow || (line5 != "6" && line5 != "7")) return false;
  vcl::ShowMessage(button == TSalesPrintButton::DocumentSet ? "ไม่มีเอกสารชุด สำหรับรายการเบิกสินค้า..."
                                                            : "ไม่มีใบเสร็จรับเงิน สำหรับรายการเบิกสินค้า...");
  return true;
}

// The order-import window's delivery button previews an order or a
// quotation, whatever view1 says.
TSalesLayoutChoice PreviewOrderOrQuotation(int kind) {
  // Expects a kind from 5 to 8, which the caller has checked: 5 and 6 take the order layout, 7 and
  // 8 the quotation layout. Paper 1 is what PaperOf gives for the delivery button.
  PrintDocKind = kind;
  PrintPaper = 1;
  const TSalesLayoutChoice choice = kind <= 6 ? TSalesLayoutChoice::PrnORD3 : TSalesLayoutChoice::PrnQUO3;
  CreateLayout(choice, Owner())->Preview();
  return choice;
}

}  // namespace

TSalesLayoutChoice PrintFirstFamilyDocument(TFirstFamilyCaller caller, TSalesPrintButton button, int kind,
                                            std::string_view line5, std::string_view view1) {
  const bool orderImport = caller == TFirstFamilyCaller::OrderImportWindow;
  // The purchase window's delivery button prints the hosted layouts.
  if (!orderImport && button == TSalesPrintButton::Delivery) return TSalesLayoutChoice::None;
  if (orderImport && button == TSalesPrintButton::Delivery && kind >= 5 && kind <= 8) {
    return PreviewOrderOrQuotation(kind);
  }
  // The order-import window prints kinds 1 to 4 and the purchase window only 3 and 4. A receipt
  // asked for kind 7 stops here with the globals unchanged, while the delivery button for kind 7
  // has already previewed TPrnQUO3 above.
  const bool document = orderImport ? kind >= 1 && kind <= 4 : kind == 3 || kind == 4;
  if (!document) return TSalesLayoutChoice::None;
  // The document set too hands over the window's own kind: a kind left by
  // another window would have the layout read the wrong tables.
  PrintDocKind = kind;
  PrintPaper = PaperOf(button);
  // Comes before the view1 test, so the message appears whatever view1 holds.
  if (RefusedAsRequisition(caller, button, line5)) return TSalesLayoutChoice::None;
  const TSalesLayoutChoice choice = ChooseFirstFamilyLayout(caller, line5, button);
  if (choice == TSalesLayoutChoice::None || (view1 != "0" && view1 != "1")) return TSalesLayoutChoice::None;
  PreviewOrPrint(*CreateLayout(choice, Owner()), view1);
  return choice;
}

bool PrintCreditNote(const std::string& number, std::string_view view1) {
  // Tested before the globals are written, so a refused call leaves the previous credit note's
  // values in place.
  if (view1 != "0" && view1 != "1") return false;
  CreditNotePrintNo = number;
  CreditNotePrintKind = 0;
  CreditNotePrintPaper = 1;
  PreviewOrPrint(*Owner().Create<TfprnNOTE8_1_1>(), view1);
  return true;
}

TSalesLayoutChoice PrintSalesDocument(TSalesPrintButton button, int kind, std::string_view line5,
                                      std::string_view view1) {
  // A kind out of range returns before the globals change. As an example of the rest, the delivery
  // button with kind 2, line5 "5" and view1 "0" sets paper 1 and previews TfPrnSTORE9s.
  if (kind < 1 || kind > 4) return TSalesLayoutChoice::None;
  PrintDocKind = kind;
  PrintPaper = PaperOf(button);
  const TSalesLayoutChoice choice = ChooseSalesLayout(line5, button);
  // Ruling out None here is what allows the result of CreateLayout to be dereferenced below.
  if (choice == TSalesLayoutChoice::None || (view1 != "0" && view1 != "1")) return TSalesLayoutChoice::None;
  PreviewOrPrint(*CreateLayout(choice, Owner()), view1);
  return choice;
}

}  // namespace trade_print
