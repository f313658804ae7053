/*
 * Prints a sales document on half-Letter paper, with one 21 px row for each line. The constructor
 * sets the page and has three builders place the controls, gathering rules and captions into lists
 * by role. PrepareReport opens the document named by the print globals and runs a chain of steps
 * in which a later one can override the visibility set by an earlier one: kind and paper, print
 * style, document set, VAT, discount. The remaining steps write the office, customer and totals
 * text and decide whether the dates show. PrepareLine composes each line's description.
 */
#include "trade_print/half_letter_sales_layout.h"

#include "common/globals.h"
#include "platform/text/format_mask.h"
#include "platform/text/utf8.h"
#include "trade_print/layout_constants.h"

namespace trade_print {

namespace {

// PRN_TOP moves the print down; with the bottom margin it makes this much.

}  // namespace

// lineNumberColumn_ is set before the body runs, since the builders read it to pick the first
// column. The band heights fit the fixed positions below: the header's last rule is at 159 of 161
// px, and the footer's signature lines are at 72 of 81.
THalfLetterSalesLayout::THalfLetterSalesLayout(vcl::TComponent* owner, bool lineNumberColumn)
    : TSalesReport(owner), lineNumberColumn_(lineNumberColumn) {
  // A custom size has no dimensions of its own, so width and length must both be given.
  Page().SetPaperSize(report::Custom);
  Page().SetWidth(kLetterWidthMm);
  Page().SetLength(kHalfLetterLengthMm);
  Page().SetRightMargin(kRightMarginMm);
  PageHeader->SetHeight(161);
  QRBand2->SetHeight(21);
  PageFooter->SetHeight(81);
  BuildPageHeader();
  BuildDetail();
  BuildPageFooter();
}

void THalfLetterSalesLayout::BuildPageHeader() {
  report::TQRBand* band = PageHeader;
  const vcl::TFont caption = Eucrosia(12, true);
  const vcl::TFont value = Cordia(12);
  const vcl::TFont small = Cordia(10);

  AddLogo(band, 8, 4, 44);
  OfficeName = AddLabel(band, "OfficeName", "", kOfficeWithLogo, 0, 430, Eucrosia(14, true));
  OfficeAddress = AddLabel(band, "OfficeAddress", "", kOfficeWithLogo, 22, 430, Eucrosia(12));
  OfficeContact = AddLabel(band, "OfficeContact", "", kOfficeWithLogo, 40, 430, Eucrosia(12));
  // This row starts at the edge used without a logo, and FillOfficeBlock leaves it there; the
  // three rows above it are the ones that move aside for the logo.
  OfficeTaxId = AddLabel(band, "OfficeTaxId", "", kOfficeWithoutLogo, 58, 480, Eucrosia(12));
  officeBlock_ = {OfficeName, OfficeAddress, OfficeContact, OfficeTaxId};

  vcl::TFont titleFont = Eucrosia(14, true);
  titleFont.italic = true;
  Title = AddLabel(band, "Title", "", 500, 0, 265, titleFont, vcl::taRightJustify);
  numberAndDateCaptions_ = {
      AddCaption(band, "NumberCaption", "เลขที่", "No.", 500, 22, 60, caption),
      AddCaption(band, "DateCaption", "วันที่", "Date", 500, 40, 60, caption),
  };
  DocumentNumber = AddLabel(band, "DocumentNumber", "", 565, 22, 200, value);
  DocumentDate = AddField(band, "DocumentDate", Query1, "INV_DATE", 565, 40, 200, value);
  Reference = AddLabel(band, "Reference", "", 500, 58, 265, small);

  rules_.push_back(AddShape(band, "OfficeRule", report::qrsHorLine, 0, 79, kBandWidth, 1));
  // These two are members as well as list entries, because ApplyKindAndPaper sets their captions
  // again.
  CustomerNameCaption = AddCaption(band, "CustomerNameCaption", "ชื่อลูกค้า", "Cust Name", 6, 81, 130, caption);
  CustomerTaxIdCaption =
      AddCaption(band, "CustomerTaxIdCaption", "เลขประจำตัวผู้เสียภาษี", "Tax ID", 6, 99, 130, caption);
  partyCaptions_ = {
      CustomerNameCaption,
      CustomerTaxIdCaption,
      AddCaption(band, "AddressCaption", "ที่อยู่", "Address", 6, 117, 130, caption),
      AddCaption(band, "TermCaption", "กำหนดชำระเงิน", "Term", 512, 81, 110, caption),
      AddCaption(band, "DueDateCaption", "วันครบกำหนด", "Due Date", 512, 99, 110, caption),
  };
  AddField(band, "CustomerName", Query1, "CUST_NAME", 140, 81, 362, value);
  AddField(band, "CustomerTaxId", Query3, "CUST_CARD", 140, 99, 362, value);
  // One label takes the whole address, because the party block has three rows, at 81, 99 and 117,
  // before the heading rule at 137.
  CustomerLine = AddLabel(band, "CustomerLine", "", 140, 117, 362, small);
  AddField(band, "Term", Query1, "CUST_CRE", 626, 81, 135, value);
  DueDate = AddField(band, "DueDate", Query1, "DUE_DATE", 626, 99, 135, value);
  rules_.push_back(AddShape(band, "PartyDivider", report::qrsVertLine, 506, 79, 1, 58));

  rules_.push_back(AddShape(band, "HeadingTopRule", report::qrsHorLine, 0, 137, kBandWidth, 1));
  constexpr double kHeadingTop = 138;
  auto* discountHeading =
      AddCaption(band, "DiscountHeading", "ลด %", "Disc %.", 642, kHeadingTop, 38, caption, vcl::taCenter);
  discountHeading->SetTextFit(report::tfNarrow);
  // The headings share left edges and widths with the fields in BuildDetail, so a change here
  // needs the same change there. The first column ends at 4 + 50 = 54 with numbers or 4 + 116 =
  // 120 with codes. The name starts at 60 or 122 and ends at 414 either way, which lets the
  // columns from 418 on stay put.
  columnHeadings_ = {
      lineNumberColumn_
          ? AddCaption(band, "FirstColumnHeading", "ลำดับ", "No", 4, kHeadingTop, 50, caption, vcl::taCenter)
          : AddCaption(band, "FirstColumnHeading", "รหัส", "Code", 4, kHeadingTop, 116, caption, vcl::taCenter),
      AddCaption(band, "NameHeading", "รายการ", "Description", lineNumberColumn_ ? 60 : 122, kHeadingTop,
                 lineNumberColumn_ ? 354 : 292, caption, vcl::taCenter),
      AddCaption(band, "QtyHeading", "จำนวน", "Qty", 418, kHeadingTop, 69, caption, vcl::taCenter),
      AddCaption(band, "UnitHeading", "หน่วย", "Unit", 492, kHeadingTop, 64, caption, vcl::taCenter),
      AddCaption(band, "PriceHeading", "ราคา/หน่วย", "Unit Price", 560, kHeadingTop, 80, caption, vcl::taCenter),
      discountHeading,
      AddCaption(band, "AmountHeading", "จำนวนเงิน", "Amount", 682, kHeadingTop, 82, caption, vcl::taCenter),
  };
  rules_.push_back(AddShape(band, "HeadingBottomRule", report::qrsHorLine, 0, 159, kBandWidth, 1));
}

void THalfLetterSalesLayout::BuildDetail() {
  report::TQRBand* band = QRBand2;
  const vcl::TFont value = Cordia(12);
  if (lineNumberColumn_) {
    // The number comes from the report's own detail counter, not from a column of Query2.
    auto* number = Create<report::TQRSysData>(band, "LineNumber");
    number->SetBounds(4, 0, 50, 21);
    number->SetData(report::qrsDetailNo);
    number->SetFont(value);
    number->SetAlignment(vcl::taCenter);
  } else {
    AddField(band, "LineCode", Query2, "PRO_NO", 4, 0, 116, value, {}, vcl::taCenter);
  }
  LineDescription =
      AddLabel(band, "LineDescription", "", lineNumberColumn_ ? 60 : 122, 0, lineNumberColumn_ ? 354 : 292, value);
  AddField(band, "LineQty", Query2, "PRO_QTY", 418, 0, 69, value, kLineAmountMask, vcl::taCenter);
  AddField(band, "LineUnit", Query2, "PRO_UNIT", 492, 0, 64, value, {}, vcl::taCenter);
  AddField(band, "LinePrice", Query2, "UNIT_PRICE", 560, 0, 80, value, kAmountMask, vcl::taRightJustify);
  AddField(band, "LineDiscount", Query2, "DISCOUNT", 642, 0, 38, value, {}, vcl::taCenter);
  AddField(band, "LineAmount", Query2, "PRICE", 682, 0, 82, value, kLineAmountMask, vcl::taRightJustify);
}

void THalfLetterSalesLayout::BuildPageFooter() {
  report::TQRBand* band = PageFooter;
  const vcl::TFont caption = Eucrosia(12, true);
  const vcl::TFont figure = Cordia(12);
  rules_.push_back(AddShape(band, "FooterRule", report::qrsHorLine, 0, 0, kBandWidth, 1));

  // Both captions are also kept as members, because the VAT and discount steps set their
  // visibility apart from the rest of the group.
  DiscountCaption = AddCaption(band, "DiscountCaption", "ส่วนลด", "Disc.", 175, 2, 60, caption);
  TaxCaption = AddCaption(band, "TaxCaption", "ภาษี", "Tax", 335, 2, 70, caption);
  totalsCaptions_ = {
      AddCaption(band, "TotalCaption", "รวม", "Total", 6, 2, 50, caption),
      DiscountCaption,
      TaxCaption,
      AddCaption(band, "GrandTotalCaption", "รวมทั้งสิ้น", "Grand Total", 565, 2, 90, caption),
  };
  Total = AddLabel(band, "Total", "", 56, 2, 110, figure, vcl::taRightJustify);
  Discount = AddLabel(band, "Discount", "", 235, 2, 95, figure, vcl::taRightJustify);
  // The tax rate stands a space before its sign.
  TaxRate = AddField(band, "TaxRate", Query1, "TAX_RATE", 405, 2, 26, figure, {}, vcl::taRightJustify);
  // The rate ends at 405 + 26 = 431 and the sign starts at 435. The sign is not in
  // totalsCaptions_, so ApplyKindAndPaper, ApplyDocumentSet and ApplyVatFigures each handle it by
  // name.
  PercentSign = AddLabel(band, "PercentSign", "%", 435, 2, 15, figure);
  Vat = AddLabel(band, "Vat", "", 452, 2, 100, figure, vcl::taRightJustify);
  GrandTotal = AddLabel(band, "GrandTotal", "", 660, 2, 100, figure, vcl::taRightJustify);
  rules_.push_back(AddShape(band, "TotalsRule", report::qrsHorLine, 0, 24, kBandWidth, 1));

  vcl::TFont words = Eucrosia(12);
  words.italic = true;
  AmountInWords = AddLabel(band, "AmountInWords", "", 6, 26, 560, words);
  AmountInWords->SetTextFit(report::tfNarrow);

  LeftSignature = AddLabel(band, "LeftSignature", "ผู้รับเงิน", 60, 54, 120, caption, vcl::taRightJustify);
  RightSignature = AddLabel(band, "RightSignature", "ผู้รับของ", 400, 54, 120, caption, vcl::taRightJustify);
  // Each line starts 5 px after its caption ends: 60 + 120 = 180 against 185, and 400 + 120 = 520
  // against 525. Both positions are written as doubles because the two pairs must have the same
  // type for the braced list to compile.
  for (const auto& [name, left] : {std::pair{"LeftSignatureLine", 185.0}, std::pair{"RightSignatureLine", 525.0}}) {
    auto* line = AddShape(band, name, report::qrsHorLine, left, 72, 180, 1);
    line->SetPenStyle(report::psDot);
    signatureRules_.push_back(line);
  }
}

// The order of the steps matters. ApplyPrintStyle can show the caption groups, so ApplyDocumentSet
// has to follow it to hide them for paper 0. ApplyVatFigures and ApplyDiscount come after both,
// because they settle single captions that belong to those groups.
void THalfLetterSalesLayout::PrepareReport() {
  StartPreparation(PrintDocKind, PrintPaper);
  // These captions are reset first because ApplyKindAndPaper returns early for some kinds and
  // papers, which would leave the wording of an earlier preparation in place.
  PercentSign->SetCaption("%");
  LeftSignature->SetCaption("ผู้รับเงิน");
  RightSignature->SetCaption("ผู้รับของ");
  Vat->SetCaption("");
  OpenDocument(PrintDocNo);
  const bool withLogo = LoadLogo(Office("LINE4") != "0");
  // Either column above zero is enough. ApplyDiscount reads the flag later.
  discountFlag_ = HeaderNumber("CUST_DISC") > 0 || HeaderNumber("DISCOUNT") > 0;
  SetMargins(kHalfLetterTopAndBottomMarginMm);
  ReadDocumentTotals();
  DocumentNumber->SetCaption(PrintedNumber(PrintDocNo));
  Reference->SetCaption("Ref. " + Header("REF_ORDER"));
  ApplyKindAndPaper();
  ApplyPrintStyle();
  ApplyDocumentSet();
  ApplyVatFigures();
  ApplyDiscount();
  FillOfficeBlock(withLogo);
  FillCustomerLine();
  FillTotals();
  ApplyDates();
}

// Chooses the wording for kinds 1 and 2 and leaves other kinds alone. Without VAT, paper 1 is
// "DELIVERY ORDER" and paper 2 "RECEIPT"; with VAT they become "TAX INVOICE" and "RECEIPT/TAX
// INVOICE". FullTaxTitle affects just the Thai title, which ends in "อย่างย่อ" when VAT applies
// and it is false.
void THalfLetterSalesLayout::ApplyKindAndPaper() {
  if (Kind() != 1 && Kind() != 2) return;
  const bool vat = CarriesVat();
  const bool full = FullTaxTitle();
  std::string thai;
  std::string english;
  std::string leftThai;
  switch (Paper()) {
    case 1:
      thai = vat ? (full ? "ใบส่งสินค้า/ใบกำกับภาษี" : "ใบส่งสินค้า/ใบกำกับภาษีอย่างย่อ") : "ใบส่งของชั่วคราว";
      english = vat ? "TAX INVOICE" : "DELIVERY ORDER";
      leftThai = "ผู้ส่งของ";
      break;
    case 2:
      thai = vat ? (full ? "ใบเสร็จรับเงิน/ใบกำกับภาษี" : "ใบเสร็จรับเงิน/ใบกำกับภาษีอย่างย่อ") : "ใบเสร็จรับเงิน";
      english = vat ? "RECEIPT/TAX INVOICE" : "RECEIPT";
      leftThai = "ผู้รับเงิน";
      break;
    case 0:
      // With VAT, paper 0 goes on with empty strings: the title is blanked, and the empty leftThai
      // skips the signature captions. Without VAT it changes nothing.
      if (!vat) return;
      break;
    default: return;
  }
  Title->SetCaption(English() ? english : thai);
  if (!leftThai.empty()) {
    LeftSignature->SetCaption(English() ? "Delivered By" : leftThai);
    RightSignature->SetCaption(English() ? "Receiver" : "ผู้รับของ");
  }
  CustomerNameCaption->SetCaption(English() ? "Cust Name" : "ชื่อลูกค้า");
  CustomerTaxIdCaption->SetCaption(English() ? "Tax ID." : "เลขประจำตัวผู้เสียภาษี");
  TaxCaption->SetCaption(vat ? (English() ? "VAT" : "ภาษี [VAT]") : "");
  PercentSign->SetVisible(vat && Paper() != 0);
  if (!vat) Vat->SetVisible(false);
}

void THalfLetterSalesLayout::ApplyPrintStyle() {
  const std::string line1 = Office("LINE1");
  // "0" hides the rules and captions and "1" shows them; another value returns before touching
  // anything. The title, signature captions and office block are shown for both values.
  const bool form = line1 == "0";
  if (!form && line1 != "1") return;
  for (const auto* group :
       {&rules_, &signatureRules_, &numberAndDateCaptions_, &partyCaptions_, &columnHeadings_, &totalsCaptions_}) {
    Show(*group, !form);
  }
  Show({Title, LeftSignature, RightSignature}, true);
  Show(officeBlock_, true);
}

// Runs after ApplyPrintStyle, so paper 0 loses its rules and captions whatever LINE1 holds. The
// office block stays, and the value fields are not touched.
void THalfLetterSalesLayout::ApplyDocumentSet() {
  if (Paper() != 0) return;
  for (const auto* group :
       {&rules_, &signatureRules_, &numberAndDateCaptions_, &partyCaptions_, &columnHeadings_, &totalsCaptions_}) {
    Show(*group, false);
  }
  Show({Title, PercentSign, LeftSignature, RightSignature}, false);
  Show(officeBlock_, true);
}

void THalfLetterSalesLayout::ApplyVatFigures() {
  // This tests the global HaveVat, while ApplyKindAndPaper asks CarriesVat. Being the later step,
  // this one decides whether the VAT amount shows.
  if (HaveVat != "1") {
    Show({TaxCaption, TaxRate, PercentSign}, false);
    Vat->SetCaption("");
    return;
  }
  Vat->SetCaption(text::FormatFloat(kAmountMask, Totals().vat));
  Vat->SetVisible(true);
  // With VAT the discount pair gives way, even when the document has a discount.
  Show({DiscountCaption, Discount}, false);
  TaxRate->SetVisible(true);
  if (Paper() == 0) {
    Show({TaxCaption, PercentSign}, false);
  } else {
    // With LINE1 "0" the rate still prints, but without its caption and sign.
    Show({TaxCaption, PercentSign}, Office("LINE1") != "0");
  }
}

// This step hides and never shows. When ApplyVatFigures has hidden the discount pair, the amount
// written here goes into a label that stays hidden.
void THalfLetterSalesLayout::ApplyDiscount() {
  if (discountFlag_) {
    Discount->SetCaption(text::FormatFloat(kAmountMask, Totals().discount));
    if (Paper() == 0) DiscountCaption->SetVisible(false);
  } else {
    Discount->SetCaption("");
    DiscountCaption->SetVisible(false);
  }
}

void THalfLetterSalesLayout::FillOfficeBlock(bool withLogo) {
  OfficeName->SetCaption(Office("OF_NAME"));
  OfficeAddress->SetCaption(OfficeAddressText());
  OfficeContact->SetCaption(OfficeContactText("Tel. "));
  const std::string taxId = Office("OF_TAXID");
  // An empty tax ID blanks the whole caption, so the prefix does not print alone.
  OfficeTaxId->SetCaption(taxId.empty() ? std::string()
                                        : (English() ? "Tax Id.  " : "เลขประจำตัวผู้เสียภาษี  ") + taxId);
  const double left = withLogo ? kOfficeWithLogo : kOfficeWithoutLogo;
  for (report::TQRLabel* label : {OfficeName, OfficeAddress, OfficeContact}) label->SetLeft(left);
}

void THalfLetterSalesLayout::FillCustomerLine() {
  std::string line = text::Trim(Customer("CUST_ADD1"));
  // Each further part is joined with a space before it, so the outer Trim below removes the
  // leading space that would remain when CUST_ADD1 is empty.
  for (const char* column : {"CUST_ADD2", "CUST_ADD4", "CUST_ZIP"}) line += PrefixedWhenSet(" ", Customer(column));
  CustomerLine->SetCaption(text::Trim(line) + "  (" + Customer("CUST_ATTN") + ")");
}

// Vat and Discount are absent here because ApplyVatFigures and ApplyDiscount have already written
// them.
void THalfLetterSalesLayout::FillTotals() {
  Total->SetCaption(text::FormatFloat(kAmountMask, Totals().total));
  GrandTotal->SetCaption(text::FormatFloat(kAmountMask, Totals().grandTotal));
  AmountInWords->SetCaption(AmountInWordsText());
}

// "0" hides both dates; another value, or an empty one, shows them.
void THalfLetterSalesLayout::ApplyDates() { Show({DocumentDate, DueDate}, Office("HIDE_DATE") != "0"); }

// The name and second attribute share one label because the band keeps a single row of fixed
// height.
void THalfLetterSalesLayout::PrepareLine() {
  LineDescription->SetCaption(LineText("PRO_NAME") + " " + LineText("ATTRIB2"));
}

}  // namespace trade_print
