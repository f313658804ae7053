/*
 * Lists received goods lines joined to their products, with the quantity left of each line after
 * the outgoing quantities of its product and lot are taken off. Statement builds the joined select
 * and BindParameters fills its parameter and empties the cache of lot sums. As the rows are read,
 * the calculated field handler asks LotOutgoing for each row's product and lot, which goes to the
 * database through SumOf on a second query or answers from the cache. The total hooks then add up
 * the calculated quantities, and ShowTotals writes the sum into the printout's summary.
 */
#include "reports/rep_product_detail.h"

#include "common/column_sum.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/form_builder.h"

using namespace reports;

namespace {

// Indexed by RadioGroup2's ItemIndex, so the order must match that group's items: name, code,
// group, S/N. A new item there needs a clause here, or Statement reads past the end.
const char* const kDetailSortClauses[] = {" order by  product.Pro_Name ", " order by  product.Pro_No ",
                                    " order by  product.Pro_Group ", " order by  order1.attrib "};

}  // namespace

Trep_product_detail::Trep_product_detail(vcl::TComponent* owner)
    : TradeReportForm(owner, " ทะเบียนสินค้า", 900, 600) {
  // Item 1 drops the product filter; Statement and BindParameters both test for it, so the item
  // order is part of the query logic.
  RadioGroup1 = NewRadioGroup(*this, this, "RadioGroup1", " ค้นหาโดย ", {"1. เฉพาะสินค้า", "2. ทั้งหมด"}, 8, 4, 200, 80, 0);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  RadioGroup2 =
      NewRadioGroup(*this, this, "RadioGroup2", " จัด เรียงโดย  ", {"ชื่อ", "รหัส", "กลุ่ม", "S/N"}, 216, 4, 200, 80, 0);
  RadioGroup2->SetColumns(2);
  Label1 = NewLabel(*this, this, "Label1", "รหัส ที่ต้องการค้นหา", 8, 92, 260, kReportLabelHeight);
  Edit1 = Place<vcl::TEdit>(*this, this, "Edit1", 8, 114, 300, kReportEntryHeight);
  Edit1->OnKeyPress = [this](char32_t& key) { Edit1KeyPress(key); };
  // The button is stored under the form's own name and under the inherited one, so both pointers
  // refer to a single control. The same holds for the export and close buttons below.
  Button3 = ProcessButton = NewButton(*this, this, "Button3", "ประมวลผล", 452, 8, 100, kReportButtonHeight);
  Button3->OnClick = [this] { RunLotList(); };
  SpeedButton8 = AddRowButton("SpeedButton8", "พิมพ์", 562, 8);
  SpeedButton8->SetHint("บันทึก");
  SpeedButton8->OnClick = [this] { SpeedButton8Click(); };
  Button1 = ExportButton = AddRowButton("Button1", "Export CSV ข้อมูลสินค้าทั้งหมด", 452, 44, 230);
  Button1->OnClick = [this] { ExportButtonClick(); };
  SpeedButton2 = CloseButton = NewButton(*this, this, "SpeedButton2", "เลิก", 672, 8, 100, kReportButtonHeight);
  SpeedButton2->SetHint("เลิกการทำงาน");
  SpeedButton2->OnClick = [this] { CloseButtonClick(); };

  // A query of its own lets the lot sums be read while Query1 is in the middle of calculating a
  // row, without disturbing Query1's position.
  qStk_Post = Own<ado::TADOQuery>();
  qStk_Post->SetConnection(Database1);
  // The fields have to exist before the grid is built, since the column loop below looks each one
  // up by name to read its type.
  Query1->CreateField("m_pro_total", data::ftFloat, 0, data::TFieldKind::fkCalculated).SetDisplayFormat(kMoneyMask);
  Query1->CreateField("msn", data::ftString, 40, data::TFieldKind::fkCalculated);
  DeclareFields(*Query1, "product", {"PRO_NO", "PRO_NAME", "PRO_GROUP", "PRO_UNIT", "order1.ATTRIB", "order1.PRO_QTY"});
  // For a received line of 10 whose lot has 6 outgoing, the field becomes 10 - 6 = 4.
  Query1->OnCalcFields = [this](data::TDataSet&) {
    SetCalculated("m_pro_total", Number("PRO_QTY") - LotOutgoing(Text("PRO_NO"), Text("ATTRIB")));
  };

  DBGrid2 = Create<vcl::TDBGrid>(this, "DBGrid2");
  DBGrid2->SetBounds(4, 146, ClientWidth() - 8, ClientHeight() - 150);
  DBGrid2->SetReadOnly(true);
  DBGrid2->SetOptions({.titles = true, .indicator = true, .editing = false, .rowSelect = true});
  for (const auto& [field, title, width] :
       {std::tuple{"PRO_NO", "รหัส", 100}, {"PRO_NAME", "ชื่อ", 240}, {"ATTRIB", "S/N", 280},
        {"PRO_GROUP", "กลุ่ม", 60}, {"PRO_UNIT", "หน่วยนับ", 70}, {"m_pro_total", "จำนวนที่มี", 100}}) {
    vcl::TColumn& column = DBGrid2->AddColumn(field, title, width);
    // Floating point columns, here the quantity on hand, line up on the right; text columns keep
    // their default alignment.
    if (Query1->FieldByName(field)->DataType() == data::ftFloat) column.SetAlignment(vcl::taRightJustify);
  }
  DBGrid2->SetDataSource(DataSource1);
  DBGrid2->OnCellClick = [this](vcl::TColumn&) { DBGrid2CellClick(); };

  QuickRep1 = Create<TTradeReportLayout>("QuickRep1");
  QuickRep1->SetDataSet(Query1);
  QuickRep1->SetTitle("ทะเบียนสินค้า");
  QuickRep1->AddPrintDateTime();
  // Prints the date alone, without the time of day.
  QuickRep1->PrintedAt->SetData(report::qrsDate);
  // The quantity reads with its unit after it, as on the product register's
  // printout; the lot column takes the room of a serial number as long as a
  // received line holds, and the columns fill the portrait page.
  QuickRep1->AddColumns({{"รหัส", "PRO_NO", 90},
                         {"ชื่อ", "PRO_NAME", 216},
                         {"จำนวนที่มี", "m_pro_total", 70, kMoneyMask, vcl::taRightJustify},
                         {"หน่วยนับ", "PRO_UNIT", 64},
                         {"S / N", "ATTRIB", 230},
                         {"กลุ่ม", "PRO_GROUP", 42}});
  // The summary total takes its left edge and width from this column, so it stays under the
  // figures if the column widths change. The columns must already have been added.
  const report::TQRDBText* onHand = QuickRep1->ColumnText("m_pro_total");
  QuickRep1->AddText(QuickRep1->Summary, "QRTotalCaption", "รวม", 4, 4, 60, vcl::taLeftJustify, true);
  // ShowTotals finds this label by its name, so the two spellings must agree. The text here is a
  // placeholder until a run fills in the sum.
  QuickRep1->AddText(QuickRep1->Summary, "QRLotsTotal", "0.00", onHand->Left(), 4, onHand->Width(),
                     vcl::taRightJustify)
      ->SetFont(rental_reports::ReportDataFont());

  OnActivate = [this] {
    SetTop(5);
    SetLeft(15);
    FormActivate();
  };
}

