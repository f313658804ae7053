/*
 * Builds the pages of a billing document once, in the constructor, and fills them in when they are
 * printed. The constructor lays out three bands and hangs two handlers on the report: one fills
 * the page from the stored note and the office globals, the other destroys the layout when the
 * preview closes. SetBillingNote must come before the preview, since it stores the note and ties
 * the row fields to its documents. A derived class supplies the words through ApplyCaptions.
 */
#include "trade_print/billing_layout.h"

#include "common/globals.h"
#include "platform/text/format_mask.h"
#include "platform/text/utf8.h"
#include "trade_print/amount_in_words_text.h"

namespace trade_print {

namespace {

vcl::TFont Font(int size = 12, bool bold = false) { return {"EucrosiaUPC", size, vcl::clBlack, bold, false, false}; }

}  // namespace

TBillingLayout::TBillingLayout(vcl::TComponent* owner) : report::TQuickRep(owner) {
  SetUnits(report::MM);
  Page().SetPaperSize(report::Letter);
  SetFirstPageHeader(true);
  SetLastPageFooter(true);
  // A note without documents still prints its header and total.
  SetPrintIfEmpty(true);
  PageHeader = Create<report::TQRBand>("PageHeader");
  PageHeader->SetBandType(report::rbPageHeader);
  PageHeader->SetHeight(300);
  Detail = Create<report::TQRBand>("Detail");
  Detail->SetBandType(report::rbDetail);
  Detail->SetHeight(22);
  PageFooter = Create<report::TQRBand>("PageFooter");
  PageFooter->SetBandType(report::rbPageFooter);
  PageFooter->SetHeight(330);
  for (report::TQRBand* band : {PageHeader, Detail, PageFooter}) report::PlaceIn(*band, *this);

  Title = AddLabel(PageHeader, "Title", "", 250, 4, 268, vcl::taCenter);
  Title->SetFont(Font(18, true));
  Title->SetHeight(28);
  OfficeName = AddLabel(PageHeader, "OfficeName", "", 10, 40, 740);
  OfficeName->SetFont(Font(16, true));
  OfficeName->SetHeight(26);
  OfficeAddress = AddLabel(PageHeader, "OfficeAddress", "", 10, 68, 740);
  OfficeContact = AddLabel(PageHeader, "OfficeContact", "", 10, 90, 740);
  NumberCaption = AddLabel(PageHeader, "NumberCaption", "", 520, 140, 80);
  Number = AddLabel(PageHeader, "Number", "", 600, 140, 160);
  DateCaption = AddLabel(PageHeader, "DateCaption", "", 520, 164, 80);
  AddLabel(PageHeader, "DateLine", "........................", 600, 164, 160);
  CustomerCaption = AddLabel(PageHeader, "CustomerCaption", "", 10, 140, 120);
  CustomerName = AddLabel(PageHeader, "CustomerName", "", 130, 140, 380);
  AddressCaption = AddLabel(PageHeader, "AddressCaption", "", 10, 164, 120);
  DescriptionCaption = AddLabel(PageHeader, "DescriptionCaption", "", 10, 230, 500);
  // The frame reaches from 262 to 296 in a header 300 high; the headings, at 270 and 20 high,
  // stand inside it.
  auto* frame = Create<report::TQRShape>(PageHeader, "HeadingFrame");
  frame->SetBounds(0, 262, 768, 34);
  frame->SetShape(report::qrsRectangle);
  ItemHeading = AddLabel(PageHeader, "ItemHeading", "", 8, 270, 50, vcl::taCenter);
  // From here on each heading shares its left edge and width with the row field under it (70/200,
  // 290/130, 430/130, 580/180), so move both together. The footer total uses the last pair too.
  NumberHeading = AddLabel(PageHeader, "NumberHeading", "", 70, 270, 200);
  DateHeading = AddLabel(PageHeader, "DateHeading", "", 290, 270, 130, vcl::taCenter);
  DueDateHeading = AddLabel(PageHeader, "DueDateHeading", "", 430, 270, 130, vcl::taCenter);
  AmountHeading = AddLabel(PageHeader, "AmountHeading", "", 580, 270, 180, vcl::taRightJustify);

  // The row number is counted by the report, not read from the documents.
  LineNumber = Create<report::TQRSysData>(Detail, "LineNumber");
  LineNumber->SetBounds(8, 1, 50, 20);
  LineNumber->SetData(report::qrsDetailNo);
  LineNumber->SetFont(Font());
  LineNumber->SetAlignment(vcl::taCenter);
  // Places a row field at top 1 and 20 high, which fits the 22 of the band. The data set stays
  // open here; SetBillingNote assigns it.
  const auto field = [this](const char* name, const char* column, double left, double width, const char* mask,
                            vcl::TAlignment alignment) {
    auto* text = Create<report::TQRDBText>(Detail, name);
    text->SetBounds(left, 1, width, 20);
    text->SetDataField(column);
    text->SetMask(mask);
    text->SetFont(Font());
    text->SetAlignment(alignment);
    return text;
  };
  LineInvNo = field("LineInvNo", "Inv_No", 70, 200, "", vcl::taLeftJustify);
  field("LineInvDate", "Inv_Date", 290, 130, "", vcl::taCenter);
  field("LineDueDate", "Due_Date", 430, 130, "", vcl::taCenter);
  field("LineTotal", "Sum_Total", 580, 180, "##,###,##0.00", vcl::taRightJustify);

  TotalCaption = AddLabel(PageFooter, "TotalCaption", "", 480, 6, 100);
  Total = AddLabel(PageFooter, "Total", "", 580, 6, 180, vcl::taRightJustify);
  AmountInWords = AddLabel(PageFooter, "AmountInWords", "", 10, 6, 460);
  vcl::TFont words = Font();
  words.italic = true;
  AmountInWords->SetFont(words);

  // Filling waits for the print because the note and the language are settled by then, and because
  // ApplyCaptions is pure virtual and can't be called from this constructor.
  BeforePrint = [this](bool&) { FillPage(); };
  // The layout lives for one preview.
  AfterPreview = [this] {
    // The layout is gone after this call, so nothing in the handler may follow it and no caller
    // may keep the pointer past the preview. Without an owner nothing is destroyed here.
    if (vcl::TComponent* owner = Owner()) owner->DestroyComponent(*this);
  };
}

report::TQRLabel* TBillingLayout::AddLabel(report::TQRBand* band, const char* name, std::string caption,
                                           double left, double top, double width, vcl::TAlignment alignment) {
  auto* label = Create<report::TQRLabel>(band, name);
  label->SetBounds(left, top, width, 20);
  label->SetCaption(std::move(caption));
  label->SetFont(Font());
  label->SetAlignment(alignment);
  return label;
}

// The note is copied, but its documents remain the caller's data set and must outlive the preview.
void TBillingLayout::SetBillingNote(const BillingNote& note) {
  note_ = note;
  SetDataSet(note_.documents);
  // Searching the components also reaches the date and amount fields, which have no member of
  // their own.
  for (int i = 0; i < ComponentCount(); ++i) {
    if (auto* text = dynamic_cast<report::TQRDBText*>(Component(i))) text->SetDataSet(note_.documents);
  }
}

void TBillingLayout::FillPage() {
  ApplyCaptions(Language == "1");
  // The leading :: picks the global office name; the bare name is this class's label.
  OfficeName->SetCaption(text::Trim(::OfficeName) + " ");
  std::string address = text::Trim(OfficeAddress1);
  // Each further part brings its own blank, so an empty one leaves no gap: "A", "", "B", "10100"
  // gives "A B 10100".
  for (const std::string* part : {&OfficeAddress2, &OfficeAddress4, &OfficeZip}) {
    const std::string trimmed = text::Trim(*part);
    if (!trimmed.empty()) address += " " + trimmed;
  }
  OfficeAddress->SetCaption(address);
  std::string contact;
  // The label goes in only with its value: with no fax set, the telephone is followed directly by
  // the email.
  const std::pair<const char*, const std::string*> parts[] = {
      {" Tel. ", &OfficeTel}, {" Fax. ", &OfficeFax}, {" Email : ", &OfficeEmail}};
  for (const auto& [label, value] : parts) {
    const std::string trimmed = text::Trim(*value);
    if (!trimmed.empty()) contact += label + trimmed;
  }
  OfficeContact->SetCaption(contact);
  Number->SetCaption(note_.number);
  Total->SetCaption(text::FormatFloat("##,###,##0.00", note_.total));
  // A zero or negative total prints as a figure but gets no words; clearing the label removes any
  // earlier text.
  if (note_.total > 0) {
    AmountInWords->SetCaption(BracketedAmountInWords(note_.total, Language == "1"));
  } else {
    AmountInWords->SetCaption("");
  }
}

}  // namespace trade_print
