/*
 * Lists purchase and sale lines together and exports them. Statement joins two selects of the same
 * shape, one per TradeSide, with union all; the base class runs it, calculates the line amounts
 * and hands each row to AddRowToTotals. ExportButtonClick then walks the same Query1 and writes
 * its declared fields, hidden grid columns included. The office condition in the text and the
 * office parameter both depend on OfficeNo, which must not change between building and binding.
 */
#include "reports/tbuy_sale.h"

#include <fstream>
#include <stdexcept>

#include "platform/text/cp874.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form_builder.h"

using namespace reports;

namespace {

constexpr char kBuySaleFileName[] = "สรุปการขายตามวันที่และเวลาขาย.csv";

// The order here is the order of the CSV columns, because WriteCsv follows the declared fields.
// The prefix invoice. makes DeclareFields look the column up in invoice instead of invoice1; the
// field itself is named without it.
const std::vector<std::string_view> kBuySaleLineFields = {
    "inv_no",   "inv_date", "of_no",    "inv_time", "cust_no", "invoice.cust_disc", "invoice.sale_no",
    "invoice.sale_name", "Tt_price", "Total_price", "Total_rate_vat", "Total_vat", "pro_no", "pro_name",
    "attrib",   "pro_qty",  "pro_unit", "unit_price", "discount", "price", "tax", "total"};

// A value in double quotes, a quote inside it doubled, then the semicolon.
std::string Field(const std::string& value) {
  // For example a"b becomes "a""b"; and an empty value becomes ""; so a row keeps its number of
  // columns.
  std::string field = "\"";
  for (const char c : value) {
    field += c;
    if (c == '"') field += '"';
  }
  return field + "\";";
}

// One part of the list: the lines of one side's documents in the period.
std::vector<std::string> Part(const TradeSide& side, std::string_view firstLead) {
  // Columns carry their table name because header and lines share some, such as inv_no. Both sides
  // go through this one function, which keeps their columns in the same order, as a union needs. A
  // document without lines yields no row.
  const std::string h = side.header;
  const std::string l = side.lines;
  std::vector<std::string> part = {
      std::string(firstLead) + "select " + h + ".inv_no, " + h + ".inv_date, " + h + ".of_no, " + h + ".inv_time, " +
          h + ".cust_no, " + h + ".cust_disc, ",
      " " + h + ".sale_no ," + h + ".sale_name , ", " " + l + ".pro_no, " + l + ".pro_name, " + l + ".attrib,",
      " " + l + ".pro_qty, " + l + ".pro_unit, " + l + ".unit_price,",
      " " + l + ".discount, " + l + ".price, " + l + ".tax, " + l + ".total ",
      " from  " + h + " , " + l + " where " + h + ".inv_no = " + l + ".inv_no ",
      PeriodCondition(" and ", h + ".Inv_date")};
  AddOfficeCondition(part, l + ".of_no");
  return part;
}

}  // namespace

