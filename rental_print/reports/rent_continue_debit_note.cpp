/*
 * Lays out a debit note in two stages. The constructor places the bands, captions and columns with
 * no data behind them; SetNote then attaches the lines, fills the office and customer texts and
 * decides on the logo, so it has to run before the note is previewed. The lines dataset is used in
 * place and stays the caller's, while the scratch query is reused for two lookups in turn and left
 * closed.
 */
#include "rental_print/reports/rent_continue_debit_note.h"

#include "common/amount_words.h"
#include "common/globals.h"
#include "platform/text/format_mask.h"
#include "rental_print/reports/rental_report_form.h"

using namespace rental_reports;

namespace {

// The logo spans 4 to 88, so 93 leaves a gap of 5 beside it; without a logo the texts move to the
// logo's own left edge.
constexpr double kOfficeLeftWithLogo = 93;
constexpr double kOfficeLeftWithoutLogo = 4;

// The first address part is taken as it is and each later one is added after two blanks unless
// empty, so a missing part leaves no double gap. Nothing is trimmed: a part holding just blanks
// still counts.
std::string DebitNoteOfficeAddressText() {
  std::string line = OfficeAddress1;
  for (const std::string* part : {&OfficeAddress2, &OfficeAddress4, &OfficeZip}) {
    if (!part->empty()) line += "  " + *part;
  }
  return line;
}

std::string DebitNoteOfficeContactText() {
  std::string line;
  if (!OfficeTel.empty()) line += "โทร. " + OfficeTel;
  if (!OfficeFax.empty()) line += " แฟกซ์. " + OfficeFax;
  if (!OfficeTaxId.empty()) line += "  เลขประจำตัวผู้เสียภาษี " + OfficeTaxId;
  return line;
}

// Leaves the query closed with its new text, so that the caller can bind parameters first; the
// caller must call Open itself.
void Reopen(ado::TADOQuery& query, const std::string& statement) {
  query.Close();
  query.SQL().Clear();
  query.SQL().Add(statement);
}

}  // namespace

TRentContinueDebitNote::TRentContinueDebitNote(vcl::TComponent* owner) : TRentalReportLayout(owner) {
  PageHeader->SetHeight(260);
  Title->SetLeft(320);
  Title->SetCaption("ใบแจ้งหนี้");
  NumberPagesAtTheFoot();
  AddText(PageHeader, "NumberCaption", "เลขที่", 560, 40, 60);
  AddText(PageHeader, "DateCaption", "วันที่", 560, 62, 60);
  Logo = Create<report::TQRImage>(PageHeader, "Logo");
  Logo->SetBounds(4, 40, 84, 70);
  Logo->SetStretch(true);
  OfficeNameLine = AddText(PageHeader, "OfficeNameLine", "", kOfficeLeftWithLogo, 40, 460, vcl::taLeftJustify, true);
  OfficeAddressLine = AddText(PageHeader, "OfficeAddressLine", "", kOfficeLeftWithLogo, 62, 460);
  OfficeContactLine = AddText(PageHeader, "OfficeContactLine", "", kOfficeLeftWithLogo, 84, 460);
  AddText(PageHeader, "CustomerCaption", "บริษัท / ห้าง / ร้าน ", 4, 120, 110);
  CustomerLine = AddText(PageHeader, "CustomerLine", "", 116, 120, 600, vcl::taLeftJustify, true);
  CustomerAddressLine = AddText(PageHeader, "CustomerAddressLine", "", 116, 142, 600);
  AddText(PageHeader, "BilledFromCaption", "ได้รับบิลจาก", 4, 170, 110);
  BilledFrom = AddText(PageHeader, "BilledFrom", "", 116, 170, 500);
  AddColumns({{"เลขใบสำคัญ", "V_BILL", 70},
              {"REF", "ATTRIB2", 40},
              {"สินค้า", "V_NAME", 110},
              {"S / N", "ATTRIB", 50},
              {"จำนวนเช่า", "QTY", 40, "", vcl::taRightJustify},
              {"วันที่เช่า", "D_BORROW", 58},
              {"นับแต่วันที่", "mrent_begin", 58},
              {"นับถึงวันที่", "mrent_end", 58},
              {"จำนวนวัน", "count_day", 40, "########", vcl::taRightJustify},
              {"หน่วยละ", "P_PER_U", 60, kMoneyMask, vcl::taRightJustify},
              {"ค่าเช่า", "mrent_price", 70, kMoneyMask, vcl::taRightJustify}},
             PageHeader, 230);

  Summary->SetHeight(130);
  AddText(Summary, "SumCaption", "รวม", 560, 4, 40);
  // Has to follow AddColumns: stepping back 74, the last column's width of 70 and a gap of 4, puts
  // the sum under the rent column.
  AddSum("AmountTotal", "mrent_price", NextColumnLeft() - 74, 70, kMoneyMask);
  AmountInWords = AddText(Summary, "AmountInWords", "", 4, 28, 500);
  AddText(Summary, "PaymentDateCaption", "นัดชำระวันที่", 4, 56, 120);
  AddText(Summary, "ReceivedByCaption", "ผู้รับบิล", 200, 100, 120, vcl::taCenter);
  AddText(Summary, "BilledByCaption", "ผู้วางบิล", 480, 100, 120, vcl::taCenter);
}

