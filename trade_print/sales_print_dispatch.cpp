#include "trade_print/sales_print_dispatch.h"

#include "common/globals.h"
#include "platform/vcl/application.h"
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

namespace trade_print {

namespace {

// The application owns every printout until it frees itself.
vcl::TComponent& Owner() {
  if (vcl::Application == nullptr) throw vcl::EComponentError("A trade printout needs the application object");
  return *vcl::Application;
}

// A preview with view1 "0", else a print.
void PreviewOrPrint(TSalesReport& report, std::string_view view1) {
  if (view1 == "0") {
    report.Preview();
  } else {
    report.Print();
  }
}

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
  return 0;
}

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
  }
  return "";
}

bool PrintCreditNote(const std::string& number, std::string_view view1) {
  if (view1 != "0" && view1 != "1") return false;
  CreditNotePrintNo = number;
  CreditNotePrintKind = 0;
  CreditNotePrintPaper = 1;
  PreviewOrPrint(*Owner().Create<TfprnNOTE8_1_1>(), view1);
  return true;
}

TSalesLayoutChoice PrintSalesDocument(TSalesPrintButton button, int kind, std::string_view line5,
                                      std::string_view view1) {
  if (kind < 1 || kind > 4) return TSalesLayoutChoice::None;
  PrintDocKind = kind;
  PrintPaper = PaperOf(button);
  const TSalesLayoutChoice choice = ChooseSalesLayout(line5, button);
  if (choice == TSalesLayoutChoice::None || (view1 != "0" && view1 != "1")) return TSalesLayoutChoice::None;
  PreviewOrPrint(*CreateLayout(choice, Owner()), view1);
  return choice;
}

}  // namespace trade_print
