/*
 * Shows the product register in a grid with a computed quantity on hand, prints it and writes it
 * to a CSV file. Creating the form loads four sums per product; a run then takes its statement
 * from the two radio groups and its parameter from the entry, and OnHand combines a row's opening
 * quantity with the sums. The item indexes of the radio groups select the prompt, the condition,
 * the sort clause and the form of the parameter, so the options and the tables must keep the same
 * order.
 */
#include "reports/export_product.h"

#include "common/csv_export.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form_builder.h"

using namespace reports;

namespace {

constexpr char kFileName[] = "รายการทะเบียนสินค้า.csv";

// Indexed by RadioGroup1's item index: one prompt for each of its six options, in the same order.
const char* const kExportPrompts[] = {"ชื่อสินค้า ที่ต้องการค้นหา",          "ส่วนหนึ่งของชื่อสินค้า ที่ต้องการค้นหา",
                                "รหัสสินค้า ที่ต้องการค้นหา",         "ส่วนหนึ่งของรหัสสินค้า ที่ต้องการค้นหา",
                                "กลุ่มสินค้า ที่ต้องการค้นหา",         "สินค้าทั้งหมด"};
// Indexed by RadioGroup2's item index; the leading space keeps the clause apart from the condition
// it is appended to.
const char* const kSortClauses[] = {" order by  Pro_Name ", " order by  Pro_No ", " order by  Pro_Group "};

// The columns of the product rows and of the CSV file, in this order.
const std::vector<std::string_view> kProductFields = {
    "PRO_NO",    "PRO_NAME", "ATTRIB",     "PRO_GROUP", "PRO_BPRICE", "PRO_SPRICE", "PRO_RPRICE", "EARN",
    "FINE",      "F_VAT",    "WARN_TERM",  "PRO_TOTAL", "PRO_UNIT",   "PRO_PACK",   "PRO_RORDER", "LAST_BUY",
    "LAST_SALE", "INVEN_NO", "INV_NO",     "FP",        "PRO_SP2",    "PRO_SP3",    "PRO_SP4",    "PRO_SP5",
    "CUT_STOCK", "TAX_RATE", "m_pro_total"};

ReportColumn Amount(const char* heading, const char* field, double width) {
  return {heading, field, width, kMoneyMask, vcl::taRightJustify};
}

}  // namespace

