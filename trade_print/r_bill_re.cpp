#include "trade_print/r_bill_re.h"

#include "platform/text/format_mask.h"

namespace trade_print {

namespace {

vcl::TFont Font(int size = 12, bool bold = false) { return {"EucrosiaUPC", size, vcl::clBlack, bold, false, false}; }

}  // namespace

std::string ThaiMonthName(const std::string& month) {
  static const char* const kMonths[] = {"มกราคม", "กุมภาพันธ์", "มีนาคม", "เมษายน", "พฤษภาคม", "มิถุนายน",
                                        "กรกฎาคม", "สิงหาคม", "กันยายน", "ตุลาคม", "พฤศจิกายน"};
  for (int i = 0; i < 11; ++i) {
    const std::string code = (i < 9 ? "0" : "") + std::to_string(i + 1);
    if (month == code) return kMonths[i];
  }
  return "ธันวาคม";
}

TrBillRE::TrBillRE(vcl::TComponent* owner) : report::TQuickRep(owner) {
  SetUnits(report::MM);
  Page().SetPaperSize(report::Letter);
  SetFirstPageHeader(true);
  SetLastPageFooter(true);
  SetPrintIfEmpty(true);
  auto* header = Create<report::TQRBand>("PageHeader");
  header->SetBandType(report::rbPageHeader);
  header->SetHeight(120);
  auto* detail = Create<report::TQRBand>("Detail");
  detail->SetBandType(report::rbDetail);
  detail->SetHeight(22);
  auto* summary = Create<report::TQRBand>("Summary");
  summary->SetBandType(report::rbSummary);
  summary->SetHeight(30);
  auto* footer = Create<report::TQRBand>("PageFooter");
  footer->SetBandType(report::rbPageFooter);
  footer->SetHeight(30);
  for (report::TQRBand* band : {header, detail, summary, footer}) report::PlaceIn(*band, *this);

  Title = AddLabel(header, "Title", "รายงานการ วางบิล", 234, 4, 300, vcl::taCenter);
  Title->SetFont(Font(18, true));
  Title->SetHeight(28);
  MonthLine = AddLabel(header, "MonthLine", "", 234, 36, 300, vcl::taCenter);
  AddLabel(header, "ItemHeading", "ที่", 8, 92, 50, vcl::taCenter);
  AddLabel(header, "GroupHeading", "เลขใบวางบิล", 70, 92, 150);
  AddLabel(header, "CustomerHeading", "ชื่อลูกค้า", 230, 92, 350);
  AddLabel(header, "AmountHeading", "จำนวนเงิน", 590, 92, 170, vcl::taRightJustify);

  auto* number = Create<report::TQRSysData>(detail, "LineNumber");
  number->SetBounds(8, 1, 50, 20);
  number->SetData(report::qrsDetailNo);
  number->SetFont(Font());
  number->SetAlignment(vcl::taCenter);
  const auto field = [this, detail](const char* name, const char* column, double left, double width,
                                    const char* mask, vcl::TAlignment alignment) {
    auto* text = Create<report::TQRDBText>(detail, name);
    text->SetBounds(left, 1, width, 20);
    text->SetDataField(column);
    text->SetMask(mask);
    text->SetFont(Font());
    text->SetAlignment(alignment);
  };
  field("LineGroup", "p_Bill", 70, 150, "", vcl::taLeftJustify);
  field("LineCustomer", "CUST_NAME", 230, 350, "", vcl::taLeftJustify);
  field("LineTotal", "msum_sum_total", 590, 170, "###,###,##0.00", vcl::taRightJustify);
  AddLabel(summary, "GrandTotalCaption", "รวมเป็นเงิน", 430, 4, 150);
  GrandTotal = AddLabel(summary, "GrandTotal", "", 590, 4, 170, vcl::taRightJustify);
  AddLabel(footer, "PageCaption", "หน้า", 650, 4, 40);
  auto* page = Create<report::TQRSysData>(footer, "PageNumber");
  page->SetBounds(690, 4, 60, 20);
  page->SetData(report::qrsPageNumber);
  page->SetFont(Font());

  BeforePrint = [this](bool&) {
    const auto part = [this](std::size_t from, std::size_t count) {
      return from < currentGroup_.size() ? currentGroup_.substr(from, count) : std::string();
    };
    MonthLine->SetCaption("เดือน " + ThaiMonthName(part(3, 2)) + " พ.ศ. 25" + part(1, 2));
    GrandTotal->SetCaption(text::FormatFloat("###,###,##0.00", grandTotal_));
  };
  AfterPreview = [this] {
    if (vcl::TComponent* owner = Owner()) owner->DestroyComponent(*this);
  };
}

report::TQRLabel* TrBillRE::AddLabel(report::TQRBand* band, const char* name, std::string caption, double left,
                                     double top, double width, vcl::TAlignment alignment) {
  auto* label = Create<report::TQRLabel>(band, name);
  label->SetBounds(left, top, width, 20);
  label->SetCaption(std::move(caption));
  label->SetFont(Font());
  label->SetAlignment(alignment);
  return label;
}

void TrBillRE::SetBillingNotes(data::TDataSet* notes, const std::string& currentGroup, double grandTotal) {
  SetDataSet(notes);
  for (int i = 0; i < ComponentCount(); ++i) {
    if (auto* text = dynamic_cast<report::TQRDBText*>(Component(i))) text->SetDataSet(notes);
  }
  currentGroup_ = currentGroup;
  grandTotal_ = grandTotal;
}

}  // namespace trade_print
