/*
 * Lists the products that occur in order lines with their remaining quantity, and below them the
 * lots of one product with quantities in, out and left. A search fills Query1, AfterRun then loads
 * the lots of the current product into Query2, and a click on another product loads that product's
 * lots. The quantities of both lists are calculated fields that run their own statements through
 * the shared qStk_Post. lotsProduct_ remembers whose lots are shown, and the lot report takes its
 * heading from it.
 */
#include "reports/find_product_true.h"

#include <set>

#include "common/column_sum.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/form_builder.h"
#include "reports/line_number_column.h"

using namespace reports;

namespace {

// "All products": a code no product has, so that every code passes.
constexpr char kNoCode[] = "aา1lสสp2wสากดwp";

// Indexed by RadioGroup1's item index, so the prompts must keep the order of its five options.
const char* const kFindPrompts[] = {"ชื่อสินค้า ที่ต้องการค้นหา", "ส่วนหนึ่งของชื่อสินค้า ที่ต้องการค้นหา",
                                "รหัสสินค้า ที่ต้องการค้นหา", "ส่วนหนึ่งของรหัสสินค้า ที่ต้องการค้นหา", "สินค้าทั้งหมด"};

}  // namespace

Tfind_product_true::Tfind_product_true(vcl::TComponent* owner)
    : TradeReportForm(owner, " ทะเบียนสินค้า (เฉพาะที่มีการนำเข้า)", 900, 640) {
  RadioGroup1 = NewRadioGroup(*this, this, "RadioGroup1", " ค้นหาโดย ",
                              {"1. ชื่อ", "2. ส่วนของชื่อ", "3. รหัส", "4. ส่วนของรหัส", "5. ทั้งหมด"}, 8, 4, 300, 80, 0);
  RadioGroup1->SetColumns(2);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  RadioGroup2 = NewRadioGroup(*this, this, "RadioGroup2", " จัด เรียงโดย  ", {"1.ชื่อ", "2.รหัส"}, 316, 4, 120, 80, 0);
  // The order is part of the statement, so a new choice has to run the search again.
  RadioGroup2->OnClick = [this] { RunSearch(); };
  Label1 = NewLabel(*this, this, "Label1", "ชื่อ ที่ต้องการค้นหา", 8, 92, 260, kReportLabelHeight);
  Edit1 = Place<vcl::TEdit>(*this, this, "Edit1", 8, 114, 300, kReportEntryHeight);
  Edit1->OnKeyPress = [this](char32_t& key) { Edit1KeyPress(key); };
  SpeedButton8 = AddRowButton("SpeedButton8", "รายงาน 1", 452, 8);
  SpeedButton8->OnClick = [this] { SpeedButton8Click(); };
  SpeedButton1 = AddRowButton("SpeedButton1", "รายงาน 2 ", 562, 8);
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  Button1 = ExportButton = AddRowButton("Button1", "Export CSV", 452, 44);
  Button1->OnClick = [this] { ExportButtonClick(); };
  SpeedButton2 = CloseButton = NewButton(*this, this, "SpeedButton2", "เลิก", 672, 8, 100, kReportButtonHeight);
  SpeedButton2->OnClick = [this] { CloseButtonClick(); };

  qStk_Post = Own<ado::TADOQuery>();
  qStk_Post->SetConnection(Database1);
  DeclareFields(*Query1, "order1", {"pro_no", "pro_name", "pro_unit"});
  Query1->CreateField("mtotal", data::ftFloat, 0, data::TFieldKind::fkCalculated).SetDisplayFormat(kMoneyMask);
  // Each calculation of a row runs three statements, one per table, so long product lists cost
  // time in proportion to their rows.
  Query1->OnCalcFields = [this](data::TDataSet&) { SetCalculated("mtotal", ReceivedBalance(Text("pro_no"))); };

  DBGrid2 = Create<vcl::TDBGrid>(this, "DBGrid2");
  DBGrid2->SetBounds(4, 146, ClientWidth() - 8, 250);
  DBGrid2->SetReadOnly(true);
  DBGrid2->SetOptions({.titles = true, .indicator = true, .editing = false, .rowSelect = true});
  DBGrid2->AddColumn("pro_no", "รหัสสินค้า", 110);
  DBGrid2->AddColumn("pro_name", "ชื่อสินค้า", 280);
  DBGrid2->AddColumn("", "กลุ่ม", 60).SetVisible(false);
  DBGrid2->AddColumn("pro_unit", "หน่วยนับ", 80);
  DBGrid2->AddColumn("mtotal", "จำนวนคงเหลือ", 110).SetAlignment(vcl::taRightJustify);
  DBGrid2->SetDataSource(DataSource1);
  DBGrid2->OnCellClick = [this](vcl::TColumn&) { DBGrid2CellClick(); };

  Query2 = Own<ado::TADOQuery>();
  Query2->SetConnection(Database1);
  DeclareFields(*Query2, "order1", {"pro_no", "inv_no", "attrib"});
  for (const char* field : {"min", "mout", "mtotal"}) {
    Query2->CreateField(field, data::ftFloat, 0, data::TFieldKind::fkCalculated).SetDisplayFormat(kMoneyMask);
  }
  // Each calculated lot row costs two statements, one for the goods in and one for the goods out.
  Query2->OnCalcFields = [this](data::TDataSet&) { LotQuantities(); };
  DataSource2 = Own<data::TDataSource>(Query2);
  DataSource2->SetAutoEdit(false);
  LabelLots = NewLabel(*this, this, "LabelLots", "สินค้าที่มีใน  Lot No.-S/N", 8, 402, 260, kReportLabelHeight);
  DBGrid1 = Create<vcl::TDBGrid>(this, "DBGrid1");
  DBGrid1->SetBounds(4, 424, ClientWidth() - 8, ClientHeight() - 428);
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetColor(vcl::TColor(0xCCFFFF));
  // LoadLots shows and hides the last three columns by their positions 3 to 5, so a column added
  // or moved here needs a change there.
  for (const auto& [field, title, width] :
       {std::tuple{"pro_no", "รหัสสินค้า", 110}, {"attrib", "Lot No.-S/N", 150}, {"inv_no", "เลขใบสำคัญ", 100},
        {"min", "นำเข้า", 90}, {"mout", "จำหน่าย", 90}, {"mtotal", "จำนวนคงเหลือ", 110}}) {
    vcl::TColumn& column = DBGrid1->AddColumn(field, title, width);
    if (Query2->FieldByName(field)->DataType() == data::ftFloat) column.SetAlignment(vcl::taRightJustify);
  }
  DBGrid1->SetDataSource(DataSource2);

  QuickRep1 = Create<TTradeReportLayout>("QuickRep1");
  QuickRep1->SetDataSet(Query1);
  QuickRep1->SetTitle("ทะเบียนสินค้า (เฉพาะที่มีการนำเข้า)");
  QuickRep1->AddPrintDateTime();
  QuickRep1->PrintedAt->SetData(report::qrsDate);
  QuickRep1->AddColumns({{"รหัสสินค้า", "pro_no", 100},
                         {"ชื่อสินค้า", "pro_name", 260},
                         {"หน่วยนับ", "pro_unit", 70},
                         {"จำนวนคงเหลือ", "mtotal", 100, kMoneyMask, vcl::taRightJustify}});
  AddLineNumberColumn(*QuickRep1, QuickRep1->NextColumnLeft());
  QuickRep1->AddText(QuickRep1->Summary, "QRTotalCaption", "รวม", 4, 4, 60, vcl::taLeftJustify, true);
  // The sum takes its place and width from the balance column and so prints right under it.
  const report::TQRDBText* balance = QuickRep1->ColumnText("mtotal");
  QuickRep1->AddSum("QRSumBalance", "mtotal", balance->Left(), balance->Width(), kMoneyMask);

  QuickRep2 = Create<TTradeReportLayout>("QuickRep2");
  QuickRep2->SetDataSet(Query2);
  QuickRep2->SetTitle("รายงานระบุสินค้า จำนวนนำเข้า และจำนวนจำหน่าย");
  QuickRep2->AddPrintDateTime();
  QuickRep2->PrintedAt->SetData(report::qrsDate);
  // Makes room for the product line at 30; the column headings move down to 72, and the unit and
  // line number headings below use the same 72 to stay level with them.
  QuickRep2->PageHeader->SetHeight(QuickRep2->PageHeader->Height() + 24);
  QuickRep2->AddText(QuickRep2->PageHeader, "QRProductCaption", "รหัสสินค้า", 4, 30, 70);
  QuickRep2->AddText(QuickRep2->PageHeader, "QRProductNo", "", 78, 30, 110);
  QuickRep2->AddText(QuickRep2->PageHeader, "QRNameCaption", "ชื่อสินค้า", 200, 30, 70);
  QuickRep2->AddText(QuickRep2->PageHeader, "QRProductName", "", 274, 30, 300);
  QuickRep2->AddColumns({{"Lot No.-S/N", "attrib", 140},
                         {"เลขใบสำคัญ", "inv_no", 100},
                         {"นำเข้า", "min", 80, kMoneyMask, vcl::taRightJustify},
                         {"จำหน่าย", "mout", 80, kMoneyMask, vcl::taRightJustify},
                         {"จำนวนคงเหลือ", "mtotal", 90, kMoneyMask, vcl::taRightJustify}},
                        nullptr, 72);
  // Read after the columns are added, so the unit starts where they end; the line number follows
  // 64 further right.
  const double unitLeft = QuickRep2->NextColumnLeft();
  QuickRep2->AddText(QuickRep2->PageHeader, "QRUnitHeading", "หน่วยนับ", unitLeft, 72, 60, vcl::taLeftJustify, true);
  QuickRep2->AddText(QuickRep2->Detail, "QRUnit", "", unitLeft, 2, 60)->SetFont(rental_reports::ReportDataFont());
  AddLineNumberColumn(*QuickRep2, unitLeft + 64, 72);
  QuickRep2->AddText(QuickRep2->Summary, "QRTotalCaption", "รวม", 4, 4, 60, vcl::taLeftJustify, true);
  const report::TQRDBText* remaining = QuickRep2->ColumnText("mtotal");
  // A plain label in place of a report sum: a lot can fill several rows with the same balance, so
  // SpeedButton1Click sets a total that counts each lot once.
  QuickRep2->AddText(QuickRep2->Summary, "QRSumRemaining", "0.00", remaining->Left(), 4, remaining->Width(),
                     vcl::taRightJustify)
      ->SetFont(rental_reports::ReportDataFont());
  QuickRep2->Detail->BeforePrint = [this](bool&) { BeforePrintLotLine(); };

  OnActivate = [this] {
    SetTop(5);
    SetLeft(15);
    FormActivate();
  };
}

