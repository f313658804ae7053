/*
 * Builds and fills a half-letter sales document in two variants, with line numbers or product
 * codes in the first column. The constructor runs the three Build methods, which place the
 * elements and sort the pointers into groups by how they are switched. On a run the base class
 * calls the Apply steps, which set captions and visibility by kind, paper and LINE1, then the Fill
 * steps, which write the texts; FillTotals also has the last word on the tax, discount and net
 * amount elements. PrepareLine fills the description of a detail line.
 */
#include "trade_print/first_half_letter_layout.h"

#include "common/globals.h"
#include "platform/text/utf8.h"
#include "trade_print/layout_constants.h"

namespace trade_print {

namespace {

// A column: its caption and where it sits.
struct HalfLetterColumn {
  const char* caption;
  double left;
  double width;
};

}  // namespace

TFirstHalfLetterLayout::TFirstHalfLetterLayout(vcl::TComponent* owner, bool numberedLines)
    : TFirstFamilyLayout(owner, kHalfLetterTopAndBottomMarginMm), numberedLines_(numberedLines) {
  Page().SetPaperSize(report::Custom);
  Page().SetWidth(kLetterWidthMm);
  Page().SetLength(kHalfLetterLengthMm);
  Page().SetRightMargin(kRightMarginMm);
  PageHeader->SetHeight(161);
  QRBand2->SetHeight(21);
  PageFooter->SetHeight(89);
  BuildPageHeader();
  BuildDetail();
  BuildPageFooter();
}

void TFirstHalfLetterLayout::BuildPageHeader() {
  report::TQRBand* band = PageHeader;
  const vcl::TFont caption = Eucrosia(12, true);
  const vcl::TFont text = Eucrosia(12);
  const vcl::TFont figure = Cordia(12);

  AddLogo(band, 12, 10, 44);
  QRLabel20 = AddLabel(band, "QRLabel20", "", kOfficeWithLogo, 2, 480, Eucrosia(14, true));
  QRLabel21 = AddLabel(band, "QRLabel21", "", kOfficeWithLogo, 23, 480, text);
  QRLabel18 = AddLabel(band, "QRLabel18", "", kOfficeWithLogo, 41, 480, text);
  QRLabel30 = AddLabel(band, "QRLabel30", "", kOfficeWithoutLogo, 58, 480, text);
  officeLines_ = {QRLabel20, QRLabel21, QRLabel18, QRLabel30};

  vcl::TFont titleFont = Eucrosia(14, true);
  titleFont.italic = true;
  // This text stands until ApplyKindAndPaper replaces it; combinations that method does not match
  // keep it. The right edge is 550 + 212 = 762, the same as for the number and date at 630 + 132.
  QRLabel1 = AddDesignLabel(band, "QRLabel1", "ใบส่งของชั่วคราว", 550, 4, 212, titleFont, vcl::taRightJustify);
  fieldCaptions_ = {
      AddDesignLabel(band, "QRLabel2", "เลขที่", 580, 30, 48, caption),
      AddDesignLabel(band, "QRLabel3", "วันที่", 580, 49, 48, caption),
  };
  QRLabel57 = AddLabel(band, "QRLabel57", "", 630, 30, 132, figure, vcl::taRightJustify);
  DocumentDate = AddField(band, "QRDBText3", Query1, "INV_DATE", 630, 49, 132, figure, {}, vcl::taRightJustify);

  // The rule opening the party block keeps a line's height under the tax-id
  // line; the two party rows close up to the detail rows' pitch below it.
  constexpr double kPartyRule = 79;
  constexpr double kNameRow = 81;
  constexpr double kAddressRow = 102;
  constexpr double kColumnsRule = 127;
  rules_.push_back(AddShape(band, "QRShape10", report::qrsHorLine, 0, kPartyRule, kBoxWidth, 1));
  QRLabel4 = AddDesignLabel(band, "QRLabel4", "ชื่อลูกค้า", 6, kNameRow, 80, caption);
  // Inserted rather than assigned, because the group already holds the number and date captions.
  fieldCaptions_.insert(fieldCaptions_.end(),
                        {QRLabel4, AddDesignLabel(band, "QRLabel5", "ที่อยู่", 6, kAddressRow, 80, caption),
                         AddDesignLabel(band, "QRLabel15", "กำหนดชำระเงิน", 573, kNameRow, 100, caption),
                         AddDesignLabel(band, "QRLabel16", "วันครบกำหนด", 573, kAddressRow, 100, caption)});
  AddField(band, "CustomerName", Query1, "CUST_NAME", 88, kNameRow, 474, text);
  QRLabel13 = AddLabel(band, "QRLabel13", "", 88, kAddressRow, 474, text);
  // Its height is taken from the two rules, 127 - 79 = 48, so the divider still meets both when
  // either moves.
  rules_.push_back(AddShape(band, "QRShape3", report::qrsVertLine, 567, kPartyRule, 1, kColumnsRule - kPartyRule));
  AddField(band, "Term", Query1, "CUST_CRE", 676, kNameRow, 86, text, {}, vcl::taCenter);
  DueDate = AddField(band, "QRDBText12", Query1, "DUE_DATE", 676, kAddressRow, 86, figure, {}, vcl::taCenter);

  rules_.push_back(AddShape(band, "QRShape1", report::qrsHorLine, 0, kColumnsRule, kBoxWidth, 1));
  // Numbered lines need a narrow first column (16 to 52), which lets the description run from 61
  // to 390; with codes the two take 4 to 113 and 116 to 398. Quantity ends at 468 or 464, so from
  // the unit at 476 on the columns are the same.
  const HalfLetterColumn first = numberedLines_ ? HalfLetterColumn{"ลำดับ", 16, 36} : HalfLetterColumn{"รหัส", 4, 109};
  const HalfLetterColumn columns[] = {
      first,
      {"รายการ", numberedLines_ ? 61.0 : 116.0, numberedLines_ ? 329.0 : 282.0},
      {"จำนวน", numberedLines_ ? 395.0 : 401.0, numberedLines_ ? 73.0 : 63.0},
      {"หน่วย", 476, 67},
      {"ราคา/หน่วย", 547, 74},
      {"ลด %", 626, 41},
      {"จำนวนเงิน", 669, 88},
  };
  int index = 0;
  for (const HalfLetterColumn& column : columns) {
    auto* heading = AddDesignLabel(band, "Heading" + std::to_string(++index), column.caption, column.left, 132,
                                   column.width, caption, vcl::taCenter);
    heading->SetTextFit(report::tfNarrow);
    columnCaptions_.push_back(heading);
  }
  rules_.push_back(AddShape(band, "QRShape9", report::qrsHorLine, 0, 158, kBoxWidth, 1));
}

void TFirstHalfLetterLayout::BuildDetail() {
  report::TQRBand* band = QRBand2;
  const vcl::TFont text = Eucrosia(12);
  const vcl::TFont figure = Cordia(12);
  if (numberedLines_) {
    AddLineNumber(band, 16, 0, 36, figure);
  } else {
    AddField(band, "LineCode", Query2, "PRO_NO", 4, 0, 109, text, {}, vcl::taCenter);
  }
  // Left and width repeat the heading's values for the same variant; a heading and its field drift
  // apart if one is changed alone.
  QRLabel17 =
      AddLabel(band, "QRLabel17", "", numberedLines_ ? 61 : 116, 0, numberedLines_ ? 329 : 282, text);
  AddField(band, "LineQty", Query2, "PRO_QTY", numberedLines_ ? 395 : 401, 0, numberedLines_ ? 73 : 63, figure,
           kLineAmountMask, vcl::taCenter);
  AddField(band, "LineUnit", Query2, "PRO_UNIT", 476, 0, 67, text, {}, vcl::taCenter);
  AddField(band, "LinePrice", Query2, "UNIT_PRICE", 547, 0, 74, figure, kPriceMask, vcl::taRightJustify);
  AddField(band, "LineDiscount", Query2, "DISCOUNT", 626, 0, 41, figure, {}, vcl::taCenter);
  AddField(band, "LineAmount", Query2, "PRICE", 669, 0, 88, figure, kLineAmountMask, vcl::taRightJustify);
}

void TFirstHalfLetterLayout::BuildPageFooter() {
  report::TQRBand* band = PageFooter;
  const vcl::TFont caption = Eucrosia(12, true);
  const vcl::TFont figure = Cordia(12);
  rules_.push_back(AddShape(band, "QRShape6", report::qrsHorLine, 0, 0, kBoxWidth, 1));

  constexpr double kRow = 5;
  // These three are made before the group because FillTotals switches them by name after the group
  // has been switched as a whole.
  QRLabel31 = AddDesignLabel(band, "QRLabel31", "ส่วนลด", 140, kRow, 44, caption);
  QRLabel14 = AddDesignLabel(band, "QRLabel14", "ราคาสุทธิ", 272, kRow, 52, caption);
  QRLabel29 = AddDesignLabel(band, "QRLabel29", "ภาษี", 392, kRow, 60, caption);
  QRLabel29->SetTextFit(report::tfNarrow);
  totalCaptions_ = {
      AddDesignLabel(band, "QRLabel28", "รวม", 6, kRow, 30, caption),
      QRLabel31,
      QRLabel14,
      QRLabel29,
      AddDesignLabel(band, "QRLabel19", "รวมทั้งสิ้น", 598, kRow, 64, caption),
  };
  QRLabel56 = AddLabel(band, "QRLabel56", "", 38, kRow, 96, figure, vcl::taRightJustify);
  QRLabel55 = AddLabel(band, "QRLabel55", "", 186, kRow, 82, figure, vcl::taRightJustify);
  QRLabel34 = AddLabel(band, "QRLabel34", "", 326, kRow, 62, figure, vcl::taRightJustify);
  QRDBText13 = AddField(band, "QRDBText13", Query1, "TAX_RATE", 454, kRow, 24, figure, {}, vcl::taCenter);
  // Not in totalCaptions_, so ApplyDocumentSet hides it by name and FillTotals switches it
  // together with the tax caption. It fits between the rate ending at 478 and the amount starting
  // at 493.
  QRLabel26 = AddDesignLabel(band, "QRLabel26", "%", 479, kRow, 12, figure);
  QRLabel54 = AddLabel(band, "QRLabel54", "", 493, kRow, 100, figure, vcl::taRightJustify);
  QRLabel53 = AddLabel(band, "QRLabel53", "", 664, kRow, 98, figure, vcl::taRightJustify);
  rules_.push_back(AddShape(band, "QRShape8", report::qrsHorLine, 0, 26, kBoxWidth, 1));

  vcl::TFont words = Eucrosia(12);
  words.italic = true;
  QRLabel22 = AddLabel(band, "QRLabel22", "", 6, 30, 600, words);
  QRLabel22->SetTextFit(report::tfNarrow);

  // Each caption stands before the line that is signed on.
  QRLabel24 = AddDesignLabel(band, "QRLabel24", "ผู้รับเงิน", 60, 49, 120, caption, vcl::taRightJustify);
  QRLabel25 = AddDesignLabel(band, "QRLabel25", "ผู้รับของ", 400, 49, 120, caption, vcl::taRightJustify);
  for (const auto& [name, left] : {std::pair{"QRShape15", 185.0}, std::pair{"QRShape5", 525.0}}) {
    auto* line = AddShape(band, name, report::qrsHorLine, left, 68, 180, 1);
    line->SetPenStyle(report::psDot);
    signatureLines_.push_back(line);
  }
}

// --- the steps ---

void TFirstHalfLetterLayout::ApplyKindAndPaper() {
  struct Captions {
    const char* title;
    const char* party;
    const char* tax;
    const char* firstSignature;  // nullptr: the design's
  };
  Captions captions{};
  if (Kind() == 1 && Paper() == 1) {
    captions = {"ใบส่งของชั่วคราว", "ชื่อลูกค้า", "", "ผู้ส่งของ"};
  } else if (Kind() == 1 && Paper() == 2) {
    captions = {"ใบเสร็จรับเงิน", "ชื่อลูกค้า", "", "ผู้รับเงิน"};
  } else if (Kind() == 2 && Paper() == 0) {
    captions = {"", "ชื่อลูกค้า", "ภาษี [VAT]", nullptr};
  } else if (Kind() == 2 && Paper() == 1) {
    captions = {"ใบส่งสินค้า/ใบกำกับภาษี", "ชื่อลูกค้า", "ภาษี [VAT]", "ผู้ส่งของ"};
  } else if (Kind() == 2 && Paper() == 2) {
    captions = {"ใบเสร็จรับเงิน/ใบกำกับภาษี", "ชื่อลูกค้า", "ภาษี [VAT]", "ผู้รับเงิน"};
  } else if (Kind() == 3 || Kind() == 4) {
    captions = {"ใบสั่งซื้อ", "ผู้ขาย", CarriesVat() ? "ภาษี [VAT]" : "", nullptr};
  } else {
    // Kind 1 on paper 0 ends here, for example, though ApplyDocumentSet then hides the captions.
    return;  // the design texts stay
  }
  QRLabel1->SetCaption(captions.title);
  QRLabel4->SetCaption(captions.party);
  QRLabel29->SetCaption(captions.tax);
  // A null pointer keeps the design's "ผู้รับเงิน"; an empty string would blank the label.
  if (captions.firstSignature != nullptr) QRLabel24->SetCaption(captions.firstSignature);
}

void TFirstHalfLetterLayout::ApplyPrintStyle(const std::string& line1) {
  if (line1 != "0" && line1 != "1") return;
  const bool blankPaper = line1 == "1";
  for (const auto* group : {&rules_, &signatureLines_, &fieldCaptions_, &columnCaptions_, &totalCaptions_}) {
    Show(*group, blankPaper);
  }
  // These print on a pre-printed form too; the signature lines and the grouped captions are left
  // to the form.
  Show({QRLabel1, QRLabel24, QRLabel25}, true);
  Show(officeLines_, true);
}

void TFirstHalfLetterLayout::ApplyDocumentSet() {
  for (const auto* group : {&rules_, &signatureLines_, &fieldCaptions_, &columnCaptions_, &totalCaptions_}) {
    Show(*group, false);
  }
  // LINE1 may just have shown the groups and these captions; this later step hides them for paper
  // 0 and leaves the office lines.
  Show({QRLabel24, QRLabel25, QRLabel1, QRLabel26}, false);
  Show(officeLines_, true);
}

void TFirstHalfLetterLayout::FillOfficeBlock(bool withLogo) {
  QRLabel20->SetCaption(Office("OF_NAME"));
  QRLabel21->SetCaption(OfficeAddressText());
  QRLabel18->SetCaption(OfficeContactText("Tel. "));
  QRLabel30->SetCaption(OfficeTaxIdText());
  for (report::TQRLabel* label : {QRLabel20, QRLabel21, QRLabel18}) {
    label->SetLeft(withLogo ? kOfficeWithLogo : kOfficeWithoutLogo);
  }
  Show(officeLines_, true);
}

void TFirstHalfLetterLayout::FillDocumentHeader() {
  QRLabel57->SetCaption(PrintedNumber(PrintDocNo));
  // The trim drops the leading blank that the joined address has when its first column is empty.
  QRLabel13->SetCaption(text::Trim(CustomerAddressOneLine()));
}

// Any LINE1 but "0" counts as blank paper here, an empty one too: paper 1 with LINE1 "1" gives
// true, while paper 0 gives false whatever LINE1 says.
bool TFirstHalfLetterLayout::CaptionsPrint() const { return Paper() != 0 && Office("LINE1") != "0"; }

void TFirstHalfLetterLayout::FillTotals() {
  QRLabel56->SetCaption(Amount(Totals().total));
  QRLabel53->SetCaption(Amount(Totals().grandTotal));
  QRLabel22->SetCaption(ThaiAmountInWordsText());

  // The VAT row: kinds 2 and 4 only.
  const bool vat = PrintsVat();
  // The figures depend on VAT alone and so print on a pre-printed form, while their captions also
  // need CaptionsPrint. Without VAT the amount is written as empty text rather than 0.00.
  QRLabel54->SetCaption(vat ? Amount(Totals().vat) : std::string());
  QRDBText13->SetVisible(vat);
  // Overrides the group switch: ApplyPrintStyle with LINE1 "1" shows the tax caption for kind 1
  // too, and here it is hidden again.
  Show({QRLabel29, QRLabel26}, vat && CaptionsPrint());

  // The discount, when the header carries the party's discount or a
  // document discount.
  const bool discount = HeaderNumber("CUST_DISC") > 0 || HeaderNumber("DISCOUNT") > 0;
  // The header decides whether the amount prints and the totals give its value: a CUST_DISC of 5
  // with a discount total of 0 prints 0.00, and zero or less in both columns prints nothing.
  QRLabel55->SetCaption(discount ? Amount(Totals().discount) : std::string());
  QRLabel31->SetVisible(discount && CaptionsPrint());
  // Has to come after the LINE1 step, which shows QRLabel14 along with its group.
  Show({QRLabel14, QRLabel34}, false);
}

void TFirstHalfLetterLayout::PrepareLine() {
  QRLabel17->SetCaption(LineText("PRO_NAME") + " " + LineText("ATTRIB2"));
}

}  // namespace trade_print