Ttbuy_sale::Ttbuy_sale(vcl::TComponent* owner)
    : TradeReportForm(owner, " ส่งข้อมูล รายการซื้อ-นำเข้า  /  รายการขาย-จำหน่าย ไป สนง.ใหญ่", 1000, 620) {
  AddPeriod("ตั้งแต่วันที่", "ถึงวันที่", 8, 8);
  AddOfficeCombo("สนง / สาขา", 8, 64);
  ProcessButton = NewButton(*this, this, "ProcessButton", "&ประมวลผล", 240, 4, 100, kReportButtonHeight);
  ProcessButton->OnClick = [this] { ProcessButtonClick(); };
  ExportButton = AddRowButton("ExportButton", "Export  CSV", 240, 36);
  // This names the window's own ExportButtonClick, which hides the one in the base class. That one
  // is not virtual, so AddProcessExportClose would have connected the base export instead.
  ExportButton->OnClick = [this] { ExportButtonClick(); };
  CloseButton = NewButton(*this, this, "CloseButton", "เ&ลิก", 240, 68, 100, kReportButtonHeight);
  CloseButton->OnClick = [this] { CloseButtonClick(); };
  AddGrid(108, 420, {{"of_no", "รหัส สนง.", 50},
                     {"inv_no", "เลขใบสำคัญ", 90},
                     {"inv_date", "วันที่", 80},
                     {"inv_time", "เวลา", 70},
                     {"cust_no", "ลูกค้า", 60, false},
                     {"sale_no", "พนักงาน", 60},
                     {"pro_no", "รหัสสินค้า", 80},
                     {"pro_name", "ชื่อสินค้า", 150},
                     {"pro_qty", "จำนวน", 50},
                     {"pro_unit", "หน่วยนับ", 50, false},
                     {"Tt_price", "เป็นเงิน", 80},
                     {"discount", "ลด%", 40},
                     {"Total_price", "รวม", 80},
                     {"Total_rate_vat", "ภาษี", 70},
                     {"Total_vat", "รวมสุทธิ", 80}});
  LabelSum = AddTotal("LabelSum", "รวม", 8, 8);
  LabelTax = AddTotal("LabelTax", "ภาษี", 300, 8);
  LabelGrandTotal = AddTotal("LabelGrandTotal", "รวมสุทธิ", 600, 8);
  // The last four names are not returned by the statement; the OnCalcFields handler set on the
  // next line fills them for each row.
  DeclareFields(*Query1, "invoice1", kBuySaleLineFields, {{"Tt_price"}, {"Total_price"}, {"Total_rate_vat"}, {"Total_vat"}});
  CalculateLineAmounts("Tt_price", [this] { SetCalculated("Total_vat", Number("total")); });
}

std::vector<std::string> Ttbuy_sale::Statement() {
  // Every line counts, also two equal lines of one document.
  std::vector<std::string> statement = Part(kPurchases, " ");
  Append(statement, Part(kSales, " union all "));
  return statement;
}

void Ttbuy_sale::BindParameters(ado::TADOQuery& query) {
  BindPeriod(query);
  // The parameter exists only when AddOfficeCondition added its condition, so both places test
  // OfficeNo the same way.
  if (!OfficeNo.empty()) query.ParamByName("mOffice").SetAsString(OfficeNo);
}

void Ttbuy_sale::ClearTotals() {
  // Without the reset a second run would add to the first run's totals.
  sum_ = 0;
  tax_ = 0;
}

void Ttbuy_sale::AddRowToTotals() {
  // Purchases and sales add with the same sign: a purchase line of 107 and a sale line of 214 give
  // 321.
  sum_ += Number("Total_vat");
  tax_ += Number("Total_rate_vat");
}

void Ttbuy_sale::ShowTotals() {
  LabelSum->SetCaption(text::FormatFloat(kMoneyMask, sum_));
  LabelTax->SetCaption(text::FormatFloat(kMoneyMask, tax_));
  LabelGrandTotal->SetCaption(text::FormatFloat(kMoneyMask, sum_));
}

void Ttbuy_sale::ExportButtonClick() {
  const std::string fileName = AppPath + "CSV/" + kBuySaleFileName;
  try {
    // WriteCsv starts at the current row, so without this step the rows above the selected one
    // would be left out.
    Query1->First();
    WriteCsv(fileName, *Query1);
    vcl::ShowMessage("ดำเนินการสร้างแฟ้ม " + fileName + " เรียบร้อยแล้ว...");
  } catch (const std::exception&) {
    vcl::ShowMessage("ไม่สามารถดำเนินการได้...");
  }
}

// Collects the whole text before the file is opened, so an exception while rows are read leaves an
// earlier file untouched. The data set ends up behind its last row.
void Ttbuy_sale::WriteCsv(const std::string& fileName, data::TDataSet& dataSet) {
  std::string text;
  for (const data::TField* field : dataSet.Fields()) text += Field(field->FieldName());
  text += "\r\n";
  for (; !dataSet.Eof(); dataSet.Next()) {
    for (const data::TField* field : dataSet.Fields()) text += Field(field->AsString());
    text += "\r\n";
  }
  // Binary mode keeps the line ends as written; text mode on Windows would turn each \r\n into
  // \r\r\n. The stream creates no folder, so a missing one makes the open fail.
  std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
  const std::string bytes = text::Utf8ToCp874(text);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  // Checked after close, so that one test covers a failed open, a failed write and a failed final
  // flush.
  if (file.fail()) throw std::runtime_error("Cannot write " + fileName);
}
