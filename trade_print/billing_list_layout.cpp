/*
 * Lays out and fills a list report whose wording, party names and total column come from a
 * BillingListKind. The constructor creates the bands and fields from that kind, SetBillingList
 * then supplies the rows, the current group and the total, and FillPage runs just before printing
 * to choose the language and write the month and total. SetBillingList therefore has to be called
 * before the preview. The total is taken from the caller, not summed here, and the layout is
 * destroyed through its owner when the preview closes.
 */
#include "trade_print/billing_list_layout.h"

#include <utility>

#include "common/globals.h"
#include "platform/text/format_mask.h"
#include "trade_print/sales_report.h"

namespace trade_print {

// Compares against two-digit codes built in the loop: index 2 gives "03", index 9 gives "10". A
// month without its zero, such as "3", matches none of them and falls through to the last return,
// as "12" does.
std::string ThaiMonthName(const std::string& month) {
  static const char* const kMonths[] = {"มกราคม", "กุมภาพันธ์", "มีนาคม", "เมษายน", "พฤษภาคม", "มิถุนายน",
                                        "กรกฎาคม", "สิงหาคม", "กันยายน", "ตุลาคม", "พฤศจิกายน"};
  for (int i = 0; i < 11; ++i) {
    const std::string code = (i < 9 ? "0" : "") + std::to_string(i + 1);
    if (month == code) return kMonths[i];
  }
  return "ธันวาคม";
}

// The kind is moved into kind_, so the body must read kind_ and not the emptied parameter.
TBillingListLayout::TBillingListLayout(vcl::TComponent* owner, BillingListKind kind)
    : report::TQuickRep(owner), kind_(std::move(kind)) {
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
  // The grand total sits in the summary band so that it prints once, after the last row, while the
  // page number in the footer repeats on each page.
  auto* summary = Create<report::TQRBand>("Summary");
  summary->SetBandType(report::rbSummary);
  summary->SetHeight(30);
  auto* footer = Create<report::TQRBand>("PageFooter");
  footer->SetBandType(report::rbPageFooter);
  footer->SetHeight(30);
  for (report::TQRBand* band : {header, detail, summary, footer}) report::PlaceIn(*band, *this);

  Title = AddLabel(header, "Title", "", 234, 4, 300, vcl::taCenter);
  Title->SetFont(Eucrosia(18, true));
  Title->SetHeight(28);
  MonthLine = AddLabel(header, "MonthLine", "", 234, 36, 300, vcl::taCenter);
  ItemHeading = AddLabel(header, "ItemHeading", "", 8, 92, 50, vcl::taCenter);
  GroupHeading = AddLabel(header, "GroupHeading", "", 70, 92, 150);
  PartyHeading = AddLabel(header, kind_.party + "Heading", "", 230, 92, 350);
  AmountHeading = AddLabel(header, "AmountHeading", "", 590, 92, 170, vcl::taRightJustify);

  auto* number = Create<report::TQRSysData>(detail, "LineNumber");
  number->SetBounds(8, 1, 50, 20);
  number->SetData(report::qrsDetailNo);
  number->SetFont(Eucrosia(12));
  number->SetAlignment(vcl::taCenter);
  const auto field = [this, detail](const std::string& name, const std::string& column, double left, double width,
                                    const std::string& mask, vcl::TAlignment alignment) {
    auto* text = Create<report::TQRDBText>(detail, name);
    text->SetBounds(left, 1, width, 20);
    text->SetDataField(column);
    text->SetMask(mask);
    text->SetFont(Eucrosia(12));
    text->SetAlignment(alignment);
  };
  field("LineGroup", "p_Bill", 70, 150, "", vcl::taLeftJustify);
  // The party's name comes from CUST_NAME whatever the party is called, so the list handed over
  // must have that column. The total's column, by contrast, is set by the kind.
  field("Line" + kind_.party, "CUST_NAME", 230, 350, "", vcl::taLeftJustify);
  field("LineTotal", kind_.totalColumn, 590, 170, kind_.totalMask, vcl::taRightJustify);
  GrandTotalCaption = AddLabel(summary, "GrandTotalCaption", "", 430, 4, 150);
  GrandTotal = AddLabel(summary, "GrandTotal", "", 590, 4, 170, vcl::taRightJustify);
  PageCaption = AddLabel(footer, "PageCaption", "", 650, 4, 40);
  auto* page = Create<report::TQRSysData>(footer, "PageNumber");
  page->SetBounds(690, 4, 60, 20);
  page->SetData(report::qrsPageNumber);
  page->SetFont(Eucrosia(12));
  // Gives the labels Thai words from the start; FillPage sets them again at print, when the
  // language is known.
  ApplyCaptions(kind_.thai);

  BeforePrint = [this](bool&) { FillPage(); };
  // The preview owns the report's end: it is freed when the preview closes.
  AfterPreview = [this] {
    // Nothing may use the layout after this call, the rest of the handler included.
    if (vcl::TComponent* reportOwner = Owner()) reportOwner->DestroyComponent(*this);
  };
}

report::TQRLabel* TBillingListLayout::AddLabel(report::TQRBand* band, const std::string& name, std::string caption,
                                               double left, double top, double width, vcl::TAlignment alignment) {
  auto* label = Create<report::TQRLabel>(band, name);
  label->SetBounds(left, top, width, 20);
  label->SetCaption(std::move(caption));
  label->SetFont(Eucrosia(12));
  label->SetAlignment(alignment);
  return label;
}

void TBillingListLayout::ApplyCaptions(const BillingListCaptions& captions) {
  Title->SetCaption(captions.title);
  ItemHeading->SetCaption(captions.itemHeading);
  GroupHeading->SetCaption(captions.groupHeading);
  PartyHeading->SetCaption(captions.partyHeading);
  AmountHeading->SetCaption(captions.amountHeading);
  GrandTotalCaption->SetCaption(captions.grandTotalCaption);
  PageCaption->SetCaption(captions.pageCaption);
}

// The rows stay the caller's and must outlive the preview; the group and the total are copied, so
// later changes to them need another call. The loop hands the rows to each database field, since
// these have no members.
void TBillingListLayout::SetBillingList(data::TDataSet* rows, const std::string& currentGroup, double grandTotal) {
  SetDataSet(rows);
  for (int i = 0; i < ComponentCount(); ++i) {
    if (auto* text = dynamic_cast<report::TQRDBText*>(Component(i))) text->SetDataSet(rows);
  }
  currentGroup_ = currentGroup;
  grandTotal_ = grandTotal;
}

void TBillingListLayout::FillPage() {
  // Testing for English words first keeps the dereference below valid when the kind has none. The
  // same flag drives the month line, so title and month can't differ in language.
  const bool english = kind_.english && Language == "1";
  ApplyCaptions(english ? *kind_.english : kind_.thai);
  MonthLine->SetCaption(MonthLineText(english));
  GrandTotal->SetCaption(text::FormatFloat("###,###,##0.00", grandTotal_));
}

// Skips the group's first character, then reads two digits of the Buddhist year and two of the
// month: "X67030001" gives "67" and "03", printed in English as "Month 03 Year 2567". The century
// is fixed at 25, so only the years 2500 to 2599 can be shown.
std::string TBillingListLayout::MonthLineText(bool english) const {
  // An empty list has no group to read the month from: the line stays empty.
  if (currentGroup_.size() < 6) return "";
  const std::string year = currentGroup_.substr(1, 2);
  const std::string month = currentGroup_.substr(3, 2);
  if (english) return "Month " + month + " Year 25" + year;
  return "เดือน " + ThaiMonthName(month) + " พ.ศ. 25" + year;
}

}  // namespace trade_print
