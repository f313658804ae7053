/*
 * Lays out a bill for one customer's contracts. The constructor builds the fixed design, and
 * SetBill must then attach the lines and fill the captions before printing. Unlike the
 * continuing-rental debit note it runs no query: the customer's name, code and address come from
 * the current row of the lines, which must therefore carry the CUST_ columns, and the rent total
 * is handed in by the caller.
 */
#include "rental_print/reports/rent_pbill.h"

#include "common/amount_words.h"
#include "common/clock.h"
#include "common/globals.h"
#include "common/thai_date.h"
#include "platform/text/format_mask.h"
#include "platform/text/utf8.h"
#include "rental_print/reports/rental_report_form.h"

using namespace rental_reports;

namespace {

// Parts are trimmed before the test, so one made of blanks is dropped like an empty one. "12
// Road", blanks, "Bangkok" and "10110" give "12 Road Bangkok 10110".
std::string BillOfficeAddressText() {
  std::string line = text::Trim(OfficeAddress1);
  for (const std::string* part : {&OfficeAddress2, &OfficeAddress4, &OfficeZip}) {
    const std::string trimmed = text::Trim(*part);
    if (!trimmed.empty()) line += " " + trimmed;
  }
  return line;
}

std::string BillOfficeContactText() {
  std::string line;
  if (!text::Trim(OfficeTel).empty()) line += " Tel. " + text::Trim(OfficeTel);
  if (!text::Trim(OfficeFax).empty()) line += " Fax. " + text::Trim(OfficeFax);
  if (!text::Trim(OfficeEmail).empty()) line += " Email : " + text::Trim(OfficeEmail);
  return line;
}

std::string CustomerAddressText(const data::TDataSet& lines) {
  const auto field = [&](const char* name) { return lines.FieldByName(name)->AsString(); };
  std::string address = field("CUST_ADD1");
  for (const char* column : {"CUST_ADD2", "CUST_ADD4", "CUST_ZIP"}) {
    if (!field(column).empty()) address += "  " + field(column);
  }
  // Contact details are gathered apart so that the separator is added only when there are some.
  // Each piece brings two blanks of its own, so four stand between the address and the first
  // number.
  std::string contact;
  if (!field("CUST_TEL").empty()) contact += "  โทร. " + field("CUST_TEL");
  if (!field("CUST_FAX").empty()) contact += "  แฟกซ์ " + field("CUST_FAX");
  return contact.empty() ? address : address + "  " + contact;
}

}  // namespace

