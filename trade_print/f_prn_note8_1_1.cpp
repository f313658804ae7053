/*
 * Builds and fills a credit note. The constructor creates the three bands, sorting many elements
 * into groups as it goes. PrepareReport then opens the document, computes the figures, applies the
 * paper style through those groups and writes the captions, while PrepareLine handles the one
 * label that changes with each line. The credit figures come from the stored header, but the value
 * of the credited invoices is looked up through a separate query.
 */
#include "trade_print/f_prn_note8_1_1.h"

#include "common/amount_words.h"
#include "common/globals.h"
#include "platform/data/field.h"
#include "platform/text/format_mask.h"
#include "platform/text/utf8.h"
#include "trade_print/layout_constants.h"

namespace trade_print {

TfprnNOTE8_1_1::TfprnNOTE8_1_1(vcl::TComponent* owner) : TSalesReport(owner) {
  // The credited invoices are read through a query of their own, so that ComputeFigures can look
  // them up without reusing Query2, which holds the note's lines.
  QueryRef = Own<ado::TADOQuery>();
  QueryRef->SetConnection(Database1);
  Page().SetPaperSize(report::Letter);
  Page().SetRightMargin(kRightMarginMm);
  // The heading box starts at 260 and is 44 high, so it ends exactly at this band height and the
  // first line follows directly below it. Change the three numbers together.
  PageHeader->SetHeight(304);
  QRBand2->SetHeight(24);
  PageFooter->SetHeight(297);
  BuildPageHeader();
  BuildDetail();
  BuildPageFooter();
}

// Positions are fixed coordinates within the band. Labels created with an empty caption get their
// text in PrepareReport, while the fields read their value from the query they are bound to.
void TfprnNOTE8_1_1::BuildPageHeader() {
  report::TQRBand* band = PageHeader;
  const vcl::TFont caption = Eucrosia(14, true);
  const vcl::TFont value = Eucrosia(12);
  AddLogo(band, 13, 17, 60);
  Title = AddCaption(band, "Title", "ใบลดหนี้ / ใบกำกับภาษี", "Credit Note / Tax Invoice", 200, 4, 360,
                     Eucrosia(18, true), vcl::taCenter);
  OfficeName = AddLabel(band, "OfficeName", "", kOfficeNameWithLogo, 58, 669, Eucrosia(18));
  OfficeAddress = AddLabel(band, "OfficeAddress", "", kOfficeNameWithLogo, 88, 669, value);
  OfficeContact = AddLabel(band, "OfficeContact", "", kOfficeNameWithLogo, 108, 669, value);
  OfficeTaxId = AddLabel(band, "OfficeTaxId", "", kOfficeNameWithLogo, 128, 669, value);
  // Kept apart from the other groups because ApplyPrintStyle shows these on both kinds of paper.
  titleAndOffice_ = {Title, OfficeName, OfficeAddress, OfficeContact, OfficeTaxId};

  frames_.push_back(AddShape(band, "PartyBox", report::qrsRectangle, 0, 152, kBandWidth, 104));
  frames_.push_back(AddShape(band, "PartyDivider", report::qrsVertLine, 506, 152, 1, 104));
  // Gives the top of a text row inside the party box: row(3) is 154 + 3 * 20 = 214. The last one
  // used, row(4) at 234, still lies within the box, which ends at 152 + 104 = 256.
  const auto row = [](int index) { return 154.0 + index * 20; };
  partyCaptions_ = {
      AddCaption(band, "CustomerCodeCaption", "รหัสลูกค้า", "Cust No.", 6, row(0), 130, caption),
      AddCaption(band, "CustomerTaxIdCaption", "เลขประจำตัวผู้เสียภาษี", "Tax ID", 6, row(1), 130, caption),
      AddCaption(band, "CustomerNameCaption", "ชื่อลูกค้า", "Name", 6, row(2), 130, caption),
      AddCaption(band, "AddressCaption", "ที่อยู่", "Address", 6, row(3), 130, caption),
      AddCaption(band, "StaffCaption", "พนักงาน", "Sales", 512, row(2), 110, caption),
  };
  numberAndDateCaptions_ = {
      AddCaption(band, "DateCaption", "วันที่", "Date", 512, row(0), 110, caption),
      AddCaption(band, "NumberCaption", "เลขที่", "No", 512, row(1), 110, caption),
  };
  AddField(band, "CustomerCode", Query1, "CUST_NO", 140, row(0), 120, value);
  AttentionName = AddLabel(band, "AttentionName", "", 265, row(0), 236, Eucrosia(12, true));
  AddField(band, "CustomerTaxId", Query3, "CUST_CARD", 140, row(1), 200, value);
  AddField(band, "CustomerName", Query1, "CUST_NAME", 140, row(2), 362, value);
  CustomerAddress1 = AddLabel(band, "CustomerAddress1", "", 140, row(3), 362, value);
  // The second address line takes row(4), which has no caption on the left because it continues
  // the address above.
  CustomerAddress2 = AddLabel(band, "CustomerAddress2", "", 140, row(4), 362, value);
  AddField(band, "DocumentDate", Query1, "INV_DATE", 626, row(0), 135, value);
  DocumentNumber = AddLabel(band, "DocumentNumber", "", 626, row(1), 135, value);
  AddField(band, "SaleNo", Query1, "SALE_NO", 626, row(2), 135, value);

  frames_.push_back(AddShape(band, "HeadingBox", report::qrsRectangle, 0, 260, kBandWidth, 44));
  struct Heading {
    const char* name;
    const char* thai;
    const char* english;
    double left;
    double width;
  };
  // Left edges and widths must match the columns of BuildDetail. Neighbours are 2 apart: the name
  // column runs from 264 to 434 and the quantity starts at 436.
  for (const Heading& h : {Heading{"ReferenceHeading", "อ้างถึงใบสำคัญ", "Reference", 2, 100},
                           Heading{"CodeHeading", "รหัสสินค้า", "Product No.", 172, 90},
                           Heading{"NameHeading", "รายการ", "Product Name", 264, 170},
                           Heading{"QtyHeading", "จำนวน", "Qty", 436, 50},
                           Heading{"UnitHeading", "หน่วย", "Unit", 488, 46},
                           Heading{"PriceHeading", "ราคา/หน่วย", "Unit Price", 536, 72},
                           Heading{"DiscountHeading", "ลด%", "Disc %", 610, 36},
                           Heading{"AmountHeading", "จำนวนเงิน", "Amount", 648, 116}}) {
    auto* label = AddCaption(band, h.name, h.thai, h.english, h.left, 271, h.width, caption, vcl::taCenter);
    label->SetTextFit(report::tfNarrow);
    // Collected so that ApplyPrintStyle can hide the headings where the form already carries them.
    columnHeadings_.push_back(label);
  }
  // The date heading of the credited invoice stays on the pre-printed form.
  AddCaption(band, "ReferenceDateHeading", "วันที่", "Date", 104, 271, 66, caption, vcl::taCenter);
}

// Repeats the column positions of the heading table in BuildPageHeader. All but the first column
// are bound to fields of Query2; the reference is a plain label because PrepareLine has to convert
// the stored number into its printed form.
void TfprnNOTE8_1_1::BuildDetail() {
  report::TQRBand* band = QRBand2;
  const vcl::TFont value = Eucrosia(12);
  LineReference = AddLabel(band, "LineReference", "", 2, 0, 100, value, vcl::taCenter);
  AddField(band, "LineDate", Query2, "INV_DATE", 104, 0, 66, value, {}, vcl::taCenter);
  AddField(band, "LineCode", Query2, "PRO_NO", 172, 0, 90, value);
  AddField(band, "LineName", Query2, "PRO_NAME", 264, 0, 170, value);
  AddField(band, "LineQty", Query2, "PRO_QTY", 436, 0, 50, value, {}, vcl::taCenter);
  AddField(band, "LineUnit", Query2, "PRO_UNIT", 488, 0, 46, value, {}, vcl::taCenter);
  AddField(band, "LinePrice", Query2, "UNIT_PRICE", 536, 0, 72, value, kPriceMask, vcl::taRightJustify);
  AddField(band, "LineDiscount", Query2, "DISCOUNT", 610, 0, 36, value, {}, vcl::taCenter);
  AddField(band, "LineAmount", Query2, "PRICE", 648, 0, 116, value, kLineAmountMask, vcl::taRightJustify);
}

// The reason for the credit stands on the left and the totals on the right, their captions
// starting at 420 or 470 and their figures at 662. The figure labels stay empty until
// PrepareReport fills them.
void TfprnNOTE8_1_1::BuildPageFooter() {
  report::TQRBand* band = PageFooter;
  const vcl::TFont totalsCaption = Eucrosia(16, true);
  const vcl::TFont figure = Cordia(12);
  frames_.push_back(AddShape(band, "FooterRule", report::qrsHorLine, 0, 0, kBandWidth, 1));
  ReasonCaption = AddCaption(band, "ReasonCaption", "** เหตุผลในการลดหนี้", "** Reference", 6, 4, 400,
                             Eucrosia(12, true));
  auto* reason = AddField(band, "Reason", Query1, "REF_ORDER", 6, 26, 400, Eucrosia(12));
  reason->SetWordWrap(true);

  constexpr double kCaptionLeft = 420;
  constexpr double kFigureLeft = 662;
  // The tax row is shared by several elements: customer discount from 420 to 466, this caption
  // from 470 to 530, the rate from 550 to 588, the percent sign from 592 and the VAT figure from
  // 662. Widening one means moving its neighbours.
  auto* taxCaption = AddCaption(band, "TaxCaption", "ภาษี", "Tax", kCaptionLeft + 50, 82, 60, totalsCaption);
  totalsCaptions_ = {
      AddCaption(band, "OldValueCaption", "มูลค่าสินค้าตามใบกำกับภาษีเดิม", "Old Value", kCaptionLeft, 4, 236,
                 totalsCaption),
      AddCaption(band, "TrueValueCaption", "มูลค่าที่ถูกต้อง", "True Value", kCaptionLeft, 30, 236, totalsCaption),
      AddCaption(band, "CreditValueCaption", "มูลค่าใบลดหนี้", "Value credit", kCaptionLeft, 56, 236,
                 totalsCaption),
      taxCaption,
      AddCaption(band, "GrandTotalCaption", "รวมเงินทั้งสิ้น", "Grand Total", kCaptionLeft + 50, 116, 180,
                 totalsCaption),
  };
  for (report::TQRPrintable* element : totalsCaptions_) {
    // The cast is valid because the group holds only labels made by AddCaption. Adding a shape or
    // another kind of element to totalsCaptions_ would break it.
    static_cast<report::TQRLabel*>(element)->SetTextFit(report::tfNarrow);
  }
  AddField(band, "CustomerDiscount", Query1, "CUST_DISC", kCaptionLeft, 86, 46, figure, {}, vcl::taRightJustify);
  // The tax rate stands a space before its sign.
  AddField(band, "TaxRate", Query1, "TAX_RATE", kCaptionLeft + 130, 86, 38, figure, {}, vcl::taRightJustify);
  // Kept as a member of its own, outside totalsCaptions_, so ApplyPrintStyle hides it by a
  // separate step on a pre-printed form.
  PercentSign = AddLabel(band, "PercentSign", "%", kCaptionLeft + 172, 86, 16, figure);
  OldValue = AddLabel(band, "OldValue", "", kFigureLeft, 8, 100, figure, vcl::taRightJustify);
  TrueValue = AddLabel(band, "TrueValue", "", kFigureLeft, 34, 100, figure, vcl::taRightJustify);
  CreditValue = AddLabel(band, "CreditValue", "", kFigureLeft, 60, 100, figure, vcl::taRightJustify);
  Vat = AddLabel(band, "Vat", "", kFigureLeft, 86, 100, figure, vcl::taRightJustify);

  // The box runs from 114 to 150 over the full width, so it encloses both the amount in words and
  // the grand total, which start at 120.
  frames_.push_back(AddShape(band, "WordsBox", report::qrsRectangle, 0, 114, kBandWidth, 36));
  vcl::TFont words = Eucrosia(12);
  words.italic = true;
  AmountInWords = AddLabel(band, "AmountInWords", "", 6, 120, 455, words);
  AmountInWords->SetTextFit(report::tfNarrow);
  GrandTotal = AddLabel(band, "GrandTotal", "", kFigureLeft, 120, 100, figure, vcl::taRightJustify);

  // The money receiver's place of the design is not used on a credit note.
  struct Signature {
    const char* name;
    const char* thai;
    const char* english;
    double left;
  };
  for (const Signature& s : {Signature{"ReceiverSignature", "ผู้รับของ", "Receiver", 20},
                             Signature{"ReturnerSignature", "ผู้คืนของ", "Delivered", 210},
                             Signature{"ManagerSignature", "ผู้จัดการ", "Manager", 599}}) {
    // Each dotted line is named after its signature with "Line" added, which keeps its name
    // distinct from that of the caption below it.
    auto* line = AddShape(band, std::string(s.name) + "Line", report::qrsHorLine, s.left, 250, 160, 1);
    line->SetPenStyle(report::psDot);
    signatureRules_.push_back(line);
    AddCaption(band, s.name, s.thai, s.english, s.left, 256, 160, Eucrosia(12, true), vcl::taCenter);
  }
}

// The order matters. The document is opened before anything reads its office, customer, header or
// lines, and ComputeFigures runs before the amounts and the words are written from figures_.
void TfprnNOTE8_1_1::PrepareReport() {
  StartPreparation(CreditNotePrintKind, CreditNotePrintPaper);
  PercentSign->SetCaption("%");
  OpenDocument(CreditNotePrintNo, "inv_ref");
  // The office name starts at one of two left edges, chosen by what LoadLogo returns. A LINE4 of
  // "0" in the office row asks for no logo.
  OfficeName->SetLeft(LoadLogo(Office("LINE4") != "0") ? kOfficeNameWithLogo : kOfficeNameWithoutLogo);
  SetMargins(kTopAndBottomMarginMm);
  ComputeFigures();
  DocumentNumber->SetCaption(PrintedNumber(CreditNotePrintNo));
  ApplyPrintStyle();

  OfficeName->SetCaption(Office("OF_NAME"));
  OfficeAddress->SetCaption(OfficeAddressText());
  OfficeContact->SetCaption(OfficeContactText(" Tel. "));
  const std::string taxId = Office("OF_TAXID");
  // An empty tax id blanks the whole label, prefix included.
  OfficeTaxId->SetCaption(taxId.empty() ? std::string() : (English() ? "Tax ID " : "เลขประจำตัวผู้เสียภาษี  ") + taxId);
  AttentionName->SetCaption(Customer("CUST_ATTN"));
  CustomerAddress1->SetCaption(CustomerAddressLine1());
  CustomerAddress2->SetCaption(CustomerAddressLine2());

  // One mask serves all five figures, so they print in the same format.
  const auto amount = [](double value) { return text::FormatFloat(kAmountMask, value); };
  OldValue->SetCaption(amount(figures_.oldValue));
  TrueValue->SetCaption(amount(figures_.trueValue));
  CreditValue->SetCaption(amount(figures_.creditValue));
  Vat->SetCaption(amount(figures_.vat));
  GrandTotal->SetCaption(amount(figures_.grandTotal));
  // A credit is negative; its words are those of the amount credited.
  const std::string credited = text::FormatFloat("0.00", -std::stod(text::FormatFloat("#######0.00", figures_.grandTotal)));
  // A grand total of -107.00 reaches this line as "107.00". Both converters take that text, and
  // the result is set between angle brackets.
  AmountInWords->SetCaption("<" + (English() ? AmountToEnglishWords(credited) : AmountToThaiWords(credited)) + ">");
}

// Gathers the lines from Query2, values the documents they refer to, and combines that with the
// amounts stored in the header. It moves the cursor of Query2, so it has to run before the lines
// are printed.
void TfprnNOTE8_1_1::ComputeFigures() {
  std::vector<CreditNoteLine> lines;
  for (Query2->First(); !Query2->Eof(); Query2->Next()) {
    lines.push_back({LineText("INV_REF"), LineNumber("PRO_QTY"), LineNumber("UNIT_PRICE"), LineNumber("DISCOUNT"),
                     LineNumber("TAX_RATE")});
  }
  // The loop leaves Query2 past its last row; going back to the first lets later readers start
  // from the top.
  Query2->First();
  // Two lines that credit the same invoice of 500.00 give an old value of 500.00, not 1000.00. The
  // lambda does the lookup for one document number through QueryRef.
  const double oldValue = CreditedDocumentsValue(
      lines, [this](const std::string& number) { return CreditedDocumentValue(*QueryRef, number); });
  // What the note charged, as its header stores it.
  figures_ = StoredCreditNoteFigures(oldValue, HeaderNumber("TOTAL"), HeaderNumber("TAX"), HeaderNumber("SUM_TOTAL"),
                                     VatModeOf(Office("TYPE_VAT")));
}

// LINE1 of the office row names the paper: "1" is blank paper, where frames and captions must be
// printed, and "0" is a pre-printed form, where they are hidden.
void TfprnNOTE8_1_1::ApplyPrintStyle() {
  const std::string line1 = Office("LINE1");
  // With any other value, visibility is left exactly as it was.
  if (line1 != "0" && line1 != "1") return;
  const bool blankPaper = line1 == "1";
  for (const auto* group : {&frames_, &numberAndDateCaptions_, &partyCaptions_, &totalsCaptions_, &columnHeadings_}) {
    Show(*group, blankPaper);
  }
  ReasonCaption->SetVisible(blankPaper);
  Show(titleAndOffice_, true);
  // The percent sign and the signature lines are hidden on the pre-printed form only; the
  // blank-paper case leaves them untouched.
  if (!blankPaper) {
    PercentSign->SetVisible(false);
    Show(signatureRules_, false);
  }
}

// Works on the row where Query2 currently stands, so it has to run once for each printed line.
void TfprnNOTE8_1_1::PrepareLine() {
  const std::string reference = LineText("INV_REF");
  // Trimming serves only to detect a blank reference, which prints as nothing; otherwise
  // PrintedNumber receives the reference as stored.
  LineReference->SetCaption(text::Trim(reference).empty() ? std::string() : PrintedNumber(reference));
}

}  // namespace trade_print
