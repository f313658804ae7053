/*
 * Enters eleven trade windows and print layouts in the application's forms registry, each as a
 * pair of a C++ type and the text name it is looked up by.
 */
#include "trade/trade_forms.h"

#include "platform/vcl/application.h"
#include "trade/creditnote1.h"
#include "trade/input_none.h"
#include "trade/instock.h"
#include "trade/mobile.h"
#include "trade/move_order.h"
#include "trade/p_bill2.h"
#include "trade/prn_cheque.h"
#include "trade/r_bill.h"
#include "trade_print/f_prn_in3.h"
#include "trade_print/f_prn_ord3.h"
#include "trade_print/f_prn_quo3.h"

namespace trade {

// The compiler does not check the strings against the types, so when renaming a class, change its
// string and the places that open it together.
void RegisterTradeForms(vcl::TApplication& application) {
  application.RegisterForm<Tinstock>("Tinstock");
  application.RegisterForm<Tmobile>("Tmobile");
  application.RegisterForm<Tcreditnote1>("Tcreditnote1");
  application.RegisterForm<Tmove_order>("Tmove_order");
  application.RegisterForm<Tinput_none>("Tinput_none");
  application.RegisterForm<TP_Bill2>("TP_Bill2");
  application.RegisterForm<Tprn_cheque>("Tprn_cheque");
  application.RegisterForm<TR_Bill>("TR_Bill");
  // The registered name leaves out the trade_print namespace.
  application.RegisterForm<trade_print::TfPrnIN3>("TfPrnIN3");
  application.RegisterForm<trade_print::TfPrnORD3>("TfPrnORD3");
  application.RegisterForm<trade_print::TfPrnQUO3>("TfPrnQUO3");
}

}  // namespace trade
