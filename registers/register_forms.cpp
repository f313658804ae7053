/*
 * Makes the register, barcode, label and report windows known to the application by name. One
 * function passes each class as a template argument together with its name as a string. The
 * headers are included because the template needs the class definitions, so a new window takes
 * both an include and a line in the function.
 */
#include "registers/register_forms.h"

#include "platform/vcl/application.h"
#include "registers/barcode_a10_128.h"
#include "registers/barcode_a10_ean13.h"
#include "registers/barcode_a12.h"
#include "registers/barcode_a4_128.h"
#include "registers/barcode_a4_ean13.h"
#include "registers/barcode_a9_128.h"
#include "registers/barcode_a9_ean13.h"
#include "registers/fscale.h"
#include "registers/fscale_mix.h"
#include "registers/label_drug.h"
#include "registers/pbarcode128.h"
#include "registers/print_barcode.h"
#include "registers/pbarcode13.h"
#include "registers/ref_book_type.h"
#include "registers/ref_brand.h"
#include "registers/ref_declare.h"
#include "registers/ref_grade.h"
#include "registers/ref_cust_sql.h"
#include "registers/ref_part_sql.h"
#include "registers/ref_sale_sql.h"
#include "registers/ref_supply_sql.h"
#include "registers/repcust.h"
#include "registers/repsale.h"
#include "registers/repsupply.h"

namespace registers {

// Each string repeats its class name letter for letter. The compiler does not compare the two, so
// renaming a class means changing the string by hand.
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
  application.RegisterForm<Tpbarcode13>("Tpbarcode13");
  application.RegisterForm<Tpbarcode128>("Tpbarcode128");
  application.RegisterForm<TLabel_drug>("TLabel_drug");
  application.RegisterForm<Tbarcode_a12>("Tbarcode_a12");
  // The a4, a9 and a10 windows come in pairs, one class for ean13 and one for 128, each with its
  // own entry; a12 has a single class.
  application.RegisterForm<Tbarcode_a4_ean13>("Tbarcode_a4_ean13");
  application.RegisterForm<Tbarcode_a4_128>("Tbarcode_a4_128");
  application.RegisterForm<Tbarcode_a9_ean13>("Tbarcode_a9_ean13");
  application.RegisterForm<Tbarcode_a9_128>("Tbarcode_a9_128");
  application.RegisterForm<Tbarcode_a10_ean13>("Tbarcode_a10_ean13");
  application.RegisterForm<Tbarcode_a10_128>("Tbarcode_a10_128");
  application.RegisterForm<Tprint_barcode>("Tprint_barcode");
  application.RegisterForm<Trepcust>("Trepcust");
  application.RegisterForm<Trepsupply>("Trepsupply");
  // Spelled with a capital S, unlike Trepcust and Trepsupply; the string keeps that spelling.
  application.RegisterForm<TrepSale>("TrepSale");
}

}  // namespace registers
