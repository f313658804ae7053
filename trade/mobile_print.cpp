// The sales window's print buttons. They hand the document on screen to the
// printouts: its number, the window's own kind and the paper of the button;
// the layout is chosen by the office's sale print settings read at
// activation, except for quotations, which always preview the quotation
// layout.

#include "common/globals.h"
#include "platform/vcl/application.h"
#include "trade/mobile.h"
#include "trade_print/f_prn_quo3.h"
#include "trade_print/sales_print_dispatch.h"

void Tmobile::SpeedButton10Click() {
  if (header_.inv_no.empty()) return;  // no document shown
  // The shared number may name another window's document by now.
  PrintDocNo = header_.inv_no;
  trade_print::PrintSalesDocument(trade_print::TSalesPrintButton::Receipt, kind_->kind, line5_, view1_);
}

void Tmobile::SpeedButton9Click() {
  if (header_.inv_no.empty()) return;
  PrintDocNo = header_.inv_no;
  if (kind_->kind == 7 || kind_->kind == 8) {
    PrintDocKind = kind_->kind;
    PrintPaper = trade_print::PaperOf(trade_print::TSalesPrintButton::Delivery);
    vcl::Application->CreateForm<trade_print::TfPrnQUO3>()->QuickRep1->Preview();
    return;
  }
  trade_print::PrintSalesDocument(trade_print::TSalesPrintButton::Delivery, kind_->kind, line5_, view1_);
}

void Tmobile::SpeedButton7Click() {
  if (header_.inv_no.empty()) return;
  PrintDocNo = header_.inv_no;
  trade_print::PrintSalesDocument(trade_print::TSalesPrintButton::DocumentSet, kind_->kind, line5_, view1_);
}