Trent_pbill::Trent_pbill(vcl::TComponent* owner) : TRentalReportLayout(owner) {
  // The page caption and number come with the base layout; this bill hides them.
  PageCaption->SetVisible(false);
  PageNumber->SetVisible(false);
  PageHeader->SetHeight(250);
  Title->SetLeft(300);
  Title->SetCaption("ใบแจ้งหนี้ / ใบวางบิล");
  Logo = Create<report::TQRImage>(PageHeader, "Logo");
  Logo->SetBounds(4, 40, 80, 70);
  Logo->SetStretch(true);
  AddText(PageHeader, "NoteNumberCaption", "เลขที่", 540, 40, 50);
  NoteNumber = AddText(PageHeader, "NoteNumber", "", 592, 40, 140);
  AddText(PageHeader, "NoteDateCaption", "วันที่   ", 540, 62, 50);
  NoteDate = AddText(PageHeader, "NoteDate", "", 592, 62, 140);
  OfficeNameLine = AddText(PageHeader, "OfficeNameLine", "", 92, 40, 440, vcl::taLeftJustify, true);
  AddText(PageHeader, "OfficeAddressCaption", "ที่อยู่", 92, 62, 40);
  OfficeAddressLine = AddText(PageHeader, "OfficeAddressLine", "", 134, 62, 400);
  AddText(PageHeader, "OfficeContactCaption", "โทร.", 92, 84, 40);
  OfficeContactLine = AddText(PageHeader, "OfficeContactLine", "", 134, 84, 400);
  AddText(PageHeader, "CustomerCaption", "บริษัท/ห้าง/ร้าน", 4, 120, 110);
  CustomerName = AddText(PageHeader, "CustomerName", "", 116, 120, 500, vcl::taLeftJustify, true);
  CustomerAddressLine = AddText(PageHeader, "CustomerAddressLine", "", 116, 142, 600);
  AddText(PageHeader, "BilledFromCaption", "ได้รับบิลจาก", 4, 170, 110);
  BilledFrom = AddText(PageHeader, "BilledFrom", "", 116, 170, 400);
  AddText(PageHeader, "ForPayment", "เพื่อเตรียมเบิกจ่าย  ดังนี้", 116, 192, 300);

  // The column headings go into a title band, which prints once at the start of the report, and
  // not into the page header that repeats. The band must exist before AddColumns is given it.
  TitleBand = Create<report::TQRBand>("TitleBand");
  TitleBand->SetBandType(report::rbTitle);
  TitleBand->SetHeight(28);
  report::PlaceIn(*TitleBand, *this);
  AddColumns({{"เลขสัญญา", "V_BILL", 90},
              {"ชื่อสินค้า", "V_NAME", 200},
              {"S / N", "ATTRIB", 90},
              {"ว.ด.ป.ยืม", "D_BORROW", 80},
              {"ว.ด.ป.ครบ", "D_LIMIT", 80},
              {"เงินค่าเช่า", "TOTAL", 100, kMoneyMask, vcl::taRightJustify}},
             TitleBand, 4);

  Summary->SetHeight(130);
  AmountInWords = AddText(Summary, "AmountInWords", "", 4, 6, 420);
  AddText(Summary, "RentTotalCaption", "รวมเงิน", 440, 6, 60);
  // A plain label and not a summing element: it shows what SetBill receives, whatever the lines
  // add up to.
  RentTotal = AddText(Summary, "RentTotal", "", 560, 6, 100, vcl::taRightJustify);
  AddText(Summary, "PaymentDateCaption", "นัดชำระวันที่", 4, 50, 120);
  AddText(Summary, "ReceivedByCaption", "ผู้รับบิล", 200, 96, 120, vcl::taCenter);
  AddText(Summary, "BilledByCaption", "ผู้วางบิล", 480, 96, 120, vcl::taCenter);
}

// The lines must be open and standing on a row of the customer billed. They are used in place, so
// they have to outlive the printing.
void Trent_pbill::SetBill(data::TDataSet& lines, double rentTotal) {
  SetDataSet(&lines);
  for (report::TQRPrintable* element : Detail->Elements()) {
    if (auto* text = dynamic_cast<report::TQRDBText*>(element)) text->SetDataSet(&lines);
  }
  // The logo file alone decides: if it cannot be loaded the picture is hidden, and the office
  // texts stay where they are.
  Logo->SetVisible(Logo->LoadFromFile(AppPath + "logo.bmp"));
  const std::string today = DateToThaiText(Today());
  // Cuts the number out of the date text, which must have the month at offset 3 and the last two
  // year digits at offset 8. From "05/03/2567" and customer code C001 it makes "67-03-C001". The
  // day plays no part, so bills for one customer within a month share a number. A text shorter
  // than 8 characters would make substr throw.
  NoteNumber->SetCaption(today.substr(8, 2) + "-" + today.substr(3, 2) + "-" +
                         lines.FieldByName("M_CODE")->AsString());
  NoteDate->SetCaption(today);
  const std::string officeName = text::Trim(OfficeName) + " ";
  OfficeNameLine->SetCaption(officeName);
  BilledFrom->SetCaption(officeName);
  OfficeAddressLine->SetCaption(BillOfficeAddressText());
  OfficeContactLine->SetCaption(BillOfficeContactText());
  CustomerName->SetCaption(lines.FieldByName("M_NAME")->AsString());
  CustomerAddressLine->SetCaption(CustomerAddressText(lines));
  RentTotal->SetCaption(text::FormatFloat(kGrandTotalMask, rentTotal));
  // Words appear for a positive total only; zero or less leaves the line blank while the figure
  // above still prints. A total of 1500 is passed on as "1500.00".
  AmountInWords->SetCaption(
      rentTotal > 0 ? "<" + AmountToThaiWords(text::FormatFloat("#######0.00", rentTotal)) + ">" : std::string());
}
