/*
 * Lays out a form that hosts a report for a quotation, a purchase order or an "Instock" document,
 * and fills it before each print. The constructor builds the three bands and gathers two lists on
 * the way, the elements for blank paper and the captions with an English text. Before printing,
 * QuickRep1BeforePrint opens the document and its office, reads the totals and then sets captions,
 * visibility and texts; later steps override earlier ones, so their order matters.
 * QRBand2BeforePrint then sizes the detail band for each line. Closing the preview closes the
 * form, which closes its queries and connection and is freed.
 */
#include "trade_print/trade_hosted_layout.h"

#include <algorithm>

#include "common/document_vat.h"
#include "common/globals.h"
#include "platform/data/field.h"
#include "platform/text/format_mask.h"
#include "platform/text/utf8.h"
#include "trade_print/amount_in_words_text.h"
#include "trade_print/layout_constants.h"

namespace trade_print {

namespace {

// PRN_TOP and the bottom margin together make this much.

vcl::TFont CaptionFont(int size = 14, bool bold = true) {
  return {"EucrosiaUPC", size, vcl::clBlack, bold, false, false};
}
vcl::TFont DataFont(int size = 12) { return {"CordiaUPC", size, vcl::clBlack, false, false, false}; }

// Gives empty text for a closed or empty dataset and for a missing column, so the fill steps can
// use the result without checks.
std::string HostedTextOf(const data::TDataSet& dataSet, const char* column) {
  if (!dataSet.Active() || dataSet.IsEmpty()) return {};
  const data::TField* field = dataSet.FindField(column);
  return field != nullptr ? field->AsString() : std::string();
}

// A null value, a missing column and a missing row give 0, which margins and totals then take as
// the figure.
double HostedNumberOf(const data::TDataSet& dataSet, const char* column) {
  if (!dataSet.Active() || dataSet.IsEmpty()) return 0;
  const data::TField* field = dataSet.FindField(column);
  return field != nullptr && !field->IsNull() ? field->AsFloat() : 0;
}

// Closes the query before its text changes and leaves it closed, so that the caller can set the
// parameters first. Add appends a line, so the old statement has to be cleared.
void SetStatement(ado::TADOQuery& query, const std::string& sql) {
  query.Close();
  query.SQL().Clear();
  query.SQL().Add(sql);
}

}  // namespace

// Only builds the design and connects the events; no document is read until the report prints.
TTradeHostedLayout::TTradeHostedLayout(vcl::TComponent* owner, const HostedLayoutStyle& style)
    : vcl::TForm(owner), style_(style) {
  SetBorderStyle(vcl::bsDialog);
  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  Query1 = Own<ado::TADOQuery>();
  Query2 = Own<ado::TADOQuery>();
  Query3 = Own<ado::TADOQuery>();
  queryOf = Own<ado::TADOQuery>();
  for (ado::TADOQuery* query : {Query1, Query2, Query3, queryOf}) query->SetConnection(Database1);

  QuickRep1 = Create<report::TQuickRep>("QuickRep1");
  // The lines drive the report, one detail band for each row of Query2.
  QuickRep1->SetDataSet(Query2);
  QuickRep1->SetUnits(report::MM);
  QuickRep1->Page().SetPaperSize(report::Letter);
  QuickRep1->Page().SetRightMargin(kRightMarginMm);
  QuickRep1->SetFirstPageHeader(true);
  QuickRep1->SetLastPageFooter(true);
  // Lets a document without lines print its header and footer.
  QuickRep1->SetPrintIfEmpty(true);
  PageHeader = QuickRep1->Create<report::TQRBand>("PageHeader");
  PageHeader->SetBandType(report::rbPageHeader);
  PageHeader->SetHeight(344);
  QRBand2 = QuickRep1->Create<report::TQRBand>("QRBand2");
  QRBand2->SetBandType(report::rbDetail);
  // This height stays for a style without attributeRows; with them QRBand2BeforePrint sets it
  // again for each line.
  QRBand2->SetHeight(style_.detailHeight);
  PageFooter = QuickRep1->Create<report::TQRBand>("PageFooter");
  PageFooter->SetBandType(report::rbPageFooter);
  PageFooter->SetHeight(309);
  for (report::TQRBand* band : {PageHeader, QRBand2, PageFooter}) report::PlaceIn(*band, *QuickRep1);
  // The page header has to be built before the footer: it assigns blankPaperOnly_ afresh, while
  // the footer appends to it, so the other order would lose the footer's elements.
  BuildPageHeader();
  BuildDetail();
  BuildPageFooter();

  // The first event runs once as a print starts and the second before each detail band, when
  // Query2 stands on the line to print.
  QuickRep1->BeforePrint = [this](bool&) { QuickRep1BeforePrint(); };
  QRBand2->BeforePrint = [this](bool&) { QRBand2BeforePrint(); };
  // A layout lives for one preview, whatever the preview-or-print setting.
  QuickRep1->AfterPreview = [this] { Close(); };
  OnCreate = [this] { Database1->SetConnectionString(BusinessConnectionString); };
  // Runs when the preview has closed the form. The queries are closed before the connection they
  // use.
  OnClose = [this](vcl::TCloseAction& action) {
    for (ado::TADOQuery* query : {Query1, Query2, Query3, queryOf}) query->Close();
    Database1->Close();
    // caFree makes the form free itself once it is closed, so a pointer to it must not be used
    // after that.
    action = vcl::caFree;
  };
}

TTradeHostedLayout::~TTradeHostedLayout() = default;

// Chooses between the bold heading font and the plain data font. The height is always 20, so a
// caller that sets a larger font also has to set the height, as QRLabel1 does with 26 for size 18.
report::TQRLabel* TTradeHostedLayout::Label(report::TQRBand* band, const char* name, std::string caption,
                                            double left, double top, double width, bool captionFont,
                                            vcl::TAlignment alignment) {
  auto* label = QuickRep1->Create<report::TQRLabel>(band, name);
  label->SetBounds(left, top, width, 20);
  label->SetCaption(std::move(caption));
  label->SetFont(captionFont ? CaptionFont() : DataFont());
  label->SetAlignment(alignment);
  return label;
}

// The field is bound by column name and takes its text from the dataset's current row at print
// time. An empty mask leaves the value unformatted.
report::TQRDBText* TTradeHostedLayout::Field(report::TQRBand* band, const char* name, data::TDataSet* dataSet,
                                             const char* field, double left, double top, double width,
                                             const char* mask, vcl::TAlignment alignment) {
  auto* text = QuickRep1->Create<report::TQRDBText>(band, name);
  text->SetBounds(left, top, width, 20);
  text->SetDataSet(dataSet);
  text->SetDataField(field);
  text->SetMask(mask);
  text->SetFont(DataFont());
  text->SetAlignment(alignment);
  return text;
}

report::TQRShape* TTradeHostedLayout::Shape(report::TQRBand* band, const char* name, report::TQRShapeType type,
                                            double left, double top, double width, double height) {
  auto* shape = QuickRep1->Create<report::TQRShape>(band, name);
  shape->SetBounds(left, top, width, height);
  shape->SetShape(type);
  return shape;
}

void TTradeHostedLayout::BuildPageHeader() {
  report::TQRBand* band = PageHeader;
  Logo = QuickRep1->Create<report::TQRImage>(band, "Logo");
  Logo->SetBounds(13, 17, 60, 60);
  Logo->SetStretch(true);
  // Labels created with an empty caption are only places here; the steps of QuickRep1BeforePrint
  // give them their text.
  QRLabel1 = Label(band, "QRLabel1", "", 223, 9, 313, true, vcl::taCenter);
  QRLabel1->SetFont(CaptionFont(18));
  QRLabel1->SetHeight(26);
  QRLabel27 = Label(band, "QRLabel27", "", 223, 34, 313, true, vcl::taCenter);
  QRLabel20 = Label(band, "QRLabel20", "", 84, 55, 669);
  QRLabel20->SetFont(CaptionFont(18, false));
  QRLabel20->SetHeight(28);
  QRLabel21 = Label(band, "QRLabel21", "", 10, 86, 753, false);
  QRLabel22 = Label(band, "QRLabel22", "", 10, 108, 753, false);
  QRLabel30 = Label(band, "QRLabel30", "", 10, 131, 753, false);

  // Only the wording depends on this: a quotation names a customer and the person quoting, the
  // other documents name a supplier and a sales person. The fields beside the captions read the
  // same columns in both cases.
  const bool quotation = style_.quotation;
  auto* partyFrame = Shape(band, "QRShape1", report::qrsRectangle, 0, 152, 765, 124);
  auto* partyRule = Shape(band, "QRShape3", report::qrsVertLine, 506, 152, 1, 124);
  auto* codeCaption = Label(band, "QRLabel6", quotation ? "รหัสลูกค้า" : "รหัสผู้ขาย", 8, 162, 75);
  auto* nameCaption = Label(band, "QRLabel4", quotation ? "ชื่อลูกค้า" : "ชื่อผู้ขาย", 8, 181, 75);
  auto* addressCaption = Label(band, "QRLabel5", "ที่อยู่", 8, 205, 60);
  QRLabel14 = Label(band, "QRLabel14", "อ้างถึง", 8, 248, 60);
  auto* dateCaption = Label(band, "QRLabel3", "วันที่", 515, 160, 100);
  auto* numberCaption = Label(band, "QRLabel2", "เลขที่", 515, 181, 100);
  auto* saleCaption = Label(band, "QRLabel17", quotation ? "ผู้เสนอราคา" : "พนักงานขาย", 515, 202, 100);
  auto* termCaption = Label(band, "QRLabel15", quotation ? "กำหนดยืนราคา" : "กำหนดชำระเงิน", 515, 224, 130);
  QRLabel16 = Label(band, "QRLabel16", "วันครบกำหนด", 515, 248, 120);
  Field(band, "CustNo", Query1, "CUST_NO", 87, 162, 105);
  // The party's name and address end before the party box's divider.
  Field(band, "CustName", Query1, "CUST_NAME", 87, 181, 415);
  // Left 71 plus width 431 ends at 502, just short of the divider at 506; CustName ends there too
  // with 87 plus 415. Widening one means moving the divider.
  QRLabel13 = Label(band, "QRLabel13", "", 71, 205, 431, false);
  QRLabel18 = Label(band, "QRLabel18", "", 71, 228, 431, false);
  Field(band, "RefOrder", Query1, "REF_ORDER", 72, 248, 267);
  InvDate = Field(band, "InvDate", Query1, "INV_DATE", 625, 160, 130, "", vcl::taCenter);
  QRLabel57 = Label(band, "QRLabel57", "", 623, 181, 136, false, vcl::taCenter);
  Field(band, "SaleNo", Query1, "SALE_NO", 624, 202, 137, "", vcl::taCenter);
  Field(band, "CustCre", Query1, "CUST_CRE", 659, 224, 66, "", vcl::taCenter);
  DueDate = Field(band, "DueDate", Query1, "DUE_DATE", 647, 248, 95, "", vcl::taCenter);
  if (quotation) {
    QRLabel16->SetVisible(false);
    DueDate->SetVisible(false);
  }

  auto* columnFrame = Shape(band, "QRShape4", report::qrsRectangle, 0, 294, 765, 47);
  struct Column {
    const char* name;
    const char* thai;
    const char* english;
    double left;
    double width;
  };
  // The lefts and widths repeat those of the fields in BuildDetail, for example 418 and 69 for the
  // quantity, so a column has to be moved in both places to keep the headings over their figures.
  const Column columns[] = {
      {"ColCode", "รหัสสินค้า", "Code", 11, 110},           {"ColName", "รายการ", "Description", 123, 293},
      {"ColQty", "จำนวน", "Qty", 418, 69},                  {"ColUnit", "หน่วย", "Unit", 492, 64},
      {"ColPrice", "ราคา/หน่วย", "Unit Price", 560, 74},    {"ColDiscount", "ลด%", "Disc %.", 638, 40},
      {"ColAmount", "จำนวนเงิน", "Amount", 682, 82},
  };
  // These frames and captions print only on blank paper, as preprinted paper already carries them.
  // The data fields stay out of the list because they print on both.
  blankPaperOnly_ = {partyFrame, partyRule, columnFrame, codeCaption, nameCaption, addressCaption, QRLabel14,
                     dateCaption, numberCaption, saleCaption, termCaption, QRLabel16};
  for (const Column& column : columns) {
    auto* caption = Label(band, column.name, column.thai, column.left, 308, column.width, true, vcl::taCenter);
    // Each heading goes into both lists, one for its language and one for the paper, since the two
    // are chosen independently.
    englishCaptions_.push_back({caption, column.english});
    blankPaperOnly_.push_back(caption);
  }
  // QRLabel14 is listed here, but ApplyKindCaptions runs later and has the last word on its text.
  englishCaptions_.insert(englishCaptions_.end(),
                          {{numberCaption, "No."},
                           {dateCaption, "Date"},
                           {codeCaption, quotation ? "Cust No" : "Supply No"},
                           {nameCaption, quotation ? "Cust Name" : "Supply Name"},
                           {addressCaption, "Address"},
                           {QRLabel14, "Ref."},
                           {saleCaption, "Sale"},
                           {termCaption, "Term"},
                           {QRLabel16, "Due Date"}});
}

// The fields stand at the lefts and widths of the headings in BuildPageHeader. Code, name, unit
// and discount print as stored, while quantity, price and amount go through a mask and align
// right.
void TTradeHostedLayout::BuildDetail() {
  report::TQRBand* band = QRBand2;
  Field(band, "ProNo", Query2, "PRO_NO", 11, 1, 110);
  Field(band, "ProName", Query2, "PRO_NAME", 123, 1, 293);
  Field(band, "ProQty", Query2, "PRO_QTY", 418, 1, 69, kLineAmountMask, vcl::taRightJustify);
  Field(band, "ProUnit", Query2, "PRO_UNIT", 492, 1, 64, "", vcl::taCenter);
  Field(band, "UnitPrice", Query2, "UNIT_PRICE", 560, 1, 74, kAmountMask, vcl::taRightJustify);
  Field(band, "LineDiscount", Query2, "DISCOUNT", 638, 1, 40, "", vcl::taCenter);
  Field(band, "Price", Query2, "PRICE", 682, 1, 82, kLineAmountMask, vcl::taRightJustify);
  // Places for the two attribute texts under the name. They end at 41 and 62, which fits the band
  // heights of 44 and 64 that QRBand2BeforePrint sets.
  QRLabel40 = Label(band, "QRLabel40", "", 133, 21, 283, false);
  QRLabel41 = Label(band, "QRLabel41", "", 133, 42, 283, false);
  // Hidden from the start, because a style without attributeRows never reaches the code that would
  // set them.
  QRLabel40->SetVisible(false);
  QRLabel41->SetVisible(false);
}

// The amounts are plain labels filled by FillTotals, not bound fields; only the tax rate comes
// straight from the header row.
void TTradeHostedLayout::BuildPageFooter() {
  report::TQRBand* band = PageFooter;
  auto* topRule = Shape(band, "QRShape6", report::qrsHorLine, 0, 2, 765, 1);
  auto* totalsBox = Shape(band, "QRShape7", report::qrsRectangle, 0, 150, 765, 34);
  // Holds the remark of the document kind, or the office's FOOT1 text on a quotation.
  QRLabel48 = Label(band, "QRLabel48", "", 14, 21, 487, false);
  auto* subtotalCaption = Label(band, "QRLabel28", "รวมเงิน ", 520, 26, 140);
  QRLabel56 = Label(band, "QRLabel56", "", 669, 26, 97, false, vcl::taRightJustify);
  auto* discountCaption = Label(band, "QRLabel31", "ส่วนลด", 520, 56, 100);
  QRLabel36 = Label(band, "QRLabel36", "%", 660, 56, 20);
  QRLabel55 = Label(band, "QRLabel55", "", 685, 56, 81, false, vcl::taRightJustify);
  auto* afterCaption = Label(band, "QRLabel38", "ราคาหลังหักส่วนลด", 520, 86, 140);
  QRLabel59 = Label(band, "QRLabel59", "", 669, 86, 97, false, vcl::taRightJustify);
  // The tax row has four parts: this caption, the rate, the percent sign and the amount. Each is
  // switched by its own rule in ApplyKindCaptions, ApplyPaperStyle and FillTotals.
  QRLabel29 = Label(band, "QRLabel29", "", 520, 113, 110);
  TaxRate = Field(band, "TaxRate", Query1, "TAX_RATE", 632, 113, 25, "", vcl::taCenter);
  QRLabel26 = Label(band, "QRLabel26", "%", 661, 113, 13);
  QRLabel54 = Label(band, "QRLabel54", "", 678, 116, 88, false, vcl::taRightJustify);
  auto* grandCaption = Label(band, "QRLabel19", "รวมเงินทั้งสิ้น", 560, 157, 100);
  QRLabel53 = Label(band, "QRLabel53", "", 669, 157, 93, false, vcl::taRightJustify);
  QRLabel23 = Label(band, "QRLabel23", "", 29, 156, 518, false);
  // A copy of the data font, so that only the amount in words turns italic.
  vcl::TFont words = DataFont();
  words.italic = true;
  QRLabel23->SetFont(words);
  for (const char* payment : {"QRLabel32", "QRLabel33", "QRLabel39", "QRLabel34", "QRLabel35"})
    Label(band, payment, "", 14, 60, 200)->SetVisible(false);
  // The signature captions stand over their lines.
  QRLabel25 = Label(band, "QRLabel25", "", 77, 203, 110);
  QRLabel44 = Label(band, "QRLabel44", "", 268, 203, 110);
  QRLabel24 = Label(band, "QRLabel24", "", 463, 204, 110);
  QRLabel58 = Label(band, "QRLabel58", "", 658, 204, 100);
  QRShape5 = Shape(band, "QRShape5", report::qrsHorLine, 20, 265, 160, 1);
  QRShape11 = Shape(band, "QRShape11", report::qrsHorLine, 210, 266, 159, 1);
  QRShape15 = Shape(band, "QRShape15", report::qrsHorLine, 405, 266, 159, 1);
  QRShape2 = Shape(band, "QRShape2", report::qrsHorLine, 599, 266, 159, 1);
  // Appends to the list begun in BuildPageHeader. The amounts are left out, so they print on
  // preprinted paper as well.
  blankPaperOnly_.insert(blankPaperOnly_.end(), {topRule, totalsBox, subtotalCaption, discountCaption, afterCaption,
                                                 QRLabel29, grandCaption});
  englishCaptions_.insert(englishCaptions_.end(), {{subtotalCaption, "Total"},
                                                   {discountCaption, "Disc."},
                                                   {afterCaption, "After discount"},
                                                   {grandCaption, "Grand Total"}});
}

// ---- each print ----

void TTradeHostedLayout::QuickRep1BeforePrint() {
  // Copied first, because the totals, the captions and the VAT amount all depend on the kind.
  kind_ = PrintDocKind;
  paper_ = PrintPaper;
  // Has to run before ApplyKindCaptions, which sets QRLabel14 again according to the VAT of the
  // kind.
  if (Language == "1") ApplyEnglishCaptions();
  // The connection string can be changed only while the connection is closed; closing it also ends
  // what an earlier print had open.
  Database1->Close();
  Database1->SetConnectionString(BusinessConnectionString);
  OpenDocument();

  // The margins of the office row; the bottom one keeps the page length and
  // never goes below 0.
  const double top = std::max(0.0, HostedNumberOf(*queryOf, "PRN_TOP"));
  // Needs the office row that OpenDocument has just opened. A missing PRN_TOP reads as 0 and a
  // negative one is raised to 0.
  QuickRep1->Page().SetTopMargin(top);
  QuickRep1->Page().SetLeftMargin(std::max(0.0, HostedNumberOf(*queryOf, "PRN_LEFT")));
  QuickRep1->Page().SetBottomMargin(std::max(0.0, kTopAndBottomMarginMm - top));

  ReadTotals();
  const std::string number = PrintDocNo;
  const auto part = [&number](std::size_t from, std::size_t count) {
    // substr throws when the start lies past the end, so a short number gives an empty part
    // instead.
    return from < number.size() ? number.substr(from, count) : std::string();
  };
  // "AB011000123" prints as "AB01-1-000123": four characters, one, then up to six. Anything after
  // the eleventh is dropped, and both hyphens print even for a short number.
  QRLabel57->SetCaption(part(0, 4) + "-" + part(4, 1) + "-" + part(5, 6));
  // The kind comes before the paper, because ApplyPaperStyle may hide the percent sign that
  // ApplyKindCaptions has shown for a VAT kind.
  ApplyKindCaptions();
  ApplyPaperStyle();
  // Only the first and the fourth signature places print.
  QRLabel36->SetCaption("");
  QRLabel44->SetCaption("");
  QRLabel24->SetCaption("");
  // Hidden after ApplyPaperStyle, which hides signature lines on preprinted paper but never shows
  // them, so these two stay hidden on both papers.
  QRShape11->SetVisible(false);
  QRShape15->SetVisible(false);
  FillOfficeBlock();
  FillPartyAddress();

  // The logo is read only when it prints; without the file the office name
  // takes the logo's place.
  const bool logo = Office("LINE4") != "0" && Logo->LoadFromFile(AppPath + kLogoFile);
  // A LINE4 other than "0", a missing one included, asks for the logo; the file then decides.
  Logo->SetVisible(logo);
  // The logo covers 13 to 73, so the name starts at 84 beside it, or at 10 when there is none.
  QRLabel20->SetLeft(logo ? 84 : 10);

  FillTotals();
  // Comes after ApplyKindCaptions, which writes its own remark into this label and would wipe the
  // office text.
  if (style_.quotation) QRLabel48->SetCaption(Office("FOOT1"));
  // Only "0" hides the dates; a different value or a missing column shows them.
  const bool dates = Office("HIDE_DATE") != "0";
  InvDate->SetVisible(dates);
  // A quotation's due date was hidden when the form was built, and this test keeps it so.
  if (!style_.quotation) DueDate->SetVisible(dates);
}

// The header is opened before the party and the office, whose keys CUST_NO and OF_NO come from its
// row. The table names come from the style and are joined into the text, since a parameter cannot
// stand for a table; the document number is passed as a parameter.
void TTradeHostedLayout::OpenDocument() {
  SetStatement(*Query1, std::string("select * from ") + style_.headerTable + " where Inv_No = :mInv_No ");
  Query1->ParamByName("mInv_No").SetAsString(PrintDocNo);
  Query1->Open();
  // Ordering by auto fixes the sequence of the printed lines; without it the database may return
  // them in any order.
  SetStatement(*Query2, std::string("select * from ") + style_.lineTable + " where Inv_No =:mInv_No order by auto ");
  Query2->ParamByName("mInv_No").SetAsString(PrintDocNo);
  Query2->Open();
  SetStatement(*Query3, std::string("select * from ") + style_.partyTable + " where Cust_No =:mCust_No ");
  // Without a header row this passes an empty number, and the address and contact labels stay
  // empty if no party matches it.
  Query3->ParamByName("mCust_No").SetAsString(HostedTextOf(*Query1, "CUST_NO"));
  Query3->Open();
  OpenOffice(HostedTextOf(*Query1, "OF_NO"));
}

void TTradeHostedLayout::OpenOffice(const std::string& officeNo) {
  // The document prints under its own office; a document whose office has no
  // row prints under the first office row.
  SetStatement(*queryOf, "select * from keldasys where of_no = :pof_no ");
  queryOf->ParamByName("pof_no").SetAsString(officeNo);
  queryOf->Open();
  // An office row was found, so the fallback must not replace it.
  if (!queryOf->IsEmpty()) return;
  SetStatement(*queryOf, "select * from keldasys ");
  queryOf->Open();
}

std::string TTradeHostedLayout::Office(const char* column) const { return HostedTextOf(*queryOf, column); }
std::string TTradeHostedLayout::Party(const char* column) const { return HostedTextOf(*Query3, column); }

// Takes the figures stored in the header and does not add up the lines, so Query1 must be open and
// kind_ set.
void TTradeHostedLayout::ReadTotals() {
  const bool withVat = DocumentKindCarriesVat(kind_);
  totals_ = StoredTradeDocumentTotals(HostedNumberOf(*Query1, "TOTAL"), HostedNumberOf(*Query1, "DISCOUNT"),
                                      HostedNumberOf(*Query1, "TAX"), HostedNumberOf(*Query1, "SUM_TOTAL"), withVat);
}

// Only overwrites the listed labels; titles, signatures and tax captions are worded in
// ApplyKindCaptions.
void TTradeHostedLayout::ApplyEnglishCaptions() {
  for (const auto& [label, caption] : englishCaptions_) label->SetCaption(caption);
}

void TTradeHostedLayout::ApplyKindCaptions() {
  const std::string& language = Language;
  // With another language value the step changes nothing, so title, signature and tax caption keep
  // what they had.
  if (language != "0" && language != "1") return;
  const bool english = language == "1";
  const bool withVat = DocumentKindCarriesVat(kind_);
  QRLabel27->SetCaption("");
  // Emptied here and written again by FillTotals later in the same run.
  QRLabel54->SetCaption("");
  QRLabel25->SetVisible(true);
  QRLabel58->SetVisible(true);
  QRLabel58->SetCaption(english ? "Manager" : "ผู้จัดการ");
  // The rate and its percent sign belong to the tax row, so they go together with the VAT of the
  // kind.
  TaxRate->SetVisible(withVat);
  QRLabel26->SetVisible(withVat);

  // Each text starts empty, or as "Ref.", and the branches below fill in only what their case
  // needs; what they leave alone prints that way.
  std::string title, taxCaption, reference = "Ref.", remark, signature;
  if (style_.quotation) {
    title = english ? "Quotation" : "ใบเสนอราคา";
    if (kind_ == 7) taxCaption = english ? "Tax" : "";
    // For kind 8 the caption depends on the HaveVat setting as well as on the kind.
    if (kind_ == 8 && HaveVat == "1") taxCaption = english ? "Vat" : "ภาษี";
    // Has to follow the SetVisible above, which would otherwise decide the percent sign by the
    // kind alone.
    if (kind_ == 8 && HaveVat != "1") QRLabel26->SetVisible(false);
    signature = english ? "Quotation by" : "ผู้เสนอราคา";
  } else {
    const bool order = style_.purchaseOrder;
    title = order ? (english ? "Purchase Order" : "ใบสั่งซื้อ") : (english ? "Instock" : "ใบนำเข้า");
    // With VAT the row gets a caption and the Thai form its Thai reference text. Without VAT the
    // caption stays empty, the reference stays "Ref." and the remark becomes "*** ".
    if (withVat) {
      taxCaption = english ? "VAT" : "ภาษี [VAT]";
      if (!english) reference = "อ้างถึง";
    } else {
      remark = "*** ";
    }
    if (order)
      signature = english ? "Order by" : "ผู้สั่งซื้อ";
    else
      signature = english ? (withVat ? "Order by" : "Instock by") : "ผู้นำเข้า";
  }
  // For an English document that is neither quotation nor purchase order, and has no VAT, this
  // gives title "Instock", no tax caption, remark "*** " and signature "Instock by"; with VAT the
  // signature is "Order by".
  QRLabel1->SetCaption(title);
  QRLabel29->SetCaption(taxCaption);
  QRLabel14->SetCaption(reference);
  QRLabel48->SetCaption(remark);
  QRLabel25->SetCaption(signature);
}

// LINE1 of the office chooses the paper: "1" is blank paper, on which the form draws its own
// frames and captions, and "0" is preprinted paper. With another value the visibility stays as it
// was.
void TTradeHostedLayout::ApplyPaperStyle() {
  const std::string paper = Office("LINE1");
  if (paper != "0" && paper != "1") return;
  const bool blank = paper == "1";
  // Sets the elements both ways, so a print on blank paper brings back what a preprinted one hid.
  for (report::TQRPrintable* element : blankPaperOnly_) element->SetVisible(blank);
  QRLabel18->SetVisible(true);
  if (!blank) {
    // The percent sign is not in blankPaperOnly_ because on blank paper the kind decides it; here
    // it is only taken away.
    QRLabel26->SetVisible(false);
    QRLabel36->SetVisible(false);
    for (report::TQRShape* line : {QRShape5, QRShape11, QRShape15, QRShape2}) line->SetVisible(false);
  }
}

void TTradeHostedLayout::FillOfficeBlock() {
  QRLabel20->SetCaption(Office("OF_NAME"));
  std::string address;
  // Every part adds its blank, even an empty one, so a missing OF_ADD2 leaves two blanks in a row.
  for (const char* column : {"OF_ADD1", "OF_ADD2", "OF_ADD4", "OF_ZIP"}) address += text::Trim(Office(column)) + " ";
  QRLabel21->SetCaption(address);
  std::string contact;
  const std::pair<const char*, const char*> parts[] = {
      {" Tel. ", "OF_TEL"}, {" Fax. ", "OF_FAX"}, {" Email : ", "OF_EMAIL"}};
  for (const auto& [label, column] : parts) {
    const std::string value = text::Trim(Office(column));
    // An empty value drops its label too, so no " Fax. " prints without a number. Each label
    // brings the blank that separates it from the part before.
    if (!value.empty()) contact += label + value;
  }
  QRLabel22->SetCaption(contact);
  // Taken untrimmed, unlike the other office texts, so a value of blanks counts as set and prints
  // the caption.
  const std::string taxId = Office("OF_TAXID");
  QRLabel30->SetCaption(taxId.empty() ? std::string()
                                      : (Language == "1" ? "Tax ID  " : "เลขประจำตัวผู้เสียภาษี  ") + taxId);
  QRLabel30->SetVisible(true);
}

void TTradeHostedLayout::FillPartyAddress() {
  std::string first = text::Trim(Party("CUST_ADD1"));
  const std::string add2 = text::Trim(Party("CUST_ADD2"));
  // The joining blank is added only with a second part, so the line never ends in one.
  if (!add2.empty()) first += " " + add2;
  QRLabel13->SetCaption(first);
  std::string second;
  const std::pair<const char*, const char*> parts[] = {
      {" ", "CUST_ADD4"}, {" ", "CUST_ZIP"}, {" Tel. ", "CUST_TEL"}, {" Fax. ", "CUST_FAX"}};
  // Collects the parts that are set: a zip of 10110 and a telephone of 123, with the rest empty,
  // give " 10110 Tel. 123". The leading blank is there whichever part comes first.
  for (const auto& [label, column] : parts) {
    const std::string value = text::Trim(Party(column));
    if (!value.empty()) second += label + value;
  }
  QRLabel18->SetCaption(second);
}

void TTradeHostedLayout::FillTotals() {
  QRLabel56->SetCaption(text::FormatFloat(kAmountMask, totals_.total));
  // Left empty for a kind without VAT, so that no zero amount stands in the tax row.
  QRLabel54->SetCaption(DocumentKindCarriesVat(kind_) ? text::FormatFloat(kAmountMask, totals_.vat) : std::string());
  // A discount of zero or less prints as an empty place, while the other amounts print even when
  // they are zero.
  QRLabel55->SetCaption(totals_.discount > 0 ? text::FormatFloat(kAmountMask, totals_.discount) : std::string());
  QRLabel59->SetCaption(text::FormatFloat(kAmountMask, totals_.afterDiscount));
  QRLabel53->SetCaption(text::FormatFloat(kAmountMask, totals_.grandTotal));
  // Made from the same grand total as the figure above, so words and number agree.
  QRLabel23->SetCaption(BracketedAmountInWords(totals_.grandTotal, Language == "1"));
}

void TTradeHostedLayout::QRBand2BeforePrint() {
  // Other styles keep the height from the constructor and the attribute labels hidden.
  if (!style_.attributeRows) return;
  // These texts are not trimmed, so an attribute of blanks counts as set and takes a row.
  const std::string first = HostedTextOf(*Query2, "ATTRIB");
  const std::string second = HostedTextOf(*Query2, "ATTRIB2");
  const bool both = !first.empty() && !second.empty();
  // True when exactly one of the two is set, since the comparison differs only then.
  const bool one = first.empty() != second.empty();
  // The band is reused for every line, so its height has to be set each time: 20 for the line
  // alone, 44 with one attribute row and 64 with two.
  QRBand2->SetHeight(both ? 64 : one ? 44 : 20);
  // A lone second attribute moves up into the first row, so no gap is left: empty ATTRIB and "Red"
  // in ATTRIB2 print "Red" here and leave QRLabel41 hidden.
  QRLabel40->SetCaption(first.empty() ? second : first);
  QRLabel40->SetVisible(both || one);
  // Cleared when there is no second row, so the text of an earlier line does not stay in the
  // label.
  QRLabel41->SetCaption(both ? second : std::string());
  QRLabel41->SetVisible(both);
}

}  // namespace trade_print
