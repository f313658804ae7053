#include "trade/rp_bill1.h"

#include "common/globals.h"
#include "platform/text/format_mask.h"
#include "trade_print/r_bill_re.h"

namespace {

vcl::TFont Font(int size = 12, bool bold = false) { return {"EucrosiaUPC", size, vcl::clBlack, bold, false, false}; }

}  // namespace

TrPbill1::TrPbill1(vcl::TComponent* owner) : report::TQuickRep(owner) {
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

  Title = AddLabel(header, "Title", "รายงานรับ วางบิล", 234, 4, 300, vcl::taCenter);
  Title->SetFont(Font(18, true));
  Title->SetHeight(28);
  MonthLine = AddLabel(header, "MonthLine", "", 234, 36, 300, vcl::taCenter);
  ItemHeading = AddLabel(header, "ItemHeading", "ที่", 8, 92, 50, vcl::taCenter);
  GroupHeading = AddLabel(header, "GroupHeading", "เลขใบวางบิล", 70, 92, 150);
  SupplierHeading = AddLabel(header, "SupplierHeading", "ชื่อผู้ขาย", 230, 92, 350);
  AmountHeading = AddLabel(header, "AmountHeading", "จำนวนเงิน", 590, 92, 170, vcl::taRightJustify);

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
  field("LineSupplier", "CUST_NAME", 230, 350, "", vcl::taLeftJustify);
  field("LineTotal", "mmsum_total", 590, 170, "###,###,###.00", vcl::taRightJustify);
  GrandTotalCaption = AddLabel(summary, "GrandTotalCaption", "รวมเป็นเงิน", 430, 4, 150);
  GrandTotal = AddLabel(summary, "GrandTotal", "", 590, 4, 170, vcl::taRightJustify);
  PageCaption = AddLabel(footer, "PageCaption", "หน้า", 650, 4, 40);
  auto* page = Create<report::TQRSysData>(footer, "PageNumber");
  page->SetBounds(690, 4, 60, 20);
  page->SetData(report::qrsPageNumber);
  page->SetFont(Font());

  BeforePrint = [this](bool&) { rPbill1BeforePrint(); };
  // The preview owns the report's end: it is freed when the preview closes.
  AfterPreview = [this] {
    if (vcl::TComponent* reportOwner = Owner()) reportOwner->DestroyComponent(*this);
  };
}

report::TQRLabel* TrPbill1::AddLabel(report::TQRBand* band, const char* name, std::string caption, double left,
                                     double top, double width, vcl::TAlignment alignment) {
  auto* label = Create<report::TQRLabel>(band, name);
  label->SetBounds(left, top, width, 20);
  label->SetCaption(std::move(caption));
  label->SetFont(Font());
  label->SetAlignment(alignment);
  return label;
}

void TrPbill1::SetBillingGroups(data::TDataSet* groups, const std::string& currentGroup, double grandTotal) {
  SetDataSet(groups);
  for (int i = 0; i < ComponentCount(); ++i) {
    if (auto* text = dynamic_cast<report::TQRDBText*>(Component(i))) text->SetDataSet(groups);
  }
  currentGroup_ = currentGroup;
  grandTotal_ = grandTotal;
}

std::string TrPbill1::MonthLineText(bool english) const {
  // An empty list has no group to read the month from: the line stays empty.
  if (currentGroup_.size() < 6) return "";
  const std::string year = currentGroup_.substr(1, 2);
  const std::string month = currentGroup_.substr(3, 2);
  if (english) return "Month " + month + " Year 25" + year;
  return "เดือน " + trade_print::ThaiMonthName(month) + " พ.ศ. 25" + year;
}

void TrPbill1::rPbill1BeforePrint() {
  const bool english = Language == "1";
  if (english) {
    Title->SetCaption("Report Planning Bill");
    ItemHeading->SetCaption("Item");
    GroupHeading->SetCaption("Bill No");
    SupplierHeading->SetCaption("Supply");
    AmountHeading->SetCaption("Total");
    GrandTotalCaption->SetCaption("Grand Total");
    PageCaption->SetCaption("Page");
  }
  MonthLine->SetCaption(MonthLineText(english));
  GrandTotal->SetCaption(text::FormatFloat("##,###,##0.00", grandTotal_));
}
