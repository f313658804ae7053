/*
 * Puts the trade report windows into the application's forms registry, one RegisterForm call per
 * window. Each call ties a form class, fixed at compile time as the template argument, to a text
 * key spelled exactly like the class. The compiler checks the class but not the text, so a
 * mistyped key still compiles and shows up only when the window is asked for by name.
 */
#include "reports/report_forms.h"

#include "platform/vcl/application.h"
#include "reports/best_buy.h"
#include "reports/export_product.h"
#include "reports/f_sale_r.h"
#include "reports/find_product_true.h"
#include "reports/point.h"
#include "reports/profit.h"
#include "reports/r_pro.h"
#include "reports/r_stock_card.h"
#include "reports/rbuy_sale_lod.h"
#include "reports/rbuy_sale_name.h"
#include "reports/rep_history_group.h"
#include "reports/rep_history_pro.h"
#include "reports/rep_product_detail.h"
#include "reports/rep_profit.h"
#include "reports/s_tax.h"
#include "reports/search.h"
#include "reports/t_product_count.h"
#include "reports/tbuy_sale.h"

namespace reports {

// A new report window needs its header included above as well as a line here, because the template
// argument must be a complete type.
void RegisterReportForms(vcl::TApplication& application) {
  application.RegisterForm<Trbuy_sale_lod>("Trbuy_sale_lod");
  application.RegisterForm<Trbuy_sale_name>("Trbuy_sale_name");
  application.RegisterForm<Trep_history_pro>("Trep_history_pro");
  application.RegisterForm<Trep_history_group>("Trep_history_group");
  application.RegisterForm<Tprofit>("Tprofit");
  application.RegisterForm<Trep_profit>("Trep_profit");
  application.RegisterForm<TsTax>("TsTax");
  application.RegisterForm<TfSaleR>("TfSaleR");
  application.RegisterForm<Ttbuy_sale>("Ttbuy_sale");
  application.RegisterForm<TrStock_Card>("TrStock_Card");
  application.RegisterForm<Tt_product_count>("Tt_product_count");
  application.RegisterForm<Texport_product>("Texport_product");
  application.RegisterForm<Trep_product_detail>("Trep_product_detail");
  application.RegisterForm<Tsearch>("Tsearch");
  application.RegisterForm<Tfind_product_true>("Tfind_product_true");
  application.RegisterForm<TPoint>("TPoint");
  application.RegisterForm<TBest_Buy>("TBest_Buy");
  application.RegisterForm<TrPro>("TrPro");
}

}  // namespace reports