void Tfind_product_true::FirstActivation() {
  RadioGroup1->SetItemIndex(0);
  // Follows the choice of the option, because RadioGroup1Click enables a report button and would
  // undo this if the assignment raised it.
  for (vcl::TButton* button : rowButtons_) button->SetEnabled(false);
  Edit1->SetFocus();
}

void Tfind_product_true::RadioGroup1Click() {
  const int option = RadioGroup1->ItemIndex();
  // An index of -1 has no prompt and starts no search.
  if (option < 0) return;
  Label1->SetCaption(kFindPrompts[option]);
  SpeedButton8->SetEnabled(true);
  // The option for all products ignores the entry in BindParameters, so typing is blocked there.
  Edit1->SetEnabled(option != 4);
  Edit1->SetFocus();
  RunSearch();
}

void Tfind_product_true::Edit1KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  // The Enter is consumed here and starts the search at once.
  key = 0;
  RunSearch();
}

std::vector<std::string> Tfind_product_true::Statement() {
  const int option = std::max(RadioGroup1->ItemIndex(), 0);
  // Distinct applies to all three columns together: a product whose lines carry two different
  // names gives two rows.
  return {" select distinct(pro_no) , pro_name , pro_unit from order1 ",
          option <= 1 ? " where pro_name like :mspr_no "
                      : (option <= 3 ? " where pro_no like :mspr_no " : " where pro_no not like :mspr_no "),
          RadioGroup2->ItemIndex() == 1 ? " order by  Pro_No " : " order by  Pro_Name ", ""};
}