// The lines must stand on the row whose customer is billed, since M_CODE is read from the current
// row. The amount passed in is used for the words alone; the printed figure is summed from
// mrent_price, so the caller must pass the total of the same lines for the two to agree.
void TRentContinueDebitNote::SetNote(data::TDataSet& lines, ado::TADOQuery& scratch, double amountTotal) {
  SetDataSet(&lines);
  // The columns were built before there was a dataset, so each data text is pointed at the lines
  // now; the cast passes over other kinds of element.
  for (report::TQRPrintable* element : Detail->Elements()) {
    if (auto* text = dynamic_cast<report::TQRDBText*>(element)) text->SetDataSet(&lines);
  }
  // Sums keep the field they were created with and change just the dataset they add up.
  for (report::TQRPrintable* element : Summary->Elements()) {
    if (auto* sum = dynamic_cast<report::TQRExpr*>(element)) sum->SetSumOf(&lines, sum->FieldName());
  }

  OfficeNameLine->SetCaption(OfficeName);
  OfficeAddressLine->SetCaption(DebitNoteOfficeAddressText());
  OfficeContactLine->SetCaption(DebitNoteOfficeContactText());
  BilledFrom->SetCaption(OfficeName + " ไว้เพื่อเตรียมเบิกจ่าย ดังนี้");

  Reopen(scratch, " select * from customer  where cust_no = :code ");
  scratch.ParamByName("code").SetAsString(lines.FieldByName("M_CODE")->AsString());
  scratch.Open();
  std::string customer;
  std::string address;
  // An unknown customer code leaves both strings empty, and the note prints with blank customer
  // lines. The values are copied into strings because the query is closed before the captions are
  // set.
  if (!scratch.IsEmpty()) {
    const auto field = [&](const char* name) { return scratch.FieldByName(name)->AsString(); };
    customer = field("CUST_NAME");
    if (!field("CUST_ATTN").empty()) customer += "   (" + field("CUST_ATTN") + ")";
    if (!field("CUST_CARD").empty()) customer += "   เลขประจำตัวผู้เสียภาษี  " + field("CUST_CARD");
    address = field("CUST_ADD1");
    for (const char* column : {"CUST_ADD2", "CUST_ADD4", "CUST_ZIP"}) {
      if (!field(column).empty()) address += "  " + field(column);
    }
    if (!field("CUST_TEL").empty()) address += " โทร. " + field("CUST_TEL");
  }
  scratch.Close();
  CustomerLine->SetCaption(customer);
  CustomerAddressLine->SetCaption(address);

  Reopen(scratch, " select prn_logo from keldasys ");
  scratch.Open();
  const std::string logoSetting = scratch.IsEmpty() ? std::string() : scratch.Fields()[0]->AsString();
  scratch.Close();
  // Only the setting "0" turns the logo off; a missing keldasys row yields an empty text and so
  // still tries the file. The test comes first, so the file is not read when the logo is off, and
  // a failed load counts as no logo.
  const bool withLogo = logoSetting != "0" && Logo->LoadFromFile(AppPath + "logo.bmp");
  Logo->SetVisible(withLogo);
  for (report::TQRLabel* line : {OfficeNameLine, OfficeAddressLine, OfficeContactLine}) {
    line->SetLeft(withLogo ? kOfficeLeftWithLogo : kOfficeLeftWithoutLogo);
  }

  // The words are made from the amount fixed to two decimals, so 1234.5 is passed as "1234.50".
  AmountInWords->SetCaption("<" + AmountToThaiWords(text::FormatFloat("#######0.00", amountTotal)) + ">");
}
