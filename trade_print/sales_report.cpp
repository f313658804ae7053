/*
 * Builds the skeleton that a sales layout fills in and supplies the steps of one print run. The
 * constructor makes the connection, the queries and the bands, and ties the report events to
 * PrepareReport and PrepareLine. The Add helpers record most elements, so that StartPreparation
 * can undo what an earlier run hid. A run needs StartPreparation first, then OpenDocument, then
 * margins, logo and totals, since each step reads the kind or the queries set before it. The
 * column readers give empty text or 0 when there is nothing to read, so these steps need no checks
 * of their own.
 */
#include "trade_print/sales_report.h"

#include <algorithm>

#include "common/globals.h"
#include "platform/data/field.h"
#include "platform/text/format_mask.h"
#include "platform/text/utf8.h"
#include "trade_print/amount_in_words_text.h"
#include "trade_print/layout_constants.h"

namespace trade_print {

namespace {

// Tests for an open dataset with a row before looking for the column, so readers can be called
// before the query opens or when no row matched.
const data::TField* FieldOf(const data::TDataSet& dataSet, std::string_view column) {
  if (!dataSet.Active() || dataSet.IsEmpty()) return nullptr;
  return dataSet.FindField(std::string(column));
}

std::string TextOf(const data::TDataSet& dataSet, std::string_view column) {
  const data::TField* field = FieldOf(dataSet, column);
  return field != nullptr ? field->AsString() : std::string();
}

// A null value counts as 0.0 like a missing column or row, so a caller cannot tell these from a
// stored zero.
double NumberOf(const data::TDataSet& dataSet, std::string_view column) {
  const data::TField* field = FieldOf(dataSet, column);
  return field != nullptr && !field->IsNull() ? field->AsFloat() : 0.0;
}

// Leaves the query closed with its new statement; the caller sets the parameters and opens it. SQL
// is a list of lines, so without the Clear the statement would be appended to the old one.
void Reopen(ado::TADOQuery& query, const std::string& statement) {
  query.Close();
  query.SQL().Clear();
  query.SQL().Add(statement);
}

// Sales documents live in invoice / invoice1, purchases (kinds 3 and 4) in
// order0 / order1.
bool PurchaseKind(int kind) { return kind == 3 || kind == 4; }

}  // namespace

vcl::TFont Eucrosia(int size, bool bold) { return {"EucrosiaUPC", size, vcl::clBlack, bold, false, false}; }
vcl::TFont Cordia(int size, bool bold) { return {"CordiaUPC", size, vcl::clBlack, bold, false, false}; }

// A value of blanks only drops the prefix too: " Fax. " with " 123 " gives " Fax. 123", but with "
// " gives nothing.
std::string PrefixedWhenSet(std::string_view prefix, std::string_view value) {
  const std::string trimmed = text::Trim(value);
  return trimmed.empty() ? std::string() : std::string(prefix) + trimmed;
}

TSalesReport::TSalesReport(vcl::TComponent* owner) : report::TQuickRep(owner) {
  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  Query1 = Own<ado::TADOQuery>();
  Query2 = Own<ado::TADOQuery>();
  Query3 = Own<ado::TADOQuery>();
  queryOf = Own<ado::TADOQuery>();
  for (ado::TADOQuery* query : {Query1, Query2, Query3, queryOf}) query->SetConnection(Database1);

  // The detail band prints once for each row of Query2.
  SetDataSet(Query2);
  SetUnits(report::MM);
  SetFirstPageHeader(true);
  SetLastPageFooter(true);
  // A document without lines still prints its header and footer.
  SetPrintIfEmpty(true);

  PageHeader = Create<report::TQRBand>("PageHeader");
  PageHeader->SetBandType(report::rbPageHeader);
  QRBand2 = Create<report::TQRBand>("QRBand2");
  QRBand2->SetBandType(report::rbDetail);
  PageFooter = Create<report::TQRBand>("PageFooter");
  PageFooter->SetBandType(report::rbPageFooter);
  for (report::TQRBand* band : {PageHeader, QRBand2, PageFooter}) report::PlaceIn(*band, *this);

  // PrepareReport is pure virtual, so it can only be called once the derived layout is built; the
  // lambda delays the call until printing starts.
  BeforePrint = [this](bool&) { PrepareReport(); };
  QRBand2->BeforePrint = [this](bool&) { PrepareLine(); };
  // Release destroys this report, so nothing may use the object after that call.
  AfterPreview = [this] {
    if (ReleasedAfterPreview()) Release();
  };
  AfterPrint = [this] {
    if (ReleasedAfterPrint()) Release();
  };
}

// Fonts from size 16 up get a height of 1.6 times their size, 28.8 for size 18; smaller ones share
// a height of 22.
report::TQRLabel* TSalesReport::AddLabel(report::TQRBand* band, std::string_view name, std::string caption,
                                         double left, double top, double width, const vcl::TFont& font,
                                         vcl::TAlignment alignment) {
  auto* label = Create<report::TQRLabel>(band, name);
  label->SetBounds(left, top, width, font.size >= 16 ? font.size * 1.6 : 22);
  label->SetCaption(std::move(caption));
  label->SetFont(font);
  label->SetAlignment(alignment);
  allElements_.push_back(label);
  return label;
}

// The Thai text is copied into the label first and moved into captions_ afterwards; the other
// order would leave the label empty.
report::TQRLabel* TSalesReport::AddCaption(report::TQRBand* band, std::string_view name, std::string thai,
                                           std::string english, double left, double top, double width,
                                           const vcl::TFont& font, vcl::TAlignment alignment) {
  report::TQRLabel* label = AddLabel(band, name, thai, left, top, width, font, alignment);
  captions_.push_back({label, std::move(thai), std::move(english)});
  return label;
}

report::TQRDBText* TSalesReport::AddField(report::TQRBand* band, std::string_view name, data::TDataSet* dataSet,
                                          std::string field, double left, double top, double width,
                                          const vcl::TFont& font, std::string mask, vcl::TAlignment alignment) {
  auto* text = Create<report::TQRDBText>(band, name);
  text->SetBounds(left, top, width, 22);
  text->SetDataSet(dataSet);
  text->SetDataField(std::move(field));
  text->SetMask(std::move(mask));
  text->SetFont(font);
  text->SetAlignment(alignment);
  allElements_.push_back(text);
  return text;
}

report::TQRShape* TSalesReport::AddShape(report::TQRBand* band, std::string_view name, report::TQRShapeType shape,
                                         double left, double top, double width, double height) {
  auto* element = Create<report::TQRShape>(band, name);
  element->SetBounds(left, top, width, height);
  element->SetShape(shape);
  allElements_.push_back(element);
  return element;
}

// The logo stays out of allElements_, so StartPreparation does not show it and LoadLogo decides
// its visibility.
report::TQRImage* TSalesReport::AddLogo(report::TQRBand* band, double left, double top, double size) {
  Logo = Create<report::TQRImage>(band, "Logo");
  Logo->SetBounds(left, top, size, size);
  Logo->SetStretch(true);
  return Logo;
}

void TSalesReport::StartPreparation(int kind, int paper) {
  kind_ = kind;
  paper_ = paper;
  // The copy keeps one language for the whole run, even if the global changes meanwhile.
  language_ = Language;
  // Everything becomes visible here, so a layout has to hide its elements after this call. Labels
  // made with AddLabel alone keep the caption of the last run until the layout sets it.
  Show(allElements_, true);
  for (const TCaption& caption : captions_) caption.label->SetCaption(English() ? caption.english : caption.thai);
}

TDocumentTables TSalesReport::DocumentTables() const {
  if (PurchaseKind(kind_)) return {"order0", "order1", "supply"};
  return {"Invoice", "Invoice1", "customer"};
}

// The header has to be opened first, because the party and office queries take CUST_NO and OF_NO
// from its row.
void TSalesReport::OpenDocument(const std::string& number, std::string_view lineOrder) {
  const TDocumentTables tables = DocumentTables();
  // ADO accepts a new connection string only while the connection is closed.
  Database1->Close();
  Database1->SetConnectionString(BusinessConnectionString);

  Reopen(*Query1, "select * from " + tables.header + " where Inv_No = :mInv_No ");
  Query1->ParamByName("mInv_No").SetAsString(number);
  Query1->Open();

  // The order goes into the statement as text, since a parameter cannot name a column, so it must
  // be a valid order by list.
  Reopen(*Query2, "select * from " + tables.lines + " where Inv_No =:mInv_No order by " + std::string(lineOrder) + " ");
  Query2->ParamByName("mInv_No").SetAsString(number);
  Query2->Open();

  Reopen(*Query3, "select * from " + tables.party + " where Cust_No =:mCust_No ");
  Query3->ParamByName("mCust_No").SetAsString(Header("CUST_NO"));
  Query3->Open();

  // The document's own office; the first office row when it has none.
  Reopen(*queryOf, "select * from keldasys where of_no =:pof_no ");
  queryOf->ParamByName("pof_no").SetAsString(text::Trim(Header("OF_NO")));
  queryOf->Open();
  if (queryOf->IsEmpty()) {
    Reopen(*queryOf, "select * from keldasys ");
    queryOf->Open();
  }
  // Kept as a copy because it is needed after the run, when the preview closes or printing ends.
  view1_ = Office("VIEW1");
}

// Needs AddLogo to have run, because Logo is used even when no logo is wanted. The file is touched
// only when `wanted` is true.
bool TSalesReport::LoadLogo(bool wanted) {
  const bool shown = wanted && Logo->LoadFromFile(AppPath + kLogoFile);
  Logo->SetVisible(shown);
  return shown;
}

// Top and bottom share a fixed sum, so moving the top keeps the height of the printed area: with
// 20 in all, a PRN_TOP of 5 leaves 15 and one of 25 leaves 0. Call it after OpenDocument, which
// opens the office row.
void TSalesReport::SetMargins(double topAndBottomMm) {
  SetUnits(report::MM);
  const double top = std::max(0.0, OfficeNumber("PRN_TOP"));
  Page().SetTopMargin(top);
  Page().SetLeftMargin(std::max(0.0, OfficeNumber("PRN_LEFT")));
  Page().SetBottomMargin(std::max(0.0, topAndBottomMm - top));
}

// A missing PRN_TOP or PRN_LEFT reads as 0 and so becomes the edge margin.
void TSalesReport::SetSlipMargins() {
  SetUnits(report::MM);
  Page().SetTopMargin(std::max(kSlipEdgeMarginMm, OfficeNumber("PRN_TOP")));
  Page().SetLeftMargin(std::max(kSlipEdgeMarginMm, OfficeNumber("PRN_LEFT")));
  Page().SetBottomMargin(kSlipEdgeMarginMm);
}

// Must come before the amount in words, which is made from these totals.
void TSalesReport::ReadDocumentTotals() { totals_ = StoredTotals(); }

TradeDocumentTotals TSalesReport::StoredTotals() const {
  if (!KindPrintsTotals()) return {};
  return StoredTotalsOfHeader(CarriesVat());
}

TradeDocumentTotals TSalesReport::StoredTotalsOfHeader(bool withVat) const {
  return StoredTradeDocumentTotals(HeaderNumber("TOTAL"), HeaderNumber("DISCOUNT"), HeaderNumber("TAX"),
                                   HeaderNumber("SUM_TOTAL"), withVat);
}

// Cuts at fixed places: "AB011000123" becomes "AB01-1-000123". Characters after the eleventh are
// dropped, and a short number keeps both hyphens, so "AB" gives "AB--".
std::string TSalesReport::PrintedNumber(const std::string& number) {
  const auto part = [&number](std::size_t from, std::size_t count) {
    // substr throws when the start lies past the end, hence the test.
    return from < number.size() ? number.substr(from, count) : std::string();
  };
  return part(0, 4) + "-" + part(4, 1) + "-" + part(5, 6);
}

std::string TSalesReport::AmountInWordsText() const {
  if (!English()) return ThaiAmountInWordsText();
  return BracketedAmountInWords(totals_.grandTotal, true);
}

std::string TSalesReport::ThaiAmountInWordsText() const {
  return BracketedAmountInWords(totals_.grandTotal, false);
}

// An empty part still adds its blank, so a missing OF_ADD2 leaves two blanks in a row.
std::string TSalesReport::OfficeAddressText() const {
  std::string address;
  for (const char* column : {"OF_ADD1", "OF_ADD2", "OF_ADD4", "OF_ZIP"}) address += text::Trim(Office(column)) + " ";
  return address;
}

std::string TSalesReport::OfficeContactText(std::string_view telPrefix) const {
  return PrefixedWhenSet(telPrefix, Office("OF_TEL")) + PrefixedWhenSet(" Fax. ", Office("OF_FAX")) +
         PrefixedWhenSet(" Email : ", Office("OF_EMAIL"));
}

std::string TSalesReport::CustomerAddressLine1() const {
  return text::Trim(Customer("CUST_ADD1")) + PrefixedWhenSet(" ", Customer("CUST_ADD2"));
}

// Each part brings its own leading blank, so the line starts with one whichever part comes first.
std::string TSalesReport::CustomerAddressLine2() const {
  return PrefixedWhenSet(" ", Customer("CUST_ADD4")) + PrefixedWhenSet(" ", Customer("CUST_ZIP")) +
         PrefixedWhenSet(" Tel. ", Customer("CUST_TEL")) + PrefixedWhenSet(" Fax. ", Customer("CUST_FAX"));
}

bool TSalesReport::FullTaxTitle() const {
  return !text::Trim(Customer("CUST_ATTN")).empty() && !text::Trim(Customer("CUST_CARD")).empty();
}

// With an owner the owner destroys the report; without one it deletes itself, so such a report
// must have been created with new.
void TSalesReport::Release() {
  for (ado::TADOQuery* query : {Query1, Query2, Query3, queryOf}) query->Close();
  Database1->Close();
  if (vcl::TComponent* owner = Owner()) {
    owner->DestroyComponent(*this);
  } else {
    delete this;
  }
}

std::string TSalesReport::Header(std::string_view column) const { return TextOf(*Query1, column); }
double TSalesReport::HeaderNumber(std::string_view column) const { return NumberOf(*Query1, column); }
std::string TSalesReport::Customer(std::string_view column) const { return TextOf(*Query3, column); }
std::string TSalesReport::Office(std::string_view column) const { return TextOf(*queryOf, column); }
double TSalesReport::OfficeNumber(std::string_view column) const { return NumberOf(*queryOf, column); }
std::string TSalesReport::LineText(std::string_view column) const { return TextOf(*Query2, column); }
double TSalesReport::LineNumber(std::string_view column) const { return NumberOf(*Query2, column); }

void TSalesReport::Show(const std::vector<report::TQRPrintable*>& elements, bool shown) {
  for (report::TQRPrintable* element : elements) element->SetVisible(shown);
}

}  // namespace trade_print