void Tfind_product_true::BindParameters(ado::TADOQuery& query) {
  const int option = std::max(RadioGroup1->ItemIndex(), 0);
  const std::string& entry = Edit1->Text();
  const bool anywhere = option == 1 || option == 3;
  // The entry AB is bound as %AB% for the "part of" options and finds AB anywhere; options 0 and 2
  // bind AB itself, and the whole value has to match.
  query.ParamByName("mspr_no").SetAsString(option == 4 ? std::string(kNoCode) : anywhere ? "%" + entry + "%" : entry);
}

// The new list has a current product, or none, so the lots shown for the previous list have to be
// replaced.
void Tfind_product_true::AfterRun() { LoadLots(); }

void Tfind_product_true::DBGrid2CellClick() {
  if (!Query1->IsEmpty()) LoadLots();
}

// The lots of the current product, which stays the lots' product however
// the product list moves (a printout walks it).
void Tfind_product_true::LoadLots() {
  const bool product = !Query1->IsEmpty();
  // An empty product list empties all three texts, so no heading of an earlier product remains.
  lotsProduct_ = {product ? Text("pro_no") : "", product ? Text("pro_name") : "", product ? Text("pro_unit") : ""};
  LoadLots(lotsProduct_.code);
}

// Lines without a lot are collapsed into one row each, and their quantity
// columns are left out, since they have no lot to count.
void Tfind_product_true::LoadLots(const std::string& product) {
  // The first pass lists each order line and is final if it finds a lot or no rows at all.
  // Otherwise the second pass lists distinct rows: three lines without a lot on invoices A, A and
  // B become two rows.
  for (const bool distinct : {false, true}) {
    Query2->Close();
    Query2->SQL().Clear();
    Query2->SQL().Add(distinct ? " select distinct(pro_no),attrib, inv_no from order1"
                               : " select pro_no,attrib, inv_no from order1");
    Query2->SQL().Add(" where pro_no = :mPro_No ");
    Query2->ParamByName("mPro_No").SetAsString(product);
    Query2->Open();
    // The row on which the query opens decides for the whole product.
    const bool withLot = !Query2->IsEmpty() && !Query2->FieldByName("attrib")->AsString().empty();
    // Positions 3 to 5 are the quantities in, out and left. They are hidden only when there are
    // rows and these have no lot.
    for (int column = 3; column < 6; ++column) DBGrid1->Columns(column).SetVisible(withLot || Query2->IsEmpty());
    if (distinct || withLot || Query2->IsEmpty()) return;
  }
}

