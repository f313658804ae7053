/*
 * Builds a slip with one band per line and a grand total after the last one, and fills it from the
 * sum its derived class supplies. The constructor makes the fixed header and page footer; the
 * derived class then calls AddColumns and AddGrandTotal, which create the labels and fields used
 * later. FillSlip needs the grand total labels and BeforeLine needs LineReference, so both calls
 * belong to building the page. Elements gathered in blankPaperOnly_ on the way get their
 * visibility at the end of FillSlip.
 */
#include "rental_print/offer_slip_layout.h"

#include "common/globals.h"

namespace rental_print {

namespace {

constexpr char kOfferTotalMask[] = "###,###,##0.00";
constexpr double kPageWidth = 768;
// The number and date block at the right of the office block.
constexpr double kNumberBlockLeft = 560;

}  // namespace

TOfferSlipLayout::TOfferSlipLayout(vcl::TComponent* owner, const std::string& title, const std::string& dateField)
    : TRentalLayout(owner) {
  SetPaper(report::Letter, 279.4, 7.62);
  SetBandHeights(62.0, 5.6, 62.0);
  QRBand1->SetBandType(report::rbSummary);
  // The office block receives the left edge that the number and date captions use, so moving
  // kNumberBlockLeft shifts both together.
  SetOfficePlacement({74, 4, 4, 4, kNumberBlockLeft});
  AddCommonElements({0, 0, 60, 60}, 30, 740, CaptionFont(16, true), {4, 192, 60, 20}, {4, 1, 60, 19});

  const vcl::TFont caption = CaptionFont(12);
  Title = AddLabel(DetailBand1, "Title", title, {120, 0, 528, 30}, CaptionFont(18, true), vcl::taCenter);
  blankPaperOnly_ = {
      Title,
      AddLabel(DetailBand1, "NumberCaption", "เลขที่", {kNumberBlockLeft, 30 + kCaptionBaselineDrop, 60, 20}, caption),
      AddLabel(DetailBand1, "DateCaption", "วันที่", {kNumberBlockLeft, 52 + kCaptionBaselineDrop, 60, 20}, caption),
      AddShape(DetailBand1, "OfficeRule", report::qrsHorLine, {0, 122, kPageWidth, 4}),
      AddLabel(DetailBand1, "CustomerNameCaption", "ชื่อลูกค้า", {4, 130 + kCaptionBaselineDrop, 60, 20}, caption),
      AddLabel(DetailBand1, "CustomerCodeCaption", "รหัสลูกค้า", {480, 130 + kCaptionBaselineDrop, 70, 20}, caption),
      AddLabel(DetailBand1, "AddressCaption", "ที่อยู่", {4, 152, 60, 20}, caption),
      FirstColumnHeading,
  };
  AddField(DetailBand1, "BillNo", Query1, "V_BILL", {620, 30, 148, 20}, DataFont(14, true));
  AddField(DetailBand1, "SlipDate", Query1, dateField, {620, 52, 148, 20}, DataFont(14));
  AddField(DetailBand1, "CustomerName", Query1, "M_NAME", {64, 130, 400, 20}, DataFont(14));
  AddField(DetailBand1, "CustomerCode", Query1, "M_CODE", {550, 130, 214, 20}, DataFont(14));
  CustomerAddress = AddLabel(DetailBand1, "CustomerAddress", "", {64, 152, 700, 20}, caption);
  // The two rules round the headings are not in blankPaperOnly_, unlike OfficeRule above, so they
  // print on the form as well.
  AddShape(DetailBand1, "HeadingTopRule", report::qrsHorLine, {0, 184, kPageWidth, 4});
  AddShape(DetailBand1, "HeadingBottomRule", report::qrsHorLine, {0, 214, kPageWidth, 4});

  PageFooterBand1 = Create<report::TQRBand>("PageFooterBand1");
  PageFooterBand1->SetBandType(report::rbPageFooter);
  PageFooterBand1->SetHeight(30);
  PlaceIn(*PageFooterBand1, *this);
  AddShape(PageFooterBand1, "PageRule", report::qrsHorLine, {0, 2, kPageWidth, 4});
  AddLabel(PageFooterBand1, "PageCaption", "หน้า", {660, 8, 40, 20}, caption, vcl::taRightJustify);
  auto* pageNumber = Create<report::TQRSysData>(PageFooterBand1, "PageNumber");
  pageNumber->SetBounds(704, 8, 60, 20);
  pageNumber->SetData(report::qrsPageNumber);
  pageNumber->SetFont(DataFont(12));
}

// Each entry makes two elements from one name: "Qty" would give the heading "QtyHeading" and the
// field "LineQty". The field takes only the left and width of the box; its top and height are
// fixed at 1 and 19 to fit the first text row.
void TOfferSlipLayout::AddColumns(const std::vector<Column>& columns) {
  const vcl::TFont heading = CaptionFont(12, true);
  for (const Column& column : columns) {
    report::TQRLabel* label = AddLabel(DetailBand1, std::string(column.name) + "Heading", column.heading,
                                       column.box, heading, column.alignment);
    if (!column.printedOnForm) blankPaperOnly_.push_back(label);
    AddField(QRBand2, "Line" + std::string(column.name), Query1, column.field,
             {column.box.left, 1, column.box.width, 19}, DataFont(12), column.mask, column.alignment);
    // The reference prints under the item name.
    if (std::string_view(column.field) == "V_NAME") {
      // LineReference is set only here, and BeforeLine uses it without a null check, so the
      // columns must include one with the field V_NAME. The reference is indented by 12 and
      // narrowed by the same amount: a box at 64 with width 250 gives 76 and 238, still ending at
      // 314. Its row runs from 22 to 41, inside the 43 of kTwoRowLine.
      LineReference = AddField(QRBand2, "LineReference", Query1, "ATTRIB2",
                               {column.box.left + 12, 22, column.box.width - 12, 19}, DataFont(12));
    }
  }
}

// The texts sit 4 below the frame's top: with top 30 the frame spans 30 to 56 and the texts start
// at 34.
void TOfferSlipLayout::AddGrandTotal(double top) {
  AddShape(QRBand1, "GrandTotalFrame", report::qrsRectangle, {0, top, kPageWidth, 26});
  vcl::TFont words = CaptionFont(12);
  words.italic = true;
  AmountInWords = AddLabel(QRBand1, "AmountInWords", "", {4, top + 4, 440, 20}, words);
  AddLabel(QRBand1, "GrandTotalCaption", "รวมทั้งสิ้น", {480, top + 4, 100, 20}, CaptionFont(12, true));
  GrandTotal = AddLabel(QRBand1, "GrandTotal", "", {580, top + 4, 184, 20}, DataFont(14, true), vcl::taRightJustify);
}

SlipColumn TOfferSlipLayout::ColumnMode() const { return RentSlipColumnMode; }

void TOfferSlipLayout::BeforeLine() {
  // Height and visibility are set for every line, in both directions, because the band is reused:
  // a line without a reference must undo the taller band left by the line before.
  const bool reference = !Line("ATTRIB2").empty();
  QRBand2->SetHeight(reference ? kTwoRowLine : kOneRowLine);
  LineReference->SetVisible(reference);
}

void TOfferSlipLayout::FillSlip(double grandTotal, std::vector<TVisibilityRow> rows) {
  SetMarginsFromSettings();
  FillOfficeBlock({" รหัสไปรษณีย์ ", " Tel. ", " Fax. ", "เลขประจำตัวผู้เสียภาษี "});
  CustomerAddress->SetCaption(TrimmedCustomerAddress());
  GrandTotal->SetCaption(AmountText(kOfferTotalMask, grandTotal));
  AmountInWords->SetCaption(ThaiWordsText(grandTotal));
  // rows is this call's own copy, so the blank-paper row can be added without touching the
  // caller's list.
  rows.push_back({"YY--", blankPaperOnly_});
  ApplyVisibility(rows, Office("HAVE_VAT"));
}

}  // namespace rental_print
