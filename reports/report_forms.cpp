#include "reports/report_forms.h"

#include "platform/vcl/application.h"
#include "reports/rbuy_sale_lod.h"

namespace reports {

void RegisterReportForms(vcl::TApplication& application) {
  application.RegisterForm<Trbuy_sale_lod>("Trbuy_sale_lod");
}

}  // namespace reports