// Runs a statement that must contain mPro_No and must have the quantity as its third column, since
// the sum is taken by position. qStk_Post is closed before and after, so the calls can share it as
// long as one ends before the next begins.
double Tfind_product_true::SumOf(const std::vector<std::string>& statement, const std::string& product) {
  qStk_Post->Close();
  qStk_Post->SQL().Clear();
  for (const std::string& piece : statement) qStk_Post->SQL().Add(piece);
  qStk_Post->ParamByName("mPro_No").SetAsString(product);
  qStk_Post->Open();
  const double sum = ColumnSum(*qStk_Post, 2);
  qStk_Post->Close();
  return sum;
}

double Tfind_product_true::ReceivedBalance(const std::string& product) {
  const double received =
      SumOf({" select Pro_No , attrib , Pro_Qty, Stk_Post from Order1 ", " where pro_No = :mPro_No "}, product);
  const double sold =
      SumOf({" select Pro_No , attrib , Pro_Qty , Stk_Post from invoice1 ", " where pro_No = :mPro_No "}, product);
  // This table names the product and the quantity differently, but the quantity is third here too,
  // as SumOf requires.
  const double used =
      SumOf({" select Spr_No , attrib , Qty , Stk_Post from service1 ", " where Spr_No = :mPro_No "}, product);
  // With 50 received, 30 sold and 5 used in service the balance is 50 - (30 + 5) = 15.
  return received - (sold + used);
}

