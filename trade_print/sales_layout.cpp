/*
 * Lays out a sale on Letter paper in two phases. The constructor places the elements once, at
 * fixed pixel positions that depend on the style, and gathers those that are switched together
 * into group vectors. The preparation then writes the labels for the document being printed and
 * shows or hides whole groups, while PrepareLine fits the detail band to the current line. Fields
 * bound to Query1, Query2 and Query3 take their text from the records, so the steps touch at most
 * their visibility. The visibility steps overwrite one another, which makes their order in
 * PrepareReport part of the result.
 */
#include "trade_print/sales_layout.h"

#include "common/globals.h"
#include "platform/text/format_mask.h"
#include "platform/text/utf8.h"
#include "trade_print/layout_constants.h"

namespace trade_print {

namespace {

// PRN_TOP moves the print down; with the bottom margin it makes this much.

}  // namespace

TSalesLayout::TSalesLayout(vcl::TComponent* owner, const TSalesLayoutStyle& style)
    : TSalesReport(owner), style_(style) {
  Page().SetPaperSize(report::Letter);
  Page().SetRightMargin(kRightMarginMm);
  // The heading box ends at 294 + 47 = 341, so 344 leaves 3 px under it. Anything added lower in
  // the header needs a taller band.
  PageHeader->SetHeight(344);
  QRBand2->SetHeight(style_.threeRowDetail);
  PageFooter->SetHeight(309);
  BuildPageHeader();
  BuildDetail();
  BuildPageFooter();
}

// Places the header elements in rising order of their tops. Labels created with an empty text are
// written later by the preparation; the AddField elements are bound to a query column here and
// need no further step.
void TSalesLayout::BuildPageHeader() {
  report::TQRBand* band = PageHeader;
  const vcl::TFont caption = Eucrosia(14, true);
  const vcl::TFont value = Eucrosia(style_.largeType ? 14 : 12);

  AddLogo(band, 13, 17, 60);
  Title = AddLabel(band, "Title", "", 223, 4, 313, Eucrosia(18, true), vcl::taCenter);
  SubTitle = AddLabel(band, "SubTitle", "", 223, 34, 313, Eucrosia(14, true), vcl::taCenter);
  titles_ = {Title, SubTitle};

  OfficeName = AddLabel(band, "OfficeName", "", kOfficeNameWithLogo, 58, 669, Eucrosia(18));
  OfficeAddress = AddLabel(band, "OfficeAddress", "", kOfficeNameWithLogo, 88, 669, Eucrosia(12));
  OfficeContact = AddLabel(band, "OfficeContact", "", kOfficeNameWithLogo, 108, 669, Eucrosia(12));
  OfficeTaxId = AddLabel(band, "OfficeTaxId", "", kOfficeNameWithLogo, 128, 669, Eucrosia(12));
  officeBlock_ = {OfficeName, OfficeAddress, OfficeContact, OfficeTaxId};

  // The party box: 124 px from 152, divided at 506.
  frames_.push_back(AddShape(band, "PartyBox", report::qrsRectangle, 0, 152, kBandWidth, 124));
  // The divider separates two columns: values on the left end at 140 + 362 = 502, and captions on
  // the right begin at 512.
  frames_.push_back(AddShape(band, "PartyDivider", report::qrsVertLine, 506, 152, 1, 124));
  constexpr double kRow = 20;
  constexpr double kFirstRow = 154;
  // Rows are 20 px apart, so row(5) is 154 + 5 * 20 = 254 and ends at 274, just inside the box
  // bottom at 152 + 124 = 276. A seventh row would not fit without moving the column headings.
  const auto row = [](int index) { return kFirstRow + index * kRow; };
  partyCaptions_ = {
      AddCaption(band, "CustomerCodeCaption", "รหัสลูกค้า", "Cust No", 6, row(0), 130, caption),
      AddCaption(band, "CustomerNameCaption", "ชื่อลูกค้า", "Cust Name", 6, row(2), 130, caption),
      AddCaption(band, "AddressCaption", "ที่อยู่", "Address", 6, row(3), 130, caption),
      AddCaption(band, "ReferenceCaption", "อ้างถึง", "Ref.", 6, row(5), 130, caption),
      AddCaption(band, "SaleCaption", "พนักงานขาย", "Sale", 512, row(2), 110, caption),
      AddCaption(band, "TermCaption", "กำหนดชำระเงิน", "Term", 512, row(3), 110, caption),
      AddCaption(band, "DueDateCaption", "วันครบกำหนด", "Due Date", 512, row(4), 110, caption),
  };
  numberAndDateCaptions_ = {
      AddCaption(band, "DateCaption", "วันที่", "Date", 512, row(0), 110, caption),
      AddCaption(band, "NumberCaption", "เลขที่", "No.", 512, row(1), 110, caption),
  };
  AddField(band, "CustomerCode", Query1, "CUST_NO", 140, row(0), 120, value);
  // Without this style flag the three members made here stay null, so code that uses them has to
  // test first, as FillCustomer does. The attention name shares row 0 with the customer code,
  // which ends at 140 + 120 = 260.
  if (style_.customerTaxId) {
    AttentionName = AddLabel(band, "AttentionName", "", 265, row(0), 236, Eucrosia(style_.largeType ? 14 : 12, true));
    CustomerTaxIdCaption =
        AddCaption(band, "CustomerTaxIdCaption", "เลขประจำตัวผู้เสียภาษี", "Tax ID.", 6, row(1), 130, caption);
    // Joining the group makes this caption follow the same switches as the other party captions.
    // The value beside it is in no group and keeps its visibility.
    partyCaptions_.push_back(CustomerTaxIdCaption);
    CustomerTaxId = AddField(band, "CustomerTaxId", Query3, "CUST_CARD", 140, row(1), 200, value);
  }
  // One row, as every row of the box: a name that wrapped would print over
  // the address under it, so a long one is narrowed and then cut at its end.
  AddField(band, "CustomerName", Query1, "CUST_NAME", 140, row(2), 362, value);
  CustomerAddress1 = AddLabel(band, "CustomerAddress1", "", 140, row(3), 362, value);
  CustomerAddress2 = AddLabel(band, "CustomerAddress2", "", 140, row(4), 362, value);
  AddField(band, "Reference", Query1, "REF_ORDER", 140, row(5), 362, value);
  DocumentDate = AddField(band, "DocumentDate", Query1, "INV_DATE", 626, row(0), 135, value);
  DocumentNumber = AddLabel(band, "DocumentNumber", "", 626, row(1), 135, value);
  AddField(band, "SaleNo", Query1, "SALE_NO", 626, row(2), 135, value);
  AddField(band, "Term", Query1, "CUST_CRE", 626, row(3), 135, value);
  DueDate = AddField(band, "DueDate", Query1, "DUE_DATE", 626, row(4), 135, value);

  // The column headings: 47 px from 294.
  frames_.push_back(AddShape(band, "HeadingBox", report::qrsRectangle, 0, 294, kBandWidth, 47));
  constexpr double kHeadingTop = 306;
  auto* discountHeading =
      AddCaption(band, "DiscountHeading", "ลด%", "Disc %.", 642, kHeadingTop, 38, caption, vcl::taCenter);
  // The English "Disc %." is wider than its narrow column.
  discountHeading->SetTextFit(report::tfNarrow);
  // Lefts and widths repeat those in BuildDetail, so a column has to be changed in both places.
  // Either first column leaves the name ending at the same point, 60 + 354 = 414 or 122 + 292 =
  // 414, which is 4 px before the quantity at 418.
  columnHeadings_ = {
      style_.lineNumberColumn
          ? AddCaption(band, "FirstColumnHeading", "ลำดับ", "No", 4, kHeadingTop, 50, caption, vcl::taCenter)
          : AddCaption(band, "FirstColumnHeading", "รหัสสินค้า", "Code", 4, kHeadingTop, 116, caption,
                       vcl::taCenter),
      AddCaption(band, "NameHeading", "รายการ", "Description", style_.lineNumberColumn ? 60 : 122, kHeadingTop,
                 style_.lineNumberColumn ? 354 : 292, caption, vcl::taCenter),
      AddCaption(band, "QtyHeading", "จำนวน", "Qty", 418, kHeadingTop, 69, caption, vcl::taCenter),
      AddCaption(band, "UnitHeading", "หน่วย", "Unit", 492, kHeadingTop, 64, caption, vcl::taCenter),
      AddCaption(band, "PriceHeading", "ราคา/หน่วย", "Unit Price", 560, kHeadingTop, 80, caption, vcl::taCenter),
      discountHeading,
      AddCaption(band, "AmountHeading", "จำนวนเงิน", "Amount", 682, kHeadingTop, 82, caption, vcl::taCenter),
  };
}

// Places one line's fields in up to three rows. The name and figures share the first row, and the
// two attribute rows lie under the name at 21 and 42, within the default tall height of 64 px.
void TSalesLayout::BuildDetail() {
  report::TQRBand* band = QRBand2;
  const vcl::TFont value = Eucrosia(style_.largeType ? 14 : 12);
  const double nameLeft = style_.lineNumberColumn ? 60 : 122;
  const double nameWidth = style_.lineNumberColumn ? 354 : 292;
  // Exactly one of LineNumber and LineCode is created; the other pointer stays null for the life
  // of the layout. The running number comes from the report's own detail counter and not from a
  // column of Query2.
  if (style_.lineNumberColumn) {
    LineNumber = Create<report::TQRSysData>(band, "LineNumber");
    LineNumber->SetBounds(4, 0, 50, 22);
    LineNumber->SetData(report::qrsDetailNo);
    LineNumber->SetFont(value);
    LineNumber->SetAlignment(vcl::taCenter);
  } else {
    LineCode = AddField(band, "LineCode", Query2, "PRO_NO", 4, 0, 116, value, {}, vcl::taCenter);
  }
  AddField(band, "LineName", Query2, "PRO_NAME", nameLeft, 0, nameWidth, value);
  LineAttrib = AddField(band, "LineAttrib", Query2, "ATTRIB", nameLeft, 21, nameWidth, value);
  LineAttrib2 = AddField(band, "LineAttrib2", Query2, "ATTRIB2", nameLeft, 42, nameWidth, value);
  AddField(band, "LineQty", Query2, "PRO_QTY", 418, 0, 69, value, kLineAmountMask, vcl::taCenter);
  AddField(band, "LineUnit", Query2, "PRO_UNIT", 492, 0, 64, value, {}, vcl::taCenter);
  AddField(band, "LinePrice", Query2, "UNIT_PRICE", 560, 0, 80, value, kAmountMask, vcl::taRightJustify);
  AddField(band, "LineDiscount", Query2, "DISCOUNT", 642, 0, 38, value, {}, vcl::taCenter);
  AddField(band, "LineAmount", Query2, "PRICE", 682, 0, 82, value, kLineAmountMask, vcl::taRightJustify);
}

// Places the statement, payment choices and signatures on the left and the totals on the right.
// Total captions start at 470 and the figures at 662; the widest caption ends at 470 + 190 = 660,
// so it stops short of them.
void TSalesLayout::BuildPageFooter() {
  report::TQRBand* band = PageFooter;
  const vcl::TFont totalsCaption = Eucrosia(16, true);
  const vcl::TFont figure = Cordia(style_.largeType ? 14 : 12);
  const vcl::TFont text = Eucrosia(12);
  frames_.push_back(AddShape(band, "FooterRule", report::qrsHorLine, 0, 0, kBandWidth, 1));

  Statement = AddCaption(band, "Statement", "** ได้รับสินค้าตามรายการข้างบนนี้ถูกต้องแล้ว",
                         "** Received above goods in good order and condition", 6, 4, 440, Eucrosia(12, true));
  PaymentCaption = AddCaption(band, "PaymentCaption", "ชำระเงินโดย", "Being paid for", 6, 22, 440, Eucrosia(12, true));
  ChequeNote = AddLabel(band, "ChequeNote",
                        "( ในกรณีชำระด้วยเช็ค โปรดสั่งจ่ายและขีดคร่อมในนาม บริษัทฯ เท่านั้น )", 6, 39, 440, text);
  CashChoice = AddCaption(band, "CashChoice", "(  ) เงินสด", "() Cash", 6, 56, 440, text);
  CardChoice = AddCaption(band, "CardChoice",
                          "(  ) บัตรเครดิต  ..........................................................................",
                          "() Credit Card", 6, 73, 440, text);
  ChequeChoice = AddCaption(
      band, "ChequeChoice",
      "(  ) เช็คธนาคาร ......................... สาขา .................. เลขที่ ................ ลงวันที่ ................",
      "() Cashier Cheque ..............................................................", 6, 90, 440, text);
  // The dotted blanks make these two texts long for their 440 px, so they are narrowed to keep
  // clear of the totals that begin at 470.
  for (report::TQRLabel* label : {CardChoice, ChequeChoice}) label->SetTextFit(report::tfNarrow);
  // Statement is left out of this group because it prints on delivery papers as well, whereas the
  // payment box belongs to receipts.
  paymentBox_ = {PaymentCaption, ChequeNote, CashChoice, CardChoice, ChequeChoice};

  constexpr double kCaptionLeft = 470;
  constexpr double kFigureLeft = 662;
  constexpr double kFigureWidth = 100;
  totalsCaptions_ = {
      AddCaption(band, "TotalCaption", "รวมเงิน ", "Total", kCaptionLeft, 4, 180, totalsCaption),
      AddCaption(band, "DiscountCaption", "ส่วนลด", "Disc.", kCaptionLeft + 50, 30, 100, totalsCaption),
      AddCaption(band, "AfterDiscountCaption", "ราคาหลังหักส่วนลด", "After discount", kCaptionLeft, 56, 190,
                 totalsCaption),
      AddCaption(band, "GrandTotalCaption", "รวมเงินทั้งสิ้น", "Grand Total", kCaptionLeft, 116, 180, totalsCaption),
  };
  // The customer's discount and the tax rate stand a space before the words
  // that follow them.
  AddField(band, "CustomerDiscount", Query1, "CUST_DISC", kCaptionLeft, 30, 44, figure, {}, vcl::taRightJustify);
  TaxCaption = AddCaption(band, "TaxCaption", "ภาษี", "Tax", kCaptionLeft, 82, 80, totalsCaption);
  // TaxCaption is both a group element and a member of its own: the group switches its visibility,
  // and ApplyKindAndPaper blanks its text when no tax is to be named.
  totalsCaptions_.push_back(TaxCaption);
  TaxRate = AddField(band, "TaxRate", Query1, "TAX_RATE", kCaptionLeft + 90, 86, 38, figure, {}, vcl::taRightJustify);
  PercentSign = AddLabel(band, "PercentSign", "%", kCaptionLeft + 132, 86, 20, figure);
  Total = AddLabel(band, "Total", "", kFigureLeft, 8, kFigureWidth, figure, vcl::taRightJustify);
  Discount = AddLabel(band, "Discount", "", kFigureLeft, 34, kFigureWidth, figure, vcl::taRightJustify);
  AfterDiscount = AddLabel(band, "AfterDiscount", "", kFigureLeft, 60, kFigureWidth, figure, vcl::taRightJustify);
  Vat = AddLabel(band, "Vat", "", kFigureLeft, 86, kFigureWidth, figure, vcl::taRightJustify);

  frames_.push_back(AddShape(band, "WordsBox", report::qrsRectangle, 0, 114, kBandWidth, 36));
  vcl::TFont words = Eucrosia(12);
  words.italic = true;
  // The words end at 6 + 455 = 461, before the grand total caption at 470; a long amount is
  // narrowed to stay within that width.
  AmountInWords = AddLabel(band, "AmountInWords", "", 6, 120, 455, words);
  AmountInWords->SetTextFit(report::tfNarrow);
  GrandTotal = AddLabel(band, "GrandTotal", "", kFigureLeft, 120, kFigureWidth, figure, vcl::taRightJustify);

  // Makes one signature place: a dotted rule at 250 with its caption 6 px below. The rule goes out
  // through the reference parameter into its member and also into signatureRules_, while the
  // caption is the return value and joins no group. A switch that must hide the whole place
  // therefore has to name the caption too.
  const auto signature = [&](std::string_view name, std::string thai, std::string english, double left,
                             report::TQRShape*& line) {
    line = AddShape(band, std::string(name) + "Line", report::qrsHorLine, left, 250, 160, 1);
    line->SetPenStyle(report::psDot);
    signatureRules_.push_back(line);
    return AddCaption(band, name, std::move(thai), std::move(english), left, 256, 160, Eucrosia(12, true),
                      vcl::taCenter);
  };
  ReceiverSignature = signature("ReceiverSignature", "ผู้รับของ", "Receiver", 20, ReceiverSignatureLine);
  DelivererSignature = signature("DelivererSignature", "ผู้ส่งของ", "Delivered By", 210, DelivererSignatureLine);
  CollectorSignature = signature("CollectorSignature", "ผู้รับเงิน", "Collector", 405, CollectorSignatureLine);
  ManagerSignature = signature("ManagerSignature", "ผู้จัดการ", "Manager", 599, ManagerSignatureLine);
}

// --- the preparation ---

void TSalesLayout::PrepareReport() {
  // PrintDocKind and PrintPaper are globals that the print dispatcher sets just before it previews
  // or prints, and the steps below branch on Kind() and Paper().
  StartPreparation(PrintDocKind, PrintPaper);
  // ApplyKindAndPaper blanks this sign for kind 1, so its text is put back before each
  // preparation; otherwise a kind 2 document prepared later with the same layout would lack it.
  PercentSign->SetCaption("%");
  OpenDocument(PrintDocNo);
  // LINE4 "0" asks for no logo. The name's left edge follows the result of LoadLogo, not the
  // setting.
  OfficeName->SetLeft(LoadLogo(Office("LINE4") != "0") ? kOfficeNameWithLogo : kOfficeNameWithoutLogo);
  SetMargins(kTopAndBottomMarginMm);
  // FillTotals prints from Totals(), so the totals have to be read before it runs.
  ReadDocumentTotals();
  DocumentNumber->SetCaption(PrintedNumber(PrintDocNo));
  // These three steps must stay in this order. With line1 "1" and paper 0, ApplyPrintStyle shows
  // the frames and captions and ApplyDocumentSet hides them again; swapped, they would print on a
  // document set.
  ApplyKindAndPaper();
  ApplyPrintStyle();
  ApplyDocumentSet();
  FillOfficeBlock();
  FillCustomer();
  FillTotals();
  ApplyDates();
}

// Picks the titles and the paper's parts. Kinds other than 1 and 2 leave at once with titles,
// signatures and payment box untouched.
void TSalesLayout::ApplyKindAndPaper() {
  if (Kind() != 1 && Kind() != 2) return;
  if (Kind() == 1 && Paper() == 0) return;  // the design texts stay
  // Matters for kind 2 in Thai alone: without it the title carries the added word for an
  // abbreviated tax invoice. The English titles are the same either way.
  const bool fullTitle = style_.fullTaxTitles || FullTaxTitle();
  std::string thai;
  std::string english;
  if (Kind() == 1 && Paper() == 1) {
    thai = "ใบส่งของ";
    english = "DELIVERY ORDER";
  } else if (Kind() == 1 && Paper() == 2) {
    thai = "ใบเสร็จรับเงิน";
    english = "RECEIPT";
  } else if (Kind() == 2 && Paper() == 1) {
    thai = fullTitle ? "ใบส่งสินค้า/ใบกำกับภาษี" : "ใบส่งสินค้า/ใบกำกับภาษีอย่างย่อ";
    english = "TAX INVOICE";
  } else if (Kind() == 2 && Paper() == 2) {
    thai = fullTitle ? "ใบเสร็จรับเงิน/ใบกำกับภาษี" : "ใบเสร็จรับเงิน/ใบกำกับภาษีอย่างย่อ";
    english = "RECEIPT/TAX INVOICE";
  } else if (Kind() != 2 || Paper() != 0) {
    // Reached for a paper outside 0 to 2. Kind 2 with paper 0 passes this chain with both texts
    // still empty, which clears the title and subtitle below.
    return;
  }
  // English printing puts the English text in the title and empties the subtitle; Thai printing
  // uses both. Kind 1 with paper 2 gives "RECEIPT" alone, or the Thai title with "RECEIPT" under
  // it.
  Title->SetCaption(English() ? english : thai);
  SubTitle->SetCaption(English() ? std::string() : english);

  const bool documentSet = Paper() == 0;
  const bool receipt = Paper() == 2;
  Statement->SetVisible(!documentSet);
  // Delivery and receipt papers carry receiver, deliverer and manager; the collector is added for
  // receipts, where money is taken. Caption and rule are always switched as a pair.
  Show({ReceiverSignature, ReceiverSignatureLine, DelivererSignature, DelivererSignatureLine, ManagerSignature,
        ManagerSignatureLine},
       !documentSet);
  Show({CollectorSignature, CollectorSignatureLine}, receipt);
  Show(paymentBox_, receipt);
  // The note exists in Thai only. This has to follow the payment box line, which would show it
  // again.
  if (English()) ChequeNote->SetVisible(false);
  if (Kind() == 1) {
    // Hiding would not be enough for the caption: with line1 "1", ApplyPrintStyle shows
    // totalsCaptions_ again, and the blank text is what keeps the tax word off a kind 1 document.
    TaxCaption->SetCaption("");
    PercentSign->SetCaption("");
    Show({TaxRate, PercentSign}, false);
  } else {
    TaxRate->SetVisible(true);
    PercentSign->SetVisible(!documentSet);
  }
}

// line1 "0" removes the ruling and captions but leaves the values, the titles and the office
// block. "1" shows the groups, and any other value changes nothing.
void TSalesLayout::ApplyPrintStyle() {
  const std::string line1 = Office("LINE1");
  if (line1 == "0") {
    for (const auto* group : {&frames_, &numberAndDateCaptions_, &partyCaptions_, &columnHeadings_, &totalsCaptions_,
                              &signatureRules_}) {
      Show(*group, false);
    }
    PercentSign->SetVisible(false);
    Show(titles_, true);
    Show(officeBlock_, true);
  } else if (line1 == "1") {
    // The signature rules are left out on purpose of this list: their visibility depends on the
    // paper, and showing them all would bring the collector's rule back on a delivery order.
    for (const auto* group :
         {&frames_, &numberAndDateCaptions_, &titles_, &officeBlock_, &partyCaptions_, &columnHeadings_, &totalsCaptions_}) {
      Show(*group, true);
    }
  }
}

// For paper 0, strips the page to its values and the office block, whatever line1 asked for; the
// titles go too.
void TSalesLayout::ApplyDocumentSet() {
  if (Paper() != 0) return;
  for (const auto* group : {&frames_, &numberAndDateCaptions_, &titles_, &partyCaptions_, &columnHeadings_,
                            &totalsCaptions_, &signatureRules_}) {
    Show(*group, false);
  }
  Show(officeBlock_, true);
}

void TSalesLayout::FillOfficeBlock() {
  OfficeName->SetCaption(Office("OF_NAME"));
  OfficeAddress->SetCaption(OfficeAddressText());
  OfficeContact->SetCaption(OfficeContactText(" Tel. "));
  const std::string taxId = Office("OF_TAXID");
  // The caption is joined to the number only when there is one, so an office without a tax id
  // prints an empty line and no bare caption.
  OfficeTaxId->SetCaption(taxId.empty() ? std::string()
                                        : (English() ? "Tax Id.  " : "เลขประจำตัวผู้เสียภาษี  ") + taxId);
  Show(officeBlock_, true);
}

void TSalesLayout::FillCustomer() {
  CustomerAddress1->SetCaption(CustomerAddressLine1());
  CustomerAddress2->SetCaption(CustomerAddressLine2());
  // Null when the style leaves out the customer's tax id and attention name.
  if (AttentionName != nullptr) AttentionName->SetCaption(Customer("CUST_ATTN"));
}

// Formats the figures read by ReadDocumentTotals. A discount of zero or less prints as blank, and
// so does the tax when PrintsVat() is false, while the other totals print even at zero.
void TSalesLayout::FillTotals() {
  const auto amount = [](double value) { return text::FormatFloat(kAmountMask, value); };
  Total->SetCaption(amount(Totals().total));
  Discount->SetCaption(Totals().discount > 0 ? amount(Totals().discount) : std::string());
  AfterDiscount->SetCaption(amount(Totals().afterDiscount));
  Vat->SetCaption(PrintsVat() ? amount(Totals().vat) : std::string());
  GrandTotal->SetCaption(amount(Totals().grandTotal));
  AmountInWords->SetCaption(AmountInWordsText());
}

void TSalesLayout::ApplyDates() {
  // The sense is the reverse of the setting's name: "0" hides the dates and any other value, an
  // empty one included, shows them. Only the two values are switched; their captions stay with
  // their groups.
  const bool shown = Office("HIDE_DATE") != "0";
  Show({DocumentDate, DueDate}, shown);
}

// Sets height and visibility in both directions because one band serves all lines: after a 64 px
// line with attributes, the next without them must shrink back to 20 px. ATTRIB2 decides for both
// attribute rows.
void TSalesLayout::PrepareLine() {
  const bool attributes = !LineText("ATTRIB2").empty();
  QRBand2->SetHeight(attributes ? style_.threeRowDetail : style_.oneRowDetail);
  Show({LineAttrib, LineAttrib2}, attributes);
}

}  // namespace trade_print
