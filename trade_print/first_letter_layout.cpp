/*
 * Lays out a trade document on a Letter page and fills it in for printing. The constructor places
 * the controls once: three builders create labels, data fields and shapes at fixed pixel positions
 * and sort most captions and frames into lists such as frames_ and totalCaptions_. The overriding
 * steps then work on those lists: kind and paper choose the titles and blocks, the print style or
 * document set shows or hides whole groups, and the fill steps write the office, customer and
 * totals text. PrepareLine sizes the detail band for the line at hand. The flag numberedLines_ is
 * fixed at construction and decides column widths, fonts and the payment rows.
 */
#include "trade_print/first_letter_layout.h"

#include "common/globals.h"
#include "trade_print/layout_constants.h"

namespace trade_print {

namespace {

// PRN_TOP moves the print down; with the bottom margin it makes this much,
// so the printed height stays the same.
// Detail band heights: with the two attribute rows, and without.
constexpr double kDetailWithAttributes = 69;
// The two heights follow the row tops in BuildDetail, 2, 24 and 46: 69 leaves 23 px from the third
// top to the end of the band, and 25 leaves the same 23 px from the first. If a row moves, these
// must change with it.
constexpr double kDetailOneRow = 25;

}  // namespace

// numberedLines_ is set in the initializer list because the builders called in the body read it.
// The header's 344 px must hold the caption box, which ends at 294 + 47 = 341, and the footer's
// 309 px must hold the signature lines at 265.
TFirstLetterLayout::TFirstLetterLayout(vcl::TComponent* owner, bool numberedLines)
    : TFirstFamilyLayout(owner, kTopAndBottomMarginMm), numberedLines_(numberedLines) {
  Page().SetPaperSize(report::Letter);
  Page().SetRightMargin(kRightMarginMm);
  PageHeader->SetHeight(344);
  QRBand2->SetHeight(kDetailWithAttributes);
  PageFooter->SetHeight(309);
  BuildPageHeader();
  BuildDetail();
  BuildPageFooter();
}

void TFirstLetterLayout::BuildPageHeader() {
  report::TQRBand* band = PageHeader;
  const vcl::TFont caption = Eucrosia(14, true);
  const vcl::TFont text = Eucrosia(14);
  // Figures take the same font as the text in the numbered design and Cordia in the other.
  // BuildDetail and BuildPageFooter repeat this choice, so change the three together.
  const vcl::TFont figure = numberedLines_ ? Eucrosia(14) : Cordia(14);

  AddLogo(band, 13, 17, 60);
  // This title stays for a kind and paper that ApplyKindAndPaper leaves alone.
  QRLabel1 = AddDesignLabel(band, "QRLabel1", "ใบส่งของชั่วคราว", 223, 9, 313, Eucrosia(18, true), vcl::taCenter);
  QRLabel27 = AddDesignLabel(band, "QRLabel27", "", 223, 34, 313, Eucrosia(12), vcl::taCenter);
  titles_ = {QRLabel1, QRLabel27};

  QRLabel20 = AddLabel(band, "QRLabel20", "", kOfficeNameWithLogo, 55, 669, Eucrosia(18));
  QRLabel21 = AddLabel(band, "QRLabel21", "", 10, 86, 753, Eucrosia(12));
  QRLabel22 = AddLabel(band, "QRLabel22", "", 10, 108, 753, Eucrosia(12));
  QRLabel30 = AddLabel(band, "QRLabel30", "", 10, 131, 753, Eucrosia(12));
  officeLines_ = {QRLabel20, QRLabel21, QRLabel22, QRLabel30};

  // The party box, 124 px from 152, divided at 506.
  frames_.push_back(AddShape(band, "QRShape10", report::qrsRectangle, 0, 152, kBoxWidth, 124));
  frames_.push_back(AddShape(band, "QRShape3", report::qrsVertLine, 506, 152, 1, 124));
  QRLabel14 = AddDesignLabel(band, "QRLabel14", "อ้างถึง", 8, 248, 62, caption);
  // Captions go into the list and the data fields below do not, so hiding the group leaves the
  // values printing in their places.
  fieldCaptions_ = {
      AddDesignLabel(band, "QRLabel6", "รหัสลูกค้า", 8, 160, 78, caption),
      AddDesignLabel(band, "QRLabel4", "ชื่อลูกค้า", 8, 181, 78, caption),
      AddDesignLabel(band, "QRLabel5", "ที่อยู่", 8, 205, 62, caption),
      QRLabel14,
      AddDesignLabel(band, "QRLabel3", "วันที่", 512, 160, 100, caption),
      AddDesignLabel(band, "QRLabel2", "เลขที่", 512, 181, 100, caption),
      AddDesignLabel(band, "QRLabel17", "พนักงานขาย", 512, 202, 110, caption),
      AddDesignLabel(band, "QRLabel15", "กำหนดชำระเงิน", 512, 224, 140, caption),
      AddDesignLabel(band, "QRLabel16", "วันครบกำหนด", 512, 248, 130, caption),
  };
  AddField(band, "CustomerCode", Query1, "CUST_NO", 87, 160, 105, text);
  AddField(band, "CustomerName", Query1, "CUST_NAME", 87, 181, 415, text);
  // The address lines are plain labels because FillDocumentHeader writes their text, while the
  // fields around them read Query1 columns directly.
  QRLabel13 = AddLabel(band, "QRLabel13", "", 71, 205, 431, text);
  QRLabel18 = AddLabel(band, "QRLabel18", "", 71, 226, 431, text);
  AddField(band, "Reference", Query1, "REF_ORDER", 72, 248, 267, text);
  DocumentDate = AddField(band, "QRDBText3", Query1, "INV_DATE", 625, 160, 130, figure, {}, vcl::taCenter);
  QRLabel57 = AddLabel(band, "QRLabel57", "", 623, 181, 136, figure, vcl::taCenter);
  AddField(band, "SaleNo", Query1, "SALE_NO", 624, 202, 137, text, {}, vcl::taCenter);
  AddField(band, "Term", Query1, "CUST_CRE", 659, 224, 100, text, {}, vcl::taCenter);
  DueDate = AddField(band, "QRDBText12", Query1, "DUE_DATE", 647, 248, 112, figure, {}, vcl::taCenter);

  // The column captions, in a box 47 px high from 294.
  frames_.push_back(AddShape(band, "QRShape4", report::qrsRectangle, 0, 294, kBoxWidth, 47));
  constexpr double kTop = 306;
  // Made ahead of the list so that its text fit can be set; the caption has just 28 px, from 644
  // to 672.
  auto* discount = AddDesignLabel(band, "DiscountHeading", "ลด%", 644, kTop, 28, caption, vcl::taCenter);
  discount->SetTextFit(report::tfNarrow);
  // The left edges here pair with those in BuildDetail. With line numbers the first column ends at
  // 20 + 62 = 82 and the name runs from 86 to 411; with product codes it ends at 4 + 116 = 120 and
  // the name runs from 122 to 416. Either way the quantity column can start at 418.
  columnCaptions_ = {
      numberedLines_ ? AddDesignLabel(band, "FirstHeading", "ลำดับที่", 20, kTop, 62, caption, vcl::taCenter)
                     : AddDesignLabel(band, "FirstHeading", "รหัสสินค้า", 4, kTop, 116, caption, vcl::taCenter),
      AddDesignLabel(band, "NameHeading", "รายการ", numberedLines_ ? 86 : 122, kTop, numberedLines_ ? 325 : 294,
                     caption, vcl::taCenter),
      AddDesignLabel(band, "QtyHeading", "จำนวน", 418, kTop, 69, caption, vcl::taCenter),
      AddDesignLabel(band, "UnitHeading", "หน่วย", 492, kTop, 64, caption, vcl::taCenter),
      AddDesignLabel(band, "PriceHeading", "ราคา/หน่วย", 560, kTop, 78, caption, vcl::taCenter),
      discount,
      AddDesignLabel(band, "AmountHeading", "จำนวนเงิน", 682, kTop, 82, caption, vcl::taCenter),
  };
}

void TFirstLetterLayout::BuildDetail() {
  report::TQRBand* band = QRBand2;
  const vcl::TFont text = Eucrosia(14);
  const vcl::TFont figure = numberedLines_ ? Eucrosia(14) : Cordia(14);
  const double nameLeft = numberedLines_ ? 86 : 122;
  const double nameWidth = numberedLines_ ? 325 : 294;
  if (numberedLines_) {
    AddLineNumber(band, 20, 2, 62, figure);
  } else {
    AddField(band, "LineCode", Query2, "PRO_NO", 4, 2, 116, text, {}, vcl::taCenter);
  }
  AddField(band, "LineName", Query2, "PRO_NAME", nameLeft, 2, nameWidth, text);
  // Both rows start empty, and PrepareLine fills them and shows or hides them for each line. They
  // share the name's left edge and width, so they line up under it in either design.
  QRLabel40 = AddLabel(band, "QRLabel40", "", nameLeft, 24, nameWidth, text);
  QRLabel41 = AddLabel(band, "QRLabel41", "", nameLeft, 46, nameWidth, text);
  AddField(band, "LineQty", Query2, "PRO_QTY", 418, 2, 69, figure, kLineAmountMask, vcl::taCenter);
  AddField(band, "LineUnit", Query2, "PRO_UNIT", 492, 2, 64, text, {}, vcl::taCenter);
  AddField(band, "LinePrice", Query2, "UNIT_PRICE", 560, 2, 74, figure, kPriceMask, vcl::taRightJustify);
  AddField(band, "LineDiscount", Query2, "DISCOUNT", 644, 2, 28, figure, {}, vcl::taCenter);
  AddField(band, "LineAmount", Query2, "PRICE", 682, 2, 82, figure, kLineAmountMask, vcl::taRightJustify);
}

void TFirstLetterLayout::BuildPageFooter() {
  report::TQRBand* band = PageFooter;
  const vcl::TFont totalsCaption = Eucrosia(16, true);
  const vcl::TFont caption = Eucrosia(14, true);
  const vcl::TFont text = Eucrosia(14);
  const vcl::TFont note = Eucrosia(12);
  const vcl::TFont figure = numberedLines_ ? Eucrosia(14) : Cordia(14);
  frames_.push_back(AddShape(band, "QRShape7", report::qrsHorLine, 0, 0, kBoxWidth, 1));

  // In the numbered design the remark ends at 14 + 310 = 324, short of the quantity caption at
  // 330. Without that caption it may run on to 14 + 487 = 501.
  QRLabel48 = AddDesignLabel(band, "QRLabel48", "** ได้รับสินค้าตามรายการข้างบนนี้ถูกต้องแล้ว", 14, 21,
                             numberedLines_ ? 310 : 487, text);
  QRLabel48->SetTextFit(report::tfNarrow);
  // Where the payment block's rows go: one choice a row, or (numbered
  // lines) cash and card side by side with the cheque note last.
  struct Place {
    double left, top, width;
  };
  // In the numbered design cash and card share the row at 64, with the cheque at 85 and the note
  // at 106. Cash ends at 14 + 150 = 164, so card can begin at 170, and its 331 px bring it to 501,
  // the right edge of the full-width rows and short of the totals at 520. Otherwise the order down
  // the page is note 66, cash 86, card 106, cheque 126.
  const Place cashPlace = numberedLines_ ? Place{14, 64, 150} : Place{14, 86, 487};
  const Place cardPlace = numberedLines_ ? Place{170, 64, 331} : Place{14, 106, 487};
  const Place chequePlace = numberedLines_ ? Place{14, 85, 487} : Place{14, 126, 487};
  const Place notePlace = numberedLines_ ? Place{14, 106, 487} : Place{14, 66, 487};
  // Inside this lambda, text is the caption string and hides the font of the same name outside;
  // the font comes in as the last argument.
  const auto add = [&](const char* name, const char* text, const Place& place, const vcl::TFont& font) {
    return AddDesignLabel(band, name, text, place.left, place.top, place.width, font);
  };
  auto* payment = AddDesignLabel(band, "QRLabel32", kPaymentCaption, 14, 44, 200, caption);
  auto* chequeNote = add("QRLabel35", kChequeNote, notePlace, note);
  auto* cash = add("QRLabel33", kCashChoice, cashPlace, text);
  auto* card = add("QRLabel39", kCardChoice, cardPlace, text);
  auto* cheque = add("QRLabel34", kChequeChoice, chequePlace, text);
  for (report::TQRLabel* label : {chequeNote, card, cheque}) label->SetTextFit(report::tfNarrow);
  paymentBlock_ = {payment, chequeNote, cash, card, cheque};

  // QRExpr1 is created in this branch alone and stays null without numbered lines, so code that
  // uses it must allow for that.
  if (numberedLines_) {
    AddLabel(band, "QRLabel42", "รวมจำนวน", 330, 22, 76, caption);
    QRExpr1 = Create<report::TQRExpr>(band, "QRExpr1");
    QRExpr1->SetBounds(408, 22, 60, 22);
    QRExpr1->SetSumOf(Query2, "PRO_QTY");
    QRExpr1->SetFont(figure);
    QRExpr1->SetAlignment(vcl::taCenter);
    AddLabel(band, "QRLabel43", "หน่วย", 470, 22, 44, caption);
  }

  constexpr double kCaptionLeft = 520;
  QRLabel29 = AddDesignLabel(band, "QRLabel29", "ภาษี", kCaptionLeft, 110, 108, totalsCaption);
  QRLabel29->SetTextFit(report::tfNarrow);
  auto* grandTotal = AddDesignLabel(band, "QRLabel19", "รวมเงินทั้งสิ้น", 556, 152, 110, totalsCaption);
  grandTotal->SetTextFit(report::tfNarrow);
  // The tax and grand total captions are made before the list because they also need the narrow
  // fit. QRLabel29 is a member besides, since ApplyKindAndPaper rewrites its text.
  totalCaptions_ = {
      AddDesignLabel(band, "QRLabel28", "รวมเงิน ", kCaptionLeft, 20, 140, totalsCaption),
      AddDesignLabel(band, "QRLabel31", "ส่วนลด", kCaptionLeft, 50, 140, totalsCaption),
      AddDesignLabel(band, "QRLabel38", "ราคาหลังหักส่วนลด", kCaptionLeft, 80, 146, totalsCaption),
      QRLabel29,
      grandTotal,
  };
  QRLabel56 = AddLabel(band, "QRLabel56", "", 669, 26, 97, figure, vcl::taRightJustify);
  QRLabel55 = AddLabel(band, "QRLabel55", "", 685, 56, 81, figure, vcl::taRightJustify);
  QRLabel59 = AddLabel(band, "QRLabel59", "", 669, 86, 97, figure, vcl::taRightJustify);
  QRDBText13 = AddField(band, "QRDBText13", Query1, "TAX_RATE", 630, 113, 27, figure, {}, vcl::taCenter);
  QRLabel26 = AddDesignLabel(band, "QRLabel26", "%", 659, 113, 17, figure);
  QRLabel54 = AddLabel(band, "QRLabel54", "", 678, 116, 88, figure, vcl::taRightJustify);

  frames_.push_back(AddShape(band, "QRShape6", report::qrsRectangle, 0, 148, 763, 36));
  vcl::TFont words = Eucrosia(14);
  words.italic = true;
  QRLabel23 = AddLabel(band, "QRLabel23", "", 29, 155, 518, words);
  QRLabel23->SetTextFit(report::tfNarrow);
  QRLabel53 = AddLabel(band, "QRLabel53", "", 669, 157, 94, figure, vcl::taRightJustify);

  // Each caption stands over the line that is signed on.
  const auto signature = [&](const char* name, const char* text, const char* lineName, double left,
                             report::TQRShape*& line) {
    // The line comes back through the reference parameter, which sets the member, while the
    // caption is the return value. The caption's top is at 204 and the line at 265, which leaves
    // 61 px between them.
    line = AddShape(band, lineName, report::qrsHorLine, left, 265, 160, 1);
    line->SetPenStyle(report::psDot);
    signatureLines_.push_back(line);
    return AddDesignLabel(band, name, text, left, 204, 160, caption, vcl::taCenter);
  };
  QRLabel25 = signature("QRLabel25", "ผู้รับของ", "QRShape5", 20, QRShape5);
  QRLabel44 = signature("QRLabel44", "ผู้ส่งของ", "QRShape11", 210, QRShape11);
  QRLabel24 = signature("QRLabel24", "ผู้รับเงิน", "QRShape15", 405, QRShape15);
  QRLabel58 = signature("QRLabel58", "ผู้จัดการ", "QRShape2", 599, QRShape2);
}

// --- the steps ---

void TFirstLetterLayout::ApplyKindAndPaper() {
  // Kind 1 is handled for papers 1 and 2, kind 2 for papers 0, 1 and 2. The test also guards the
  // table lookup below, where another pair could index outside its 2 by 3 rows.
  const bool sale = Kind() == 1 && (Paper() == 1 || Paper() == 2);
  const bool taxInvoice = Kind() == 2 && Paper() >= 0 && Paper() <= 2;
  if (!sale && !taxInvoice) {
    // The design: the header rate prints without its "%".
    QRLabel26->SetVisible(false);
    return;
  }
  // Indexed by kind less one, then paper, then Thai or English. Kind 2 with paper 1 reads
  // kTitles[1][1], which gives "ใบส่งสินค้า/ใบกำกับภาษี" over "TAX INVOICE".
  static constexpr const char* kTitles[2][3][2] = {
      {{"", ""}, {"ใบส่งของ", "DELIVERY ORDER"}, {"ใบเสร็จรับเงิน", "RECEIPT"}},
      {{"", ""}, {"ใบส่งสินค้า/ใบกำกับภาษี", "TAX INVOICE"}, {"ใบเสร็จรับเงิน/ใบกำกับภาษี", "RECEIPT/TAX INVOICE"}},
  };
  const auto& titles = kTitles[Kind() - 1][Paper()];
  QRLabel1->SetCaption(titles[0]);
  QRLabel27->SetCaption(titles[1]);

  // Blanked rather than hidden: the caption belongs to totalCaptions_, and ApplyPrintStyle with
  // "1" shows that whole group, which would bring back old text.
  QRLabel29->SetCaption(taxInvoice ? "ภาษี [VAT]" : "");
  QRDBText13->SetVisible(taxInvoice);
  QRLabel26->SetVisible(taxInvoice && Paper() != 0);

  const bool documentSet = Paper() == 0;
  const bool receipt = Paper() == 2;
  QRLabel48->SetCaption("** ได้รับสินค้าตามรายการข้างบนนี้แล้ว");
  QRLabel48->SetVisible(!documentSet);
  // Papers 1 and 2 have three signature places in common. The fourth, QRLabel24 with its line,
  // prints on paper 2 together with the payment block.
  Show({QRLabel25, QRShape5, QRLabel44, QRShape11, QRLabel58, QRShape2}, !documentSet);
  Show({QRLabel24, QRShape15}, receipt);
  Show(paymentBlock_, receipt);
}

// With "0" the frames, captions and signature lines go, while titles and office lines stay; with
// "1" the design's own groups show. Another value changes nothing. Data fields are in none of
// these lists, so this step does not touch them.
void TFirstLetterLayout::ApplyPrintStyle(const std::string& line1) {
  if (line1 == "0") {
    for (const auto* group : {&frames_, &fieldCaptions_, &columnCaptions_, &totalCaptions_, &signatureLines_}) {
      Show(*group, false);
    }
    // The sign is not part of totalCaptions_, so it needs a call of its own.
    QRLabel26->SetVisible(false);
    Show(titles_, true);
    Show(officeLines_, true);
  } else if (line1 == "1") {
    // signatureLines_ is left out on purpose of effect: showing that group would also show
    // QRShape15, which ApplyKindAndPaper hides on paper 1.
    for (const auto* group : {&frames_, &fieldCaptions_, &columnCaptions_, &totalCaptions_, &titles_, &officeLines_}) {
      Show(*group, true);
    }
  }
}

// Differs from print style "0" in hiding the titles as well. The "%" is not handled here; for kind
// 2 with paper 0, ApplyKindAndPaper hides it.
void TFirstLetterLayout::ApplyDocumentSet() {
  for (const auto* group : {&frames_, &fieldCaptions_, &columnCaptions_, &totalCaptions_, &titles_, &signatureLines_}) {
    Show(*group, false);
  }
  Show(officeLines_, true);
}

void TFirstLetterLayout::FillOfficeBlock(bool withLogo) {
  QRLabel20->SetCaption(Office("OF_NAME"));
  // Only the name moves for the logo. The other three lines keep left 10, from 86 down.
  QRLabel20->SetLeft(withLogo ? kOfficeNameWithLogo : kOfficeNameWithoutLogo);
  QRLabel21->SetCaption(OfficeAddressText());
  QRLabel22->SetCaption(OfficeContactText(" Tel. "));
  QRLabel30->SetCaption(OfficeTaxIdText());
  // The office lines print for every kind and paper.
  Show(officeLines_, true);
}

void TFirstLetterLayout::FillDocumentHeader() {
  QRLabel57->SetCaption(PrintedNumber(PrintDocNo));
  QRLabel13->SetCaption(CustomerAddressLine1());
  QRLabel18->SetCaption(CustomerAddressLine2());
}

// The kinds whose totals the report prints and the credit note's kind 0,
// when they carry VAT.
bool TFirstLetterLayout::PrintsVatAmount() const { return (KindPrintsTotals() || Kind() == 0) && CarriesVat(); }

// An empty caption stands for a figure that does not apply: the VAT when PrintsVatAmount is false,
// the discount when it is zero or below. PrintsVatAmount is virtual, so a derived layout can
// change the VAT rule without replacing this method.
void TFirstLetterLayout::FillTotals() {
  QRLabel56->SetCaption(Amount(Totals().total));
  QRLabel54->SetCaption(PrintsVatAmount() ? Amount(Totals().vat) : std::string());
  QRLabel55->SetCaption(Totals().discount > 0 ? Amount(Totals().discount) : std::string());
  QRLabel59->SetCaption(Amount(Totals().afterDiscount));
  QRLabel53->SetCaption(Amount(Totals().grandTotal));
  QRLabel23->SetCaption(ThaiAmountInWordsText());
}

void TFirstLetterLayout::PrepareLine() {
  // The lot and the second attribute print only for a line that has the
  // second attribute.
  const std::string second = LineText("ATTRIB2");
  const bool rows = !second.empty();
  // Set for each line in both directions, because the band would otherwise keep the height of the
  // line before: after a 69 px line, one without a second attribute has to drop back to 25.
  QRBand2->SetHeight(rows ? kDetailWithAttributes : kDetailOneRow);
  QRLabel40->SetCaption(LineText("ATTRIB"));
  QRLabel41->SetCaption(second);
  Show({QRLabel40, QRLabel41}, rows);
}

}  // namespace trade_print