// An empty lot selects the lines whose lot is the empty text.
double Tfind_product_true::LotSum(const char* table, const std::string& product, const std::string& lot) {
  qStk_Post->Close();
  qStk_Post->SQL().Clear();
  qStk_Post->SQL().Add(" select Pro_No , attrib , Pro_Qty , Stk_Post from " + std::string(table) + " ");
  qStk_Post->SQL().Add(" where pro_No = :mPro_No ");
  // The name of the length function depends on the database in use.
  const std::string length = DatabaseKind == "2" ? "len" : "length";
  // Both conditions use the parameter p_sn, once for a length and once for the lot's text, so the
  // binding below must branch on the same test.
  qStk_Post->SQL().Add(lot.empty() ? " and " + length + "(attrib) =:p_sn " : " and attrib =:p_sn ");
  qStk_Post->ParamByName("mPro_No").SetAsString(product);
  if (lot.empty()) {
    // The condition compares a length here, so the value is the number 0 and not a text.
    qStk_Post->ParamByName("p_sn").SetAsInteger(0);
  } else {
    qStk_Post->ParamByName("p_sn").SetAsString(lot);
  }
  qStk_Post->Open();
  // Position 2 is Pro_Qty in the select list above; a change of that list has to keep it there.
  const double sum = ColumnSum(*qStk_Post, 2);
  qStk_Post->Close();
  return sum;
}

void Tfind_product_true::LotQuantities() {
  // Reads product and lot from the row being calculated, not from the product list, whose current
  // row may have moved on.
  const std::string product = Query2->FieldByName("pro_no")->AsString();
  const std::string lot = Query2->FieldByName("attrib")->AsString();
  const double received = LotSum("Order1", product, lot);
  const double sold = LotSum("invoice1", product, lot);
  Query2->FieldByName("min")->SetAsFloat(received);
  Query2->FieldByName("mout")->SetAsFloat(sold);
  // A lot with 20 in and 8 out shows 12 left.
  Query2->FieldByName("mtotal")->SetAsFloat(received - sold);
}

void Tfind_product_true::SpeedButton8Click() { QuickRep1->Preview(); }

void Tfind_product_true::SpeedButton1Click() {
  // The labels are filled from the remembered product before the preview, so the heading belongs
  // to the lots in Query2 whatever row the product list is on.
  QuickRep2->Find<report::TQRLabel>("QRProductNo")->SetCaption(lotsProduct_.code);
  QuickRep2->Find<report::TQRLabel>("QRProductName")->SetCaption(lotsProduct_.name);
  QuickRep2->Find<report::TQRLabel>("QRUnit")->SetCaption(lotsProduct_.unit);
  // LotsRemaining walks Query2 to its end and back, so it has to finish before the report starts
  // to read the same query.
  QuickRep2->Find<report::TQRLabel>("QRSumRemaining")->SetCaption(text::FormatFloat(kMoneyMask, LotsRemaining()));
  QuickRep2->Preview();
}

// Every line of a lot shows the lot's quantities, so each lot counts once.
double Tfind_product_true::LotsRemaining() {
  double remaining = 0;
  std::set<std::string> lots;
  // Before the first search there is no open lot query, and the total is 0.
  if (!Query2->Active()) return remaining;
  for (Query2->First(); !Query2->Eof(); Query2->Next()) {
    // The insertion succeeds only for a lot not met before. Two rows of lot A with 12 left and one
    // row of lot B with 5 give 17, not 29.
    if (lots.insert(Query2->FieldByName("attrib")->AsString()).second) {
      remaining += Query2->FieldByName("mtotal")->AsFloat();
    }
  }
  // Puts the lot list back on its first row after the walk has left it past the last one.
  Query2->First();
  return remaining;
}

// A line without a lot prints without its quantities, and the total shows
// only while the last line printed has a lot.
void Tfind_product_true::BeforePrintLotLine() {
  // Runs for each detail line and sets the visibility both ways, since a field hidden for one line
  // would otherwise stay hidden for the next.
  const bool withLot = !Query2->FieldByName("attrib")->AsString().empty();
  for (const char* field : {"min", "mout", "mtotal"}) QuickRep2->ColumnText(field)->SetVisible(withLot);
  QuickRep2->Find<report::TQRLabel>("QRUnit")->SetVisible(withLot);
  QuickRep2->Find<report::TQRLabel>("QRTotalCaption")->SetVisible(withLot);
  QuickRep2->Find<report::TQRLabel>("QRSumRemaining")->SetVisible(withLot);
}