Texport_product::Texport_product(vcl::TComponent* owner) : TradeReportForm(owner, " ทะเบียนสินค้า", 1000, 620) {
  RadioGroup1 =
      NewRadioGroup(*this, this, "RadioGroup1", " ค้นหาโดย ",
                    {"1. ชื่อ", "2. ส่วนของชื่อ", "3. รหัส", "4. ส่วนของรหัส", "5. กลุ่ม", "6. ทั้งหมด"}, 8, 4, 300, 80, 0);
  RadioGroup1->SetColumns(2);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  RadioGroup2 = NewRadioGroup(*this, this, "RadioGroup2", " จัด เรียงโดย  ", {"ชื่อ", "รหัส", "กลุ่ม"}, 316, 4, 120, 80, 0);
  Label1 = NewLabel(*this, this, "Label1", "ชื่อ ที่ต้องการค้นหา", 8, 92, 260, kReportLabelHeight);
  Edit1 = Place<vcl::TEdit>(*this, this, "Edit1", 8, 114, 300, kReportEntryHeight);
  Edit1->OnKeyPress = [this](char32_t& key) { Edit1KeyPress(key); };
  Button3 = ProcessButton = NewButton(*this, this, "Button3", "ประมวลผล", 452, 8, 100, kReportButtonHeight);
  Button3->OnClick = [this] { RunProductList(); };
  SpeedButton8 = AddRowButton("SpeedButton8", "พิมพ์", 562, 8);
  SpeedButton8->SetHint("บันทึก");
  SpeedButton8->OnClick = [this] { SpeedButton8Click(); };
  Button1 = ExportButton = AddRowButton("Button1", "Export CSV ข้อมูลสินค้า", 452, 44, 210);
  Button1->OnClick = [this] { Button1Click(); };
  SpeedButton2 = CloseButton = NewButton(*this, this, "SpeedButton2", "เลิก", 672, 8, 100, kReportButtonHeight);
  SpeedButton2->SetHint("เลิกการทำงาน");
  SpeedButton2->OnClick = [this] { CloseButtonClick(); };

  // The fields must be declared first: the formats below, the calculation and the grid's type
  // check look them up by name.
  DeclareFields(*Query1, "product", kProductFields, {{"m_pro_total"}});
  for (const char* field : {"PRO_BPRICE", "PRO_SPRICE", "PRO_RPRICE", "PRO_SP2", "PRO_SP3", "PRO_SP4", "PRO_SP5",
                            "PRO_TOTAL", "m_pro_total"}) {
    Query1->FieldByName(field)->SetDisplayFormat(kMoneyMask);
  }
  // Works on the row being calculated, so OnHand reads that row's code and opening quantity.
  Query1->OnCalcFields = [this](data::TDataSet&) { SetCalculated("m_pro_total", OnHand()); };

  DBGrid2 = Create<vcl::TDBGrid>(this, "DBGrid2");
  DBGrid2->SetBounds(4, 146, ClientWidth() - 8, ClientHeight() - 150);
  DBGrid2->SetReadOnly(true);
  DBGrid2->SetOptions({.titles = true, .indicator = true, .editing = false, .rowSelect = true});
  for (const auto& [field, title, width] :
       {std::tuple{"PRO_NO", "รหัส", 100}, {"PRO_NAME", "ชื่อ", 200}, {"PRO_GROUP", "กลุ่ม", 50},
        {"m_pro_total", "จำนวนที่มี", 80}, {"PRO_UNIT", "หน่วยนับ", 60}, {"PRO_BPRICE", "ราคาทุน", 80},
        {"PRO_SPRICE", "ราคาขาย", 80}, {"PRO_SP2", "ราคาขาย(2)", 80}, {"PRO_SP3", "ราคาขาย(3)", 80},
        {"PRO_SP4", "ราคาขาย(4)", 80}, {"PRO_SP5", "ราคาขาย(5)", 80}, {"PRO_RORDER", "จำนวนต่ำสุด", 80},
        {"WARN_TERM", "ประกัน", 70}}) {
    vcl::TColumn& column = DBGrid2->AddColumn(field, title, width);
    // The declared field type decides, so a new float column is right-aligned without further
    // code.
    if (Query1->FieldByName(field)->DataType() == data::ftFloat) column.SetAlignment(vcl::taRightJustify);
  }
  DBGrid2->SetDataSource(DataSource1);
  DBGrid2->OnCellClick = [this](vcl::TColumn& column) { DBGrid2CellClick(column); };
  DBGrid2->OnDblClick = [this] { DBGrid2DblClick(); };

  QuickRep1 = Create<TTradeReportLayout>("QuickRep1");
  QuickRep1->SetDataSet(Query1);
  QuickRep1->SetTitle("ทะเบียนสินค้า");
  QuickRep1->AddPrintDateTime();
  QuickRep1->PrintedAt->SetData(report::qrsDate);
  QuickRep1->AddColumns({{"รหัส", "PRO_NO", 80},
                         {"ชื่อ", "PRO_NAME", 170},
                         Amount("จำนวนที่มี", "m_pro_total", 70),
                         {"หน่วยนับ", "PRO_UNIT", 50},
                         Amount("ราคาทุน", "PRO_BPRICE", 70),
                         Amount("ราคาขาย", "PRO_SPRICE", 70),
                         Amount("ราคาขาย2", "PRO_SP2", 70),
                         Amount("ราคาขาย3", "PRO_SP3", 70)});
  QuickRep1->AddText(QuickRep1->Summary, "QRTotalCaption", "รวม", 4, 4, 60, vcl::taLeftJustify, true);
  // Each sum takes its left edge and width from its column, so it stays under the figures when the
  // column widths above change.
  for (const char* field : {"m_pro_total", "PRO_BPRICE"}) {
    const report::TQRDBText* column = QuickRep1->ColumnText(field);
    QuickRep1->AddSum(std::string("QRSum") + field, field, column->Left(), column->Width(), kMoneyMask);
  }

  OnCreate = [this] {
    FormCreate();
    OpenStockSums();
  };
  // Each activation puts the window back at the same place before the inherited handling runs.
  OnActivate = [this] {
    SetTop(5);
    SetLeft(15);
    FormActivate();
  };
}

void Texport_product::OpenStockSums() {
  // Order, invoice and rental lines count only with the stk_post value named in their statement;
  // service lines count without such a condition. The four loads share Query_Temp and so run one
  // after another.
  open1.Load(*Query_Temp, {" select Pro_No , sum(Pro_Qty) as s_qty  from Order1 where stk_post = 2.00 group by pro_no "});
  open2.Load(*Query_Temp,
             {" select Pro_No , sum(Pro_Qty) as s_qty  from Invoice1 where stk_post = 1.00 group by pro_no "});
  open3.Load(*Query_Temp, {" select Spr_No , sum(Qty) as s_qty  from service1 group by spr_no "});
  open4.Load(*Query_Temp, {" select v_code , sum(Qty) as s_qty  from v_rent ", " where stk_post = 1 ", " group by v_code "});
}

