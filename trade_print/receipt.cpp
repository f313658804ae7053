/*
 * Turns the common billing layout into a receipt. The constructor adds the labels and collects
 * every caption in one bilingual table, partly written out and partly built from the list of
 * payment boxes. ApplyCaptions() picks the language from that table, while the customer and the
 * office tax id are filled in as the page header prints.
 */
#include "trade_print/receipt.h"

#include "common/globals.h"

namespace trade_print {

TReceipt::TReceipt(vcl::TComponent* owner) : TBillingLayout(owner) {
  OfficeTaxId = AddLabel(PageHeader, "OfficeTaxId", "", 10, 112, 740);
  CustomerAddress = AddLabel(PageHeader, "CustomerAddress", "", 130, 164, 380);
  ChequeNote = AddLabel(PageFooter, "ChequeNote", "", 10, 300, 750);
  // This assignment replaces the whole table, so it has to come before the loop below, which
  // appends the payment boxes.
  captions_ = {{Title, "ใบเสร็จรับเงิน", "RECEIVE"},
               {NumberCaption, "เลขที่", "No."},
               {DateCaption, "วันที่", "Date"},
               {CustomerCaption, "ได้รับเงินจาก", "Bill to"},
               {AddressCaption, "ที่อยู่", "Address"},
               {DescriptionCaption, "ตามใบส่งของ / ใบกำกับภาษี  ดังนี้", "Description"},
               {ItemHeading, "ที่", "Item"},
               {NumberHeading, "เลขที่ใบส่งของ/ใบกำกับภาษี", "Bill No."},
               {DateHeading, "วันที่สั่งซื้อ", "Invoice Date"},
               {DueDateHeading, "กำหนดชำระ", "Due Date"},
               {AmountHeading, "เป็นเงิน", "Total"},
               {TotalCaption, "รวมเงิน", "Total"},
               {ChequeNote, "หมายเหตุ  : ชำระเงินด้วยเช็ค ใบเสร็จนี้จะสมบูรณ์ต่อเมื่อ บริษัทฯ ได้นำเช็คขึ้นเงินจากธนาคารได้แล้ว", ""}};
  struct Box {
    const char* name;
    const char* thai;
    const char* english;
    double left;
    double top;
    double width;
  };
  const Box boxes[] = {
      {"CashCaption", "เงินสด", "Cash", 30, 60, 120},
      {"CardCaption", "บัตรเครดิต", "Credit Card", 30, 84, 120},
      {"ChequeCaption", "เช็ค / ดราฟท์     เลขที่", "Cheque / Draft   No.", 30, 108, 200},
      {"BankCaption", "ธนาคาร", "Bank", 30, 132, 80},
      {"BranchCaption", "สาขา", "Branch", 280, 132, 80},
      {"ChequeDateCaption", "ลงวันที่", "Date", 30, 156, 80},
      {"AmountCaption", "จำนวนเงิน", "Amount", 280, 156, 100},
      {"BahtCaption", "บาท", "Bath", 520, 156, 60},
      {"CollectorCaption", "ผู้รับเงิน", "Collecter", 60, 250, 200},
      {"ManagerCaption", "ผู้จัดการ", "Manager", 480, 250, 200},
  };
  for (const Box& box : boxes) {
    report::TQRLabel* label = AddLabel(PageFooter, box.name, "", box.left, box.top, box.width);
    // The left position doubles as the mark of a signature: only the collector at 60 and the
    // manager at 480 are centred. Moving either means changing this test, and another box placed
    // at 60 or 480 would be centred too.
    if (box.left == 60 || box.left == 480) label->SetAlignment(vcl::taCenter);
    // The table keeps the text pointers after the local list is gone; this holds because they
    // point to string literals.
    captions_.push_back({label, box.thai, box.english});
  }
  // The note is read at print time, as the constructor receives only the owner. The "::" before
  // OfficeTaxId is needed because the label member of the same name hides the global text.
  PageHeader->BeforePrint = [this](bool&) {
    CustomerName->SetCaption(Note().customerName);
    CustomerAddress->SetCaption(Note().customerAddress);
    // The tax id caption stays Thai in both languages.
    OfficeTaxId->SetCaption("เลขประจำตัวผู้เสียภาษี " + ::OfficeTaxId);
  };
}

void TReceipt::ApplyCaptions(bool english) {
  for (const Caption& caption : captions_) caption.label->SetCaption(english ? caption.english : caption.thai);
}

}  // namespace trade_print
