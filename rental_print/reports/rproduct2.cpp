/*
 * Ranks products by the total quantity in v_rent, one row per product code. Query1 delivers codes
 * and sums, and for each row its calculated field asks Query3 for a name, because the grouped
 * statement returns none. The radio group picks the order and runs the query again.
 */
#include "rental_print/reports/rproduct2.h"

#include "platform/vcl/form_builder.h"

using namespace rental_reports;

TRproduct2::TRproduct2(vcl::TComponent* owner) : RentalReportForm(owner, " สินค้าที่ได้รับความนิยม", 640, 560) {
  RadioGroup1 =
      NewRadioGroup(*this, this, "RadioGroup1", "เรียงลำดับจาก", {"นิยมต่ำสุด", "นิยมสูงสุด", "รหัสสินค้า"}, 8, 4, 300, 76);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  AddCommonButtons("&ประมวลผล", "&รายงาน", "เ&ลิก", 420, 4);
  AddGrid(108, 400, {{"V_CODE", "รหัสสินค้า", 120}, {"mv_name", "ชื่อสินค้า", 260}, {"mycount", "จำนวนที่เช่า", 100}});
  // A second query is needed because Query1 stands on the row whose name is being looked up.
  Query3 = Own<ado::TADOQuery>();
  Query3->SetConnection(Database1);
  Query3->SQL().Add(" select v_code, v_name from v_rent where v_code =:q_t_no order by v_code ");

  // The fields are created by hand because mycount is a sum and mv_name is calculated; neither is
  // a column of v_rent.
  Query1->CreateField("V_CODE", data::ftString, 13);
  Query1->CreateField("mycount", data::ftFloat);
  Query1->CreateField("mv_name", data::ftString, 40, data::TFieldKind::fkCalculated);
  Query1->OnCalcFields = [this](data::TDataSet&) {
    Query1->FieldByName("mv_name")->SetAsString(LookupRentedProductName(Text("V_CODE")));
  };

  QuickRep1->SetTitle("รายชื่อสินค้าทีได้รับความนิยม");
  QuickRep1->AddColumns({{"รหัสสินค้า", "V_CODE", 120},
                         {"ชื่อสินค้า", "mv_name", 300},
                         {"จำนวนที่เช่า", "mycount", 100, "", vcl::taRightJustify}});
}

// Two lines of one code with quantities 2 and 3 give a single row with mycount 5. With no item
// selected the rows come without a set order.
std::vector<std::string> TRproduct2::Statement() {
  std::vector<std::string> statement{" select v_code, sum(qty)  as mycount  from v_rent group by v_code "};
  switch (RadioGroup1->ItemIndex()) {
    case 0: statement.emplace_back(" order by mycount "); break;
    case 1: statement.emplace_back(" order by mycount DESC "); break;
    case 2: statement.emplace_back(" order by v_code "); break;
    default: break;
  }
  return statement;
}

void TRproduct2::FirstActivation() { RadioGroup1->SetItemIndex(0); }

void TRproduct2::RadioGroup1Click() { RunQuery(); }

// Closes Query3 first so that the new code takes effect on opening. A code without lines gives an
// empty name.
std::string TRproduct2::LookupRentedProductName(const std::string& code) {
  Query3->Close();
  Query3->ParamByName("q_t_no").SetAsString(code);
  Query3->Open();
  const std::string name = Query3->IsEmpty() ? std::string() : Query3->FieldByName("v_name")->AsString();
  Query3->Close();
  return name;
}