double Texport_product::OnHand() const {
  const std::string code = Text("PRO_NO");
  // An opening quantity of 10 with 25 received, 12 sold, 3 used in service and 4 on rent gives 10
  // + 25 - 12 - 3 - 4 = 16.
  return Number("PRO_TOTAL") + open1.Of(code) - open2.Of(code) - open3.Of(code) - open4.Of(code);
}

void Texport_product::FirstActivation() {
  RadioGroup1->SetItemIndex(0);
  // Comes after the option is set, because RadioGroup1Click enables the print button and would
  // undo this if the assignment raised it.
  for (vcl::TButton* button : rowButtons_) button->SetEnabled(false);
  Edit1->SetFocus();
}

void Texport_product::RadioGroup1Click() {
  const int option = RadioGroup1->ItemIndex();
  // With no option chosen the index is -1, which must not reach the prompt table; the old prompt
  // then stays.
  if (option >= 0) Label1->SetCaption(kExportPrompts[option]);
  SpeedButton8->SetEnabled(true);
  Edit1->SetFocus();
}

void Texport_product::Edit1KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  // Clearing the key consumes the Enter. The focus moves to the process button, and the query does
  // not run yet.
  key = 0;
  Button3->SetFocus();
}

// "All products" lists every product without a condition, so that no row
// can drop out of the list.
std::vector<std::string> Texport_product::Statement() {
  // The name options share one text, as do the code options; what sets them apart is the value
  // BindParameters supplies. The last entry has no parameter.
  static const char* const kConditions[] = {
      "select * from Product where pro_name like :mspr_no", "select * from Product where pro_name like :mspr_no",
      "select * from Product where pro_no like :mspr_no",   "select * from Product where pro_no like :mspr_no",
      "select * from Product where pro_group like :mspr_no", "select * from Product "};
  // An index of -1 counts as the first option. Option 2 with sort 1 selects by pro_no and orders
  // by Pro_No.
  const int option = std::max(RadioGroup1->ItemIndex(), 0);
  const int sort = std::max(RadioGroup2->ItemIndex(), 0);
  return {std::string(kConditions[option]) + kSortClauses[sort]};
}

void Texport_product::BindParameters(ado::TADOQuery& query) {
  const int option = RadioGroup1->ItemIndex();
  // The statement for all products has no mspr_no, so there is nothing to bind.
  if (option == 5) return;
  // For the "part of" options the entry AB is bound as AB%, which finds values that begin with AB.
  // The other options bind AB as typed, so the whole value has to match.
  const bool beginning = option == 1 || option == 3;
  query.ParamByName("mspr_no").SetAsString(Edit1->Text() + (beginning ? "%" : ""));
}

void Texport_product::Button1Click() {
  // A failure to move to the first row or to write the file ends in the same message, and the
  // window stays usable.
  try {
    Query1->First();
    ExportDataSetToCsv(AppPath + "CSV/" + kFileName, *Query1);
  } catch (const std::exception&) {
    vcl::ShowMessage("ไม่สามารถดำเนินการได้...");
  }
}

// The name column copies the name; the code, group, on-hand, unit and cost
// columns copy the code, the first sale price the group.
void Texport_product::DBGrid2CellClick(const vcl::TColumn& column) {
  const std::string& field = column.FieldName();
  // Without a current row there is nothing to copy; the entry and the focus stay as they are.
  if (Query1->IsEmpty()) return;
  if (field == "PRO_NAME") {
    Edit1->SetText(Text("PRO_NAME"));
  } else if (field == "PRO_NO" || field == "PRO_GROUP" || field == "m_pro_total" || field == "PRO_UNIT" ||
             field == "PRO_BPRICE") {
    Edit1->SetText(Text("PRO_NO"));
  } else if (field == "PRO_SPRICE") {
    Edit1->SetText(Text("PRO_GROUP"));
  }
  // Columns not named above leave the entry alone but still move the focus to it.
  Edit1->SetFocus();
}

void Texport_product::DBGrid2DblClick() {
  // On an empty list the entry keeps its text, and the search below runs with it.
  if (!Query1->IsEmpty()) Edit1->SetText(Text("PRO_NAME"));
  Edit1->SetFocus();
  RunProductList();
}
