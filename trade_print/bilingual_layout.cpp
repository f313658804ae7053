/*
 * Builds a Letter-size trade printout with Thai captions over English ones and then fits it to a
 * document. The constructor places the labels, fields and frames and sorts many of them into
 * groups such as frames_ and boxCaptions_. The step methods set texts and show or hide those
 * groups by kind, paper and print style, and the fill methods put in the office, address, totals
 * and line description. Header fields read from Query1 and line fields from Query2, while the
 * footer figures are plain labels that stay empty until FillTotals runs.
 */
#include "trade_print/bilingual_layout.h"

#include <tuple>

#include "common/globals.h"
#include "trade_print/layout_constants.h"

namespace trade_print {

namespace {

constexpr double kBoxLeft = 28;
constexpr double kBilingualBoxWidth = 723;
// Left edge of the office name. Without a logo, 39 lines it up with the address lines below; with
// one it starts at 113.
constexpr double kBilingualOfficeNameWithLogo = 113;
constexpr double kBilingualOfficeNameWithoutLogo = 39;

// A column: its captions and where it sits.
struct Column {
  const char* thai;
  const char* english;
  double left;
  double width;
};

}  // namespace

// countedLines_ is set before the body runs because BuildPageHeader and BuildDetail choose their
// columns by it. The band heights have to hold what the build methods place: the lowest header
// frame starts at 347, is 40 high and ends at 387, inside the page header's 390.
TBilingualLayout::TBilingualLayout(vcl::TComponent* owner, bool countedLines)
    : TFirstFamilyLayout(owner, kTopAndBottomMarginMm), countedLines_(countedLines) {
  Page().SetPaperSize(report::Letter);
  Page().SetRightMargin(0);
  PageHeader->SetHeight(390);
  QRBand2->SetHeight(23);
  PageFooter->SetHeight(306);
  BuildPageHeader();
  BuildDetail();
  BuildPageFooter();
}

// Puts the English caption 19 px under the Thai one at the same left and width, so a pair at top
// 193 has its lower label at 212. Both join `group` and are shown or hidden with it. The pointers
// are returned for callers that change the texts later.
std::pair<report::TQRLabel*, report::TQRLabel*> TBilingualLayout::AddCaptionPair(
    report::TQRBand* band, const char* thaiName, const char* thai, const char* englishName, const char* english,
    double left, double top, double width, std::vector<report::TQRPrintable*>& group) {
  auto* upper = AddDesignLabel(band, thaiName, thai, left, top, width, Eucrosia(14, true), vcl::taCenter);
  auto* lower = AddDesignLabel(band, englishName, english, left, top + 19, width, Eucrosia(8), vcl::taCenter);
  for (report::TQRLabel* label : {upper, lower}) label->SetTextFit(report::tfNarrow);
  group.insert(group.end(), {upper, lower});
  return {upper, lower};
}

void TBilingualLayout::BuildPageHeader() {
  report::TQRBand* band = PageHeader;
  const vcl::TFont text = Eucrosia(14);
  const vcl::TFont figure = Cordia(14);

  AddLogo(band, 40, 33, 60);
  QRLabel1 = AddDesignLabel(band, "QRLabel1", "ใบส่งของชั่วคราว", 235, 10, 313, Eucrosia(18, true), vcl::taCenter);
  QRLabel27 = AddDesignLabel(band, "QRLabel27", "", 235, 41, 313, Eucrosia(12), vcl::taCenter);
  titles_ = {QRLabel1, QRLabel27};
  // These captions form their own group because ApplyPrintStyle can hide them while the number and
  // date fields beside them stay.
  numberAndDateCaptions_ = {
      AddDesignLabel(band, "QRLabel2", "เลขที่", 566, 12, 50, Eucrosia(16)),
      AddDesignLabel(band, "QRLabel3", "วันที่", 566, 40, 50, Eucrosia(16)),
  };
  AddField(band, "QRDBText1", Query1, "INV_NO", 616, 14, 135, figure, {}, vcl::taRightJustify);
  DocumentDate = AddField(band, "QRDBText3", Query1, "INV_DATE", 616, 42, 135, figure, {}, vcl::taRightJustify);

  QRLabel20 = AddLabel(band, "QRLabel20", "", kBilingualOfficeNameWithLogo, 73, 638, Eucrosia(18));
  QRLabel21 = AddLabel(band, "QRLabel21", "", 39, 110, 712, Eucrosia(12));
  QRLabel22 = AddLabel(band, "QRLabel22", "", 39, 135, 712, Eucrosia(12));
  QRLabel30 = AddLabel(band, "QRLabel30", "", 39, 159, 712, Eucrosia(12));
  officeLines_ = {QRLabel20, QRLabel21, QRLabel22, QRLabel30};

  // The party box, 73 px from 190.
  frames_.push_back(AddShape(band, "QRShape10", report::qrsRectangle, kBoxLeft, 190, kBilingualBoxWidth, 73));
  AddCaptionPair(band, "QRLabel4", "ลูกค้า", "QRLabel31", "CUSTOMER  NAME", 32, 193, 86, boxCaptions_);
  AddCaptionPair(band, "QRLabel5", "ที่อยู่", "QRLabel32", "ADDRESS", 32, 227, 86, boxCaptions_);
  AddCaptionPair(band, "QRLabel6", "รหัสลูกค้า", "QRLabel49", "CUSTOMER NO.", 566, 193, 86, boxCaptions_);
  AddField(band, "CustomerName", Query1, "CUST_NAME", 122, 196, 440, text);
  QRLabel13 = AddLabel(band, "QRLabel13", "", 122, 232, 620, Eucrosia(12));
  AddField(band, "CustomerCode", Query1, "CUST_NO", 654, 196, 94, text, {}, vcl::taCenter);

  // The information box, 69 px from 269: six columns, captions over values.
  frames_.push_back(AddShape(band, "QRShape8", report::qrsRectangle, kBoxLeft, 269, kBilingualBoxWidth, 69));
  constexpr double kColumnWidth = kBilingualBoxWidth / 6;
  // Each column is 723 / 6 = 120.5 px wide and its content keeps 2 px free on both sides: column 1
  // starts at 28 + 120.5 + 2 = 150.5 and is 116.5 wide.
  const auto column = [&](int index) { return kBoxLeft + index * kColumnWidth + 2; };
  constexpr double kWidth = kColumnWidth - 4;
  AddCaptionPair(band, "QRLabel14", "เลขที่ใบสั่งลูกค้า", "QRLabel39", "PURCHASE ORDER NO.", column(0), 270, kWidth,
                 boxCaptions_);
  AddCaptionPair(band, "QRLabel15", "เงื่อนไขการชำระเงิน", "QRLabel40", "TERMS", column(1), 270, kWidth,
                 boxCaptions_);
  AddCaptionPair(band, "QRLabel16", "วันครบกำหนด", "QRLabel41", "DUE DATE", column(2), 270, kWidth, boxCaptions_);
  // This pair is kept in members because ApplyKindAndPaper blanks it for kind 1.
  std::tie(QRLabel18, QRLabel42) =
      AddCaptionPair(band, "QRLabel18", "อัตราภาษี", "QRLabel42", "TAX RATE", column(3), 270, kWidth, boxCaptions_);
  AddCaptionPair(band, "QRLabel50", "ส่วนลด", "QRLabel51", "Discount", column(4), 270, kWidth, boxCaptions_);
  AddCaptionPair(band, "QRLabel17", "พนักงานขาย", "QRLabel43", "SALESMAN", column(5), 270, kWidth, boxCaptions_);
  constexpr double kValueTop = 312;
  AddField(band, "Reference", Query1, "REF_ORDER", column(0), kValueTop, kWidth, text, {}, vcl::taCenter);
  AddField(band, "Term", Query1, "CUST_CRE", column(1), kValueTop, kWidth, text, {}, vcl::taCenter);
  DueDate = AddField(band, "QRDBText12", Query1, "DUE_DATE", column(2), kValueTop, kWidth, figure, {}, vcl::taCenter);
  QRDBText13 = AddField(band, "QRDBText13", Query1, "TAX_RATE", column(3), kValueTop, kWidth, figure, {},
                        vcl::taCenter);
  AddField(band, "CustomerDiscount", Query1, "CUST_DISC", column(4), kValueTop, kWidth, figure, {}, vcl::taCenter);
  AddField(band, "SaleNo", Query1, "SALE_NO", column(5), kValueTop, kWidth, text, {}, vcl::taCenter);

  // The column captions, in a box 40 px high from 347.
  frames_.push_back(AddShape(band, "QRShape1", report::qrsRectangle, kBoxLeft, 347, kBilingualBoxWidth, 40));
  // Counted lines give the room of the product code to the description: 339 px from 187 instead of
  // 261 px from 263. The last three columns stay in place in both variants. BuildDetail repeats
  // these lefts and widths as its own numbers, so a column moved here must be moved there too, or
  // the values print away from their captions.
  const Column first = countedLines_ ? Column{"ที่", "NO.", 33, 34} : Column{"รหัสสินค้า", "PRODUCT_CODE", 30, 110};
  const Column columns[] = {
      first,
      {"จำนวน", "QUANTITY", countedLines_ ? 68.0 : 141.0, countedLines_ ? 51.0 : 55.0},
      {"หน่วย", "UNIT", countedLines_ ? 122.0 : 199.0, 62},
      {"รายการ", "DESCRIPTION", countedLines_ ? 187.0 : 263.0, countedLines_ ? 339.0 : 261.0},
      {"ราคา/หน่วย", "UNIT PRICE", 528, 71},
      {"ลด %", "DISCOUNT", 603, 38},
      {"จำนวนเงิน", "AMOUNT", 644, 92},
  };
  int index = 0;
  for (const Column& c : columns) {
    ++index;
    const std::string thaiName = "Heading" + std::to_string(index);
    const std::string englishName = "EnglishHeading" + std::to_string(index);
    AddCaptionPair(band, thaiName.c_str(), c.thai, englishName.c_str(), c.english, c.left, 349, c.width,
                   boxCaptions_);
  }
}

void TBilingualLayout::BuildDetail() {
  report::TQRBand* band = QRBand2;
  const vcl::TFont text = Eucrosia(14);
  const vcl::TFont figure = Cordia(14);
  if (countedLines_) {
    AddLineNumber(band, 33, 0, 34, figure);
  } else {
    AddField(band, "LineCode", Query2, "PRO_NO", 30, 0, 110, text);
  }
  AddField(band, "LineQty", Query2, "PRO_QTY", countedLines_ ? 68 : 141, 0, countedLines_ ? 51 : 55, figure, {},
           vcl::taCenter);
  AddField(band, "LineUnit", Query2, "PRO_UNIT", countedLines_ ? 122 : 199, 0, 62, text);
  // Left empty here; PrepareLine joins two columns into it, which one bound field could not show.
  QRLabel65 = AddLabel(band, "QRLabel65", "", countedLines_ ? 187 : 263, 0, countedLines_ ? 339 : 261, text);
  AddField(band, "LinePrice", Query2, "UNIT_PRICE", 528, 0, 71, figure, kPriceMask, vcl::taRightJustify);
  AddField(band, "LineDiscount", Query2, "DISCOUNT", 603, 0, 38, figure, {}, vcl::taCenter);
  AddField(band, "LineAmount", Query2, "PRICE", 644, 0, 92, figure, kLineAmountMask, vcl::taRightJustify);
}

void TBilingualLayout::BuildPageFooter() {
  report::TQRBand* band = PageFooter;
  const vcl::TFont caption = Eucrosia(14, true);
  const vcl::TFont text = Eucrosia(14);
  const vcl::TFont figure = Cordia(14);
  frames_.push_back(AddShape(band, "QRShape14", report::qrsHorLine, kBoxLeft, 0, kBilingualBoxWidth, 1));

  auto* note = AddDesignLabel(band, "QRLabel67", kChequeNote, 34, 28, 420, Eucrosia(12));
  auto* card = AddDesignLabel(band, "QRLabel69", kCardChoice, 34, 68, 420, text);
  auto* cheque = AddDesignLabel(band, "QRLabel70", kChequeChoice, 34, 88, 420, text);
  for (report::TQRLabel* label : {note, card, cheque}) label->SetTextFit(report::tfNarrow);
  // Grouped so that ApplyKindAndPaper can show the caption and the choices together on paper 2 and
  // hide them on the others.
  paymentBlock_ = {AddDesignLabel(band, "QRLabel66", kPaymentCaption, 34, 6, 300, caption), note,
                   AddDesignLabel(band, "QRLabel68", kCashChoice, 34, 48, 420, text), card, cheque};

  constexpr double kCaptionLeft = 462;
  constexpr double kFigureLeft = 640;
  constexpr double kFigureWidth = 104;
  // The captions share one left edge and width, ending at 462 + 176 = 638, just before the figures
  // at 640. Joining totalCaptions_ is what lets the print style hide them; the figures are in no
  // group and stay.
  const auto totalCaption = [&](const char* name, const char* text, double top) {
    report::TQRLabel* label = AddDesignLabel(band, name, text, kCaptionLeft, top, 176, caption);
    label->SetTextFit(report::tfNarrow);
    totalCaptions_.push_back(label);
    return label;
  };
  totalCaption("QRLabel28", "รวม  [ SUB TOTAL ]", 6);
  totalCaption("QRLabel52", "ส่วนลด  [ DISCOUNT ]", 34);
  totalCaption("QRLabel59", "ราคาหลังหักส่วนลด", 62);
  QRLabel29 = totalCaption("QRLabel29", "ภาษี  [ VAT ]", 90);
  totalCaption("QRLabel19", "รวมเงิน  [ GRAND TOTAL ]", 151);
  QRLabel56 = AddLabel(band, "QRLabel56", "", kFigureLeft, 6, kFigureWidth, figure, vcl::taRightJustify);
  QRLabel55 = AddLabel(band, "QRLabel55", "", kFigureLeft, 34, kFigureWidth, figure, vcl::taRightJustify);
  QRLabel60 = AddLabel(band, "QRLabel60", "", kFigureLeft, 62, kFigureWidth, figure, vcl::taRightJustify);
  QRLabel54 = AddLabel(band, "QRLabel54", "", kFigureLeft, 90, kFigureWidth, figure, vcl::taRightJustify);

  frames_.push_back(AddShape(band, "QRShape7", report::qrsRectangle, kBoxLeft, 144, 721, 40));
  vcl::TFont words = Eucrosia(14);
  words.italic = true;
  QRLabel23 = AddLabel(band, "QRLabel23", "", 34, 153, 420, words);
  QRLabel23->SetTextFit(report::tfNarrow);
  QRLabel53 = AddLabel(band, "QRLabel53", "", kFigureLeft, 153, kFigureWidth, figure, vcl::taRightJustify);

  QRLabel48 = AddDesignLabel(band, "QRLabel48", "ข้าพเจ้าได้รับสินค้าตามรายการข้างบนนี้ถูกต้องแล้ว", kBoxLeft, 200,
                             kBilingualBoxWidth, text, vcl::taRightJustify);

  // Each place: the line that is signed on, the Thai caption under it and
  // the English one under that.
  const auto place = [&](const char* lineName, double left, report::TQRShape*& line, const char* thaiName,
                         const char* thai, report::TQRLabel*& thaiCaption, const char* englishName,
                         const char* english, report::TQRLabel*& englishCaption) {
    // The reference parameters store the created objects in members, which the later steps need to
    // show, hide or rename a place. The three places are 150 px wide and start 245 px apart, at
    // 70, 315 and 560.
    line = AddShape(band, lineName, report::qrsHorLine, left, 248, 150, 1);
    line->SetPenStyle(report::psDot);
    thaiCaption = AddDesignLabel(band, thaiName, thai, left, 252, 150, caption, vcl::taCenter);
    englishCaption = AddDesignLabel(band, englishName, english, left, 272, 150, Eucrosia(8), vcl::taCenter);
  };
  place("QRShape15", 70, QRShape15, "QRLabel24", "ผู้ส่งของ", QRLabel24, "QRLabel46", "SENDER", QRLabel46);
  place("QRShape11", 315, QRShape11, "CollectorCaption", "ผู้รับเงิน", CollectorCaption, "QRLabel45", "COLLECTOR",
        QRLabel45);
  place("QRShape5", 560, QRShape5, "QRLabel25", "ผู้รับของ", QRLabel25, "QRLabel47", "RECEIVER", QRLabel47);
}

// --- the steps ---

void TBilingualLayout::ApplyKindAndPaper() {
  // Kind 1 has texts for papers 1 and 2 only, kind 2 also for paper 0. Other combinations leave
  // everything as built, and this check also keeps both indexes into kTitles in range.
  const bool sale = Kind() == 1 && (Paper() == 1 || Paper() == 2);
  const bool taxInvoice = Kind() == 2 && Paper() >= 0 && Paper() <= 2;
  if (!sale && !taxInvoice) return;  // the design texts stay
  static constexpr const char* kTitles[2][3][2] = {
      {{"", ""}, {"ใบส่งของชั่วคราว", "TEMP DELIVERY ORDER"}, {"ใบเสร็จรับเงิน", "RECEIPT"}},
      {{"", ""}, {"ใบส่งสินค้าและใบกำกับภาษี", "TAX INVOICE"}, {"ใบเสร็จรับเงิน/ใบกำกับภาษี", "RECEIPT/TAX INVOICE"}},
  };
  // Kind 2 on paper 1 reads kTitles[1][1], the tax invoice. Paper 0 of kind 2 has empty titles;
  // the empty pair of kind 1 only holds the place, as a sale never gets here with paper 0.
  const auto& titles = kTitles[Kind() - 1][Paper()];
  QRLabel1->SetCaption(titles[0]);
  QRLabel27->SetCaption(titles[1]);

  // The texts are emptied, not hidden, so they stay blank even when ApplyPrintStyle shows
  // boxCaptions_ and totalCaptions_ again. The tax values below belong to no group and can simply
  // be hidden.
  if (sale) {
    for (report::TQRLabel* label : {QRLabel18, QRLabel42, QRLabel29}) label->SetCaption("");
  }
  Show({QRDBText13, QRLabel54}, taxInvoice);

  // Only kind 2 can reach this with paper 0. The captions of all three signing places are emptied
  // while their dotted lines are left as they are.
  if (Paper() == 0) {
    for (report::TQRLabel* label : {QRLabel24, QRLabel46, CollectorCaption, QRLabel45, QRLabel25, QRLabel47}) {
      label->SetCaption("");
    }
  } else {
    QRLabel45->SetCaption("COLLECTION");
    const bool receipt = Paper() == 2;
    Show({CollectorCaption, QRLabel45, QRShape11}, receipt);
  }
  Show(paymentBlock_, Paper() == 2);
}

// Values other than "0" and "1" change nothing. Under "0" the frames, captions and signing lines
// go, while the titles, office lines, receiver's captions and the sentence confirming receipt are
// shown; data fields and figures are not touched. Neither value touches the collector's captions
// or the payment block, whose visibility ApplyKindAndPaper sets by paper.
void TBilingualLayout::ApplyPrintStyle(const std::string& line1) {
  if (line1 == "0") {
    for (const auto* group : {&frames_, &numberAndDateCaptions_, &boxCaptions_, &totalCaptions_}) Show(*group, false);
    Show({QRShape15, QRShape11, QRShape5}, false);
    Show(titles_, true);
    Show(officeLines_, true);
    Show({QRLabel25, QRLabel47, QRLabel48}, true);
  } else if (line1 == "1") {
    for (const auto* group :
         {&frames_, &numberAndDateCaptions_, &boxCaptions_, &totalCaptions_, &titles_, &officeLines_}) {
      Show(*group, true);
    }
    // Adding QRShape11 to this list could bring the collector's line back on papers where
    // ApplyKindAndPaper has hidden it.
    Show({QRShape15, QRShape5, QRLabel48, QRLabel24, QRLabel46, QRLabel25, QRLabel47}, true);
  }
}

// Goes further than print style "0": the payment block, all signing captions and the sentence
// confirming receipt are hidden as well. Data fields and figures are in no list here and keep
// their state.
void TBilingualLayout::ApplyDocumentSet() {
  for (const auto* group : {&frames_, &numberAndDateCaptions_, &boxCaptions_, &totalCaptions_, &paymentBlock_}) {
    Show(*group, false);
  }
  Show({QRShape15, QRShape11, QRShape5, QRLabel24, QRLabel46, CollectorCaption, QRLabel45, QRLabel25, QRLabel47,
        QRLabel48},
       false);
  Show(titles_, true);
  Show(officeLines_, true);
}

void TBilingualLayout::FillOfficeBlock(bool withLogo) {
  QRLabel20->SetCaption(Office("OF_NAME"));
  // Set on each call, so a layout filled first with a logo and then without moves the name back to
  // 39.
  QRLabel20->SetLeft(withLogo ? kBilingualOfficeNameWithLogo : kBilingualOfficeNameWithoutLogo);
  QRLabel21->SetCaption(OfficeAddressText());
  QRLabel22->SetCaption(OfficeContactText(" Tel. "));
  QRLabel30->SetCaption(OfficeTaxIdText());
  Show(officeLines_, true);
}

void TBilingualLayout::FillDocumentHeader() {
  // The number prints as stored (QRDBText1); the party's address is one
  // line ending in its telephone.
  QRLabel13->SetCaption(CustomerAddressOneLine() + PrefixedWhenSet(" Tel. ", Customer("CUST_TEL")));
}

// QRLabel54 gets the VAT for kind 1 too, but ApplyKindAndPaper hides that label on its papers 1
// and 2.
void TBilingualLayout::FillTotals() {
  QRLabel56->SetCaption(Amount(Totals().total));
  QRLabel54->SetCaption(Amount(Totals().vat));
  QRLabel55->SetCaption(Amount(Totals().discount));
  QRLabel60->SetCaption(Amount(Totals().afterDiscount));
  QRLabel53->SetCaption(Amount(Totals().grandTotal));
  QRLabel23->SetCaption(ThaiAmountInWordsText());
}

void TBilingualLayout::PrepareLine() {
  QRLabel65->SetCaption(LineText("PRO_NAME") + " " + LineText("ATTRIB2"));
}

}  // namespace trade_print