void Trep_product_detail::FirstActivation() {
  RadioGroup1->SetItemIndex(0);
  for (vcl::TButton* button : rowButtons_) button->SetEnabled(false);
  Edit1->SetFocus();
}

void Trep_product_detail::RadioGroup1Click() {
  Label1->SetCaption(RadioGroup1->ItemIndex() == 1 ? "สินค้าทั้งหมด" : "เฉพาะสินค้า ที่ต้องการค้นหา");
  SpeedButton8->SetEnabled(true);
  Edit1->SetFocus();
}

void Trep_product_detail::Edit1KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  // Clearing the key swallows Enter, so the edit box does not handle it as well and beep.
  key = 0;
  Button3->SetFocus();
}

void Trep_product_detail::DBGrid2CellClick() {
  // Copies the row's code into the entry, so that the next run for one product can use it without
  // typing.
  if (!Query1->IsEmpty()) Edit1->SetText(Text("PRO_NO"));
  Edit1->SetFocus();
}

std::vector<std::string> Trep_product_detail::Statement() {
  // The inner join leaves out products that have no received line; a product with three lines
  // gives three rows.
  std::string statement = " select Product.pro_no, Product.pro_name, Product.pro_group,  Product.pro_unit , "
                          "Order1.attrib , Order1.pro_qty  from Product , order1  where Product.pro_no = order1.pro_no ";
  // The entry is bound as typed, with no wildcard added, so it matches a whole code unless the
  // user types a wildcard.
  if (RadioGroup1->ItemIndex() != 1) statement += " and product.pro_no like :mPro_No ";
  // With nothing selected ItemIndex is -1, which max turns into 0, the sort by name.
  statement += kDetailSortClauses[std::max(RadioGroup2->ItemIndex(), 0)];
  return {statement};
}

