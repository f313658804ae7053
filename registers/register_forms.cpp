#include "registers/register_forms.h"

#include "platform/vcl/application.h"
#include "registers/fscale.h"
#include "registers/fscale_mix.h"
#include "registers/ref_book_type.h"
#include "registers/ref_brand.h"
#include "registers/ref_declare.h"
#include "registers/ref_grade.h"
#include "registers/ref_cust_sql.h"
#include "registers/ref_part_sql.h"
#include "registers/ref_sale_sql.h"
#include "registers/ref_supply_sql.h"

namespace registers {

void RegisterRegisterForms(vcl::TApplication& application) {
  application.RegisterForm<TRef_Brand>("TRef_Brand");
  application.RegisterForm<TRef_Book_Type>("TRef_Book_Type");
  application.RegisterForm<TRef_Grade>("TRef_Grade");
  application.RegisterForm<Tfscale>("Tfscale");
  application.RegisterForm<Tfscale_mix>("Tfscale_mix");
  application.RegisterForm<TRef_declare>("TRef_declare");
  application.RegisterForm<TRef_Part_Sql>("TRef_Part_Sql");
  application.RegisterForm<TRef_Cust_Sql>("TRef_Cust_Sql");
  application.RegisterForm<TRef_Supply_Sql>("TRef_Supply_Sql");
  application.RegisterForm<TRef_Sale_Sql>("TRef_Sale_Sql");
}

}  // namespace registers
