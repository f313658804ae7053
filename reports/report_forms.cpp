#include "reports/report_forms.h"

#include "platform/vcl/application.h"
#include "reports/rbuy_sale_lod.h"
#include "reports/rbuy_sale_name.h"

namespace reports {

void RegisterReportForms(vcl::TApplication& application) {
  application.RegisterForm<Trbuy_sale_lod>("Trbuy_sale_lod");
  application.RegisterForm<Trbuy_sale_name>("Trbuy_sale_name");
}

}  // namespace reports
