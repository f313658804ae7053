/*
 * Turns the common billing layout into a billing note. The constructor adds the extra captions,
 * pairs each caption label with its Thai and English text, and installs two print handlers: one
 * writes the document number of the current line in masked form, the other fills in the names as
 * the page header prints. ApplyCaptions() then only has to walk the table.
 */
#include "trade_print/prn_bill2.h"

#include "common/globals.h"
#include "platform/text/utf8.h"

namespace trade_print {

TprnBill2::TprnBill2(vcl::TComponent* owner) : TBillingLayout(owner) {
  // The plain number is hidden because LineNumberMasked prints it instead.
  LineInvNo->SetVisible(false);
  LineNumberMasked = AddLabel(Detail, "LineNumberMasked", "", 70, 1, 200);
  Detail->BeforePrint = [this](bool&) {
    const std::string number = Note().documents != nullptr && Note().documents->Active()
                                   ? Note().documents->FieldByName("inv_no")->AsString()
                                   : std::string();
    // Guards substr(), which throws when the start lies beyond the end, so a short number gives
    // empty parts: "ABCD" prints as "ABCD--".
    const auto part = [&number](std::size_t from, std::size_t count) {
      return from < number.size() ? number.substr(from, count) : std::string();
    };
    // "ABCD5678901" prints as "ABCD-5-678901"; characters after the eleventh are dropped.
    LineNumberMasked->SetCaption(part(0, 4) + "-" + part(4, 1) + "-" + part(5, 6));
  };
  auto* phone = AddLabel(PageHeader, "PhoneCaption", "", 10, 188, 120);
  auto* receivedFrom = AddLabel(PageHeader, "ReceivedFromCaption", "", 10, 206, 120);
  auto* receivedFromName = AddLabel(PageHeader, "ReceivedFromName", "", 130, 206, 380);
  auto* payDate = AddLabel(PageFooter, "PayDateCaption", "", 10, 60, 200);
  auto* sender = AddLabel(PageFooter, "SenderCaption", "", 60, 160, 200, vcl::taCenter);
  auto* receiver = AddLabel(PageFooter, "ReceiverCaption", "", 480, 160, 200, vcl::taCenter);
  // The rows keep label pointers, so the labels must be created first. A label left out of this
  // table gets no text from ApplyCaptions().
  captions_ = {{Title, "ใบวางบิล", "Billing Note"},
               {NumberCaption, "เลขที่", "No."},
               {DateCaption, "วันที่   ", "Date"},
               {CustomerCaption, "บริษัท/ห้าง/ร้าน", "Customer name"},
               {AddressCaption, "ที่อยู่", "Address."},
               {phone, "โทร.", "Tel"},
               {receivedFrom, "ได้รับบิลจาก", "Receive bill from"},
               {DescriptionCaption, "เพื่อเตรียมเบิกจ่าย  ดังนี้", "For pay"},
               {ItemHeading, "ที่", "Item"},
               {NumberHeading, "เลขที่ใบส่งของ", "Invoice No"},
               {DateHeading, "วันที่สั่งซื้อ", "Invoice Date"},
               {DueDateHeading, "กำหนดชำระ", "Due Date"},
               {AmountHeading, "เป็นเงิน", "Total"},
               {TotalCaption, "รวมเงิน", "Total"},
               {payDate, "นัดชำระวันที่", "Pay Date"},
               {sender, "ผู้วางบิล", "Send By"},
               {receiver, "ผู้รับบิล", "Recive By"}};
  PageHeader->BeforePrint = [this, receivedFromName](bool&) {
    CustomerName->SetCaption(Note().customerName);
    receivedFromName->SetCaption(text::Trim(::OfficeName) + " ");
  };
}

void TprnBill2::ApplyCaptions(bool english) {
  for (const Caption& caption : captions_) caption.label->SetCaption(english ? caption.english : caption.thai);
}

}  // namespace trade_print