// The lots' outgoing quantities are read afresh by every run.
void Trep_product_detail::BindParameters(ado::TADOQuery& query) {
  // Emptying the cache here, as a run's parameters are set, keeps sums from an earlier run out of
  // the new rows.
  outgoing_.clear();
  // The test must stay the same as in Statement, because the parameter exists only when the
  // condition was added.
  if (RadioGroup1->ItemIndex() != 1) query.ParamByName("mPro_No").SetAsString(Edit1->Text());
}

// Expects a statement that selects the quantity as its first column and holds both parameters,
// mPro_No and p_sn. The adding up is done here over the rows, not in SQL.
double Trep_product_detail::SumOf(const std::vector<std::string>& statement, const std::string& product,
                                  const std::string& lot) {
  qStk_Post->Close();
  qStk_Post->SQL().Clear();
  for (const std::string& piece : statement) qStk_Post->SQL().Add(piece);
  qStk_Post->ParamByName("mPro_No").SetAsString(product);
  qStk_Post->ParamByName("p_sn").SetAsString(lot);
  qStk_Post->Open();
  const double sum = ColumnSum(*qStk_Post, 0);
  qStk_Post->Close();
  return sum;
}

// A received line without a lot goes with the outgoing lines whose lot is the
// empty text; outgoing lines without a lot belong to no received line.
double Trep_product_detail::LotOutgoing(const std::string& product, const std::string& lot) {
  const auto key = std::make_pair(product, lot);
  // Calculated fields can be worked out many times for one row, and several rows can share a lot,
  // so the three sums are read once per product and lot and then reused.
  if (const auto known = outgoing_.find(key); known != outgoing_.end()) return known->second;
  const double sold = SumOf({" select Pro_Qty from invoice1 ", " where pro_No = :mPro_No ", " and attrib =:p_sn "},
                            product, lot);
  const double used = SumOf({" select Qty from service1 ", " where spr_no = :mPro_No ", " and attrib =:p_sn "},
                            product, lot);
  // Rental lines count only where stk_post is 1.
  const double rented = SumOf({" select Qty from v_rent where V_Code = :mPro_No ", " and stk_post = 1.00 ",
                               " and attrib =:p_sn "},
                              product, lot);
  // With 2 sold, 1 used in service and 3 on rent the result is 6.
  const double outgoing = sold + used + rented;
  outgoing_.emplace(key, outgoing);
  return outgoing;
}

void Trep_product_detail::ClearTotals() { listedTotal_ = 0; }

// Adds the calculated quantity on hand, not the received one, so rows showing 4 and 7 give 11.
void Trep_product_detail::AddRowToTotals() { listedTotal_ += Number("m_pro_total"); }

void Trep_product_detail::ShowTotals() {
  QuickRep1->Find<report::TQRLabel>("QRLotsTotal")->SetCaption(text::FormatFloat(kMoneyMask, listedTotal_));
}
