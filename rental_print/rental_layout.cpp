/*
 * Holds the common machinery of the rental documents: data access, page set-up, building blocks
 * for labels and the print events. A derived constructor places the elements, and nothing is read
 * from the database until the report's BeforePrint runs PrepareDocument. That opens the lines,
 * customer, settings and office queries in turn and then calls the derived Fill for the captions.
 * The band events follow, adjusting the header, each line and the footer. After preview or
 * printing, depending on the view1 setting, the layout closes its data and destroys itself.
 */
#include "rental_print/rental_layout.h"

#include <algorithm>

#include "common/amount_words.h"
#include "common/globals.h"
#include "common/money.h"
#include "platform/data/field.h"
#include "platform/text/format_mask.h"
#include "platform/text/utf8.h"

namespace rental_print {

namespace {

constexpr char kLinesParameter[] = "r_bill";
constexpr char kCustomerStatement[] = " select * from customer where cust_no =:r_cust_no ";
constexpr char kSettingsStatement[] = "select * from  rent_sys";
constexpr char kOfficeStatement[] = "select * from keldasys";
constexpr char kLogoFile[] = "logo.bmp";
// The bottom margin and PRN_TOP together make this much, so that moving the
// print down keeps the page length.
constexpr double kTopAndBottomMarginMm = 12.5;
// Serves as the starting margin on all four sides and as the lower limit in
// SetMarginsFromSettings.
constexpr double kDesignMarginMm = 5.08;

// Office texts under the name, one per line.
constexpr double kOfficeNameHeight = 30;
constexpr double kOfficeLineHeight = 20;
// The office name and address rows stop this far short of a number block
// beside them.
constexpr double kOfficeBlockSpace = 6;
// The space between a column and the next, in design pixels.
constexpr double kColumnGap = 4;

// Returns null for a closed or empty data set, so the callers must test the result before using
// it.
const data::TField* FieldOf(const data::TDataSet& dataSet, std::string_view column) {
  if (!dataSet.Active() || dataSet.IsEmpty()) return nullptr;
  return dataSet.FieldByName(std::string(column));
}

std::string TextOf(const data::TDataSet& dataSet, std::string_view column) {
  const data::TField* field = FieldOf(dataSet, column);
  return field != nullptr ? field->AsString() : std::string();
}

// A null field counts as 0, like a missing record, so it adds nothing to a sum and leaves a margin
// at its lower limit.
double NumberOf(const data::TDataSet& dataSet, std::string_view column) {
  const data::TField* field = FieldOf(dataSet, column);
  return field != nullptr && !field->IsNull() ? field->AsFloat() : 0.0;
}

// Closes the query and replaces its text, but does not open it: the caller binds the parameters
// and then calls Open itself. Each string becomes a line of the SQL.
void Reopen(ado::TADOQuery& query, const std::vector<std::string>& statement) {
  query.Close();
  query.SQL().Clear();
  for (const std::string& line : statement) query.SQL().Add(line);
}

}  // namespace

vcl::TFont CaptionFont(int size, bool bold) {
  return {"EucrosiaUPC", size, vcl::clBlack, bold, false, false};
}

vcl::TFont DataFont(int size, bool bold) { return {"CordiaUPC", size, vcl::clBlack, bold, false, false}; }

std::string AmountText(std::string_view mask, double amount) { return text::FormatFloat(mask, amount); }

// The amount is turned into text with two decimals first, so the words are made from rounded
// figures and not from the raw double. The mask has no thousands separators: 1234.5 goes in as
// 1234.50.
std::string ThaiWordsText(double amount) {
  return "<" + AmountToThaiWords(text::FormatFloat("######00.00", amount)) + ">";
}

std::string EnglishWordsText(double amount) {
  return "<" + AmountToEnglishWords(text::FormatFloat("######00.00", amount)) + ">";
}

// Creates the data components, bands and event handlers. The logo, office labels and first column
// are not made here: a derived constructor must call AddCommonElements, because the print events
// use those pointers without a check.
TRentalLayout::TRentalLayout(vcl::TComponent* owner) : report::TQuickRep(owner) {
  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  Query1 = Own<ado::TADOQuery>();
  Query2 = Own<ado::TADOQuery>();
  Query101 = Own<ado::TADOQuery>();
  Q_Off = Own<ado::TADOQuery>();
  Q_Sum = Own<ado::TADOQuery>();
  // The queries share one connection, so the connection string set in PrepareDocument serves them
  // all.
  for (ado::TADOQuery* query : {Query1, Query2, Query101, Q_Off, Q_Sum}) {
    query->SetConnection(Database1);
  }
  SetDataSet(Query1);
  SetUnits(report::MM);
  Page().SetTopMargin(kDesignMarginMm);
  Page().SetBottomMargin(kDesignMarginMm);
  Page().SetLeftMargin(kDesignMarginMm);
  Page().SetRightMargin(kDesignMarginMm);
  SetFirstPageHeader(true);
  SetLastPageFooter(true);
  // A document without lines still prints its header and footer; the field readers then give empty
  // text or 0.
  SetPrintIfEmpty(true);

  DetailBand1 = Create<report::TQRBand>("DetailBand1");
  DetailBand1->SetBandType(report::rbPageHeader);
  QRBand2 = Create<report::TQRBand>("QRBand2");
  QRBand2->SetBandType(report::rbDetail);
  QRBand1 = Create<report::TQRBand>("QRBand1");
  QRBand1->SetBandType(report::rbPageFooter);
  for (report::TQRBand* band : {DetailBand1, QRBand2, QRBand1}) PlaceIn(*band, *this);

  // The handlers call the virtual hooks at print time, when the derived object is complete; calls
  // made directly from this constructor would not reach the overrides.
  BeforePrint = [this](bool&) { PrepareDocument(); };
  DetailBand1->BeforePrint = [this](bool&) {
    PlaceOfficeBlock();
    FirstColumnHeading->SetCaption(FirstColumnCaption());
  };
  // BeforeLine comes second, so an override can still change what ShowFirstColumn has set for the
  // line.
  QRBand2->BeforePrint = [this](bool&) {
    ShowFirstColumn();
    BeforeLine();
  };
  QRBand1->BeforePrint = [this](bool&) { BeforeFooter(); };
  // With view1 "0" the layout goes after the preview, with "1" after printing; with other values
  // neither event releases it. Release destroys this object, so no statement may follow it in
  // these handlers.
  AfterPreview = [this] {
    if (view1_ == "0") Release();
  };
  AfterPrint = [this] {
    if (view1_ == "1") Release();
  };
}

// The order matters: the customer query needs the first line, and Fill needs the queries open and
// the flags set.
void TRentalLayout::PrepareDocument() {
  // ADO takes a new connection string only while the connection is closed.
  Database1->Close();
  Database1->SetConnectionString(BusinessConnectionString);
  // The two parts are simply joined, so AppPath must end with a separator. The result is kept
  // because PlaceOfficeBlock shows the logo only if it was loaded.
  logoLoaded_ = Logo->LoadFromFile(AppPath + kLogoFile);

  Reopen(*Query1, {LinesStatement()});
  Query1->ParamByName(kLinesParameter).SetAsString(DocumentNumber());
  Query1->Open();

  Reopen(*Query2, {kCustomerStatement});
  // The customer is found through M_CODE of the current line, so Query1 must already be open and
  // on its first record.
  Query2->ParamByName("r_cust_no").SetAsString(Line("M_CODE"));
  Query2->Open();

  Reopen(*Query101, {kSettingsStatement});
  Query101->Open();
  Reopen(*Q_Off, {kOfficeStatement});
  Q_Off->Open();

  // These flags are read before Fill because a layout may call ApplyVisibility from there, and
  // that depends on blankPaper_.
  view1_ = Setting("view1");
  logoFlag_ = Setting("line2") == "1";
  blankPaper_ = Setting("line1") == "1";
  Fill();
}

// Modes other than ProductCode, None included, get the heading for line numbers.
std::string TRentalLayout::FirstColumnCaption() const {
  return ColumnMode() == SlipColumn::ProductCode ? "รหัส" : "ลำดับ";
}

std::string TRentalLayout::Setting(std::string_view column) const { return TextOf(*Query101, column); }
std::string TRentalLayout::Office(std::string_view column) const { return TextOf(*Q_Off, column); }
double TRentalLayout::OfficeNumber(std::string_view column) const { return NumberOf(*Q_Off, column); }
std::string TRentalLayout::Customer(std::string_view column) const { return TextOf(*Query2, column); }
// Reads the record Query1 stands on, so the result changes as the report moves from line to line.
std::string TRentalLayout::Line(std::string_view column) const { return TextOf(*Query1, column); }
double TRentalLayout::LineNumberValue(std::string_view column) const {
  return NumberOf(*Query1, column);
}
bool TRentalLayout::HasCustomer() const { return Query2->Active() && !Query2->IsEmpty(); }

// Each of the four parts is followed by a space even when it is empty, which also separates the
// phone number from the address. The fax brings its own leading space for the case where it
// follows a phone number.
std::string TRentalLayout::TrimmedCustomerAddress() const {
  std::string address;
  for (const char* column : {"CUST_ADD1", "CUST_ADD2", "CUST_ADD4", "CUST_ZIP"}) {
    address += text::Trim(Customer(column)) + " ";
  }
  const std::string tel = text::Trim(Customer("CUST_TEL"));
  if (!tel.empty()) address += "Tel. " + tel;
  const std::string fax = text::Trim(Customer("CUST_FAX"));
  if (!fax.empty()) address += " Fax. " + fax;
  return address;
}

// Uses Q_Sum rather than Query1, so adding up does not move the lines being printed. The statement
// must return EARN, TOTAL, TAX and RENT_MEMO and contain the r_bill parameter.
TVoucherSums TRentalLayout::SumTotals(const std::vector<std::string>& statement) {
  Reopen(*Q_Sum, statement);
  Q_Sum->ParamByName(kLinesParameter).SetAsString(DocumentNumber());
  Q_Sum->Open();
  TVoucherSums sums;
  // Each line counts as it prints, to the satang: a total is the sum of the
  // figures printed above it, also for lines stored with a fraction of one.
  for (Q_Sum->First(); !Q_Sum->Eof(); Q_Sum->Next()) {
    // Two lines of 10.004 therefore add up to 20.00 and not to 20.008.
    sums.earn += ToSatang(NumberOf(*Q_Sum, "EARN"));
    sums.total += ToSatang(NumberOf(*Q_Sum, "TOTAL"));
    sums.tax += ToSatang(NumberOf(*Q_Sum, "TAX"));
    // The memos are joined in record order with nothing between them.
    sums.memos += TextOf(*Q_Sum, "RENT_MEMO");
  }
  Q_Sum->Close();
  // Taken to the satang once more, because adding doubles leaves small remainders: 0.1 + 0.2 is
  // not exactly 0.3.
  sums.earn = ToSatang(sums.earn);
  sums.total = ToSatang(sums.total);
  sums.tax = ToSatang(sums.tax);
  // The rent and the VAT as printed: a line stored before amounts were taken
  // to the satang carries a GRAND_TOTAL whose own rounding can differ.
  sums.grandTotal = ToSatang(sums.total + sums.tax);
  return sums;
}

// Needs the office query open, so it belongs in Fill or later; before that the offsets read as 0
// and the limits apply. The right margin is left as SetPaper made it.
void TRentalLayout::SetMarginsFromSettings() {
  SetUnits(report::MM);
  // The offsets move the print on the paper, but never nearer its edge than
  // the layout's own margins: a new installation has no offsets, and the
  // printer cannot print at the very edge.
  const double top = std::max(OfficeNumber("PRN_TOP"), kDesignMarginMm);
  Page().SetTopMargin(top);
  Page().SetLeftMargin(std::max(OfficeNumber("PRN_LEFT"), kDesignMarginMm));
  // A top of 5.08 gives a bottom of 7.42. From a top of 7.42 upwards the bottom stays at its limit
  // of 5.08.
  Page().SetBottomMargin(std::max(kTopAndBottomMarginMm - top, kDesignMarginMm));
}

// A separator or prefix is added only together with its value. With "99 Road", an empty OF_ADD2
// and "Bangkok", the address reads "99 Road Bangkok" with a single space.
void TRentalLayout::FillOfficeBlock(const TOfficeBlockStyle& style) {
  OfficeName->SetCaption(Office("OF_NAME"));

  std::string address = Office("OF_ADD1");
  for (const char* column : {"OF_ADD2", "OF_ADD4"}) {
    const std::string part = Office(column);
    if (!part.empty()) address += " " + part;
  }
  const std::string zip = Office("OF_ZIP");
  if (!zip.empty()) address += style.zipSeparator + zip;
  OfficeAddress->SetCaption(address);

  std::string contact;
  const std::string tel = Office("OF_TEL");
  if (!tel.empty()) contact += style.telPrefix + tel;
  const std::string fax = Office("OF_FAX");
  if (!fax.empty()) contact += style.faxPrefix + fax;
  OfficeContact->SetCaption(contact);

  const std::string taxId = Office("OF_TAXID");
  OfficeTaxId->SetCaption(taxId.empty() ? std::string() : style.taxIdPrefix + taxId);
  // Hidden when there is no number, so that no prefix stands alone.
  OfficeTaxId->SetVisible(!taxId.empty());
}

// Runs before the header prints, since the positions depend on the logo setting and on whether the
// file was loaded.
void TRentalLayout::PlaceOfficeBlock() {
  const bool withLogo = logoFlag_ && logoLoaded_;
  Logo->SetVisible(withLogo);
  OfficeName->SetLeft(withLogo ? officePlacement_.nameWithLogo : officePlacement_.nameWithoutLogo);
  const double lines = withLogo ? officePlacement_.linesWithLogo : officePlacement_.linesWithoutLogo;
  for (report::TQRLabel* label : {OfficeAddress, OfficeContact, OfficeTaxId}) label->SetLeft(lines);
  if (officePlacement_.numberBlockLeft > 0) {
    for (report::TQRLabel* label : {OfficeName, OfficeAddress}) {
      // Relies on the left edge set above, so the order must stay. With a number block at 500 and
      // a label at 100 the width is 500 - 6 - 100 = 394. A numberBlockLeft of 0 keeps the width
      // given in AddCommonElements.
      label->SetWidth(officePlacement_.numberBlockLeft - kOfficeBlockSpace - label->Left());
    }
  }
}

// The code and the line number lie in the same place, so one is shown and the other hidden. With
// None both keep the visibility they had.
void TRentalLayout::ShowFirstColumn() {
  const SlipColumn mode = ColumnMode();
  if (mode == SlipColumn::None) return;
  LineCode->SetVisible(mode == SlipColumn::ProductCode);
  LineNumber->SetVisible(mode == SlipColumn::LineNumber);
}

// Each rule needs four characters: the first pair is for blank paper, the second for the other
// paper, and in each pair the first is with VAT and the second without. 'Y' shows the elements and
// any other character hides them.
void TRentalLayout::ApplyVisibility(const std::vector<TVisibilityRow>& rows,
                                    std::string_view vatSwitch) {
  const std::size_t styleColumn = blankPaper_ ? 0 : 2;
  for (const TVisibilityRow& row : rows) {
    const bool withVat = row.shown[styleColumn] == 'Y';
    const bool withoutVat = row.shown[styleColumn + 1] == 'Y';
    bool shown = withVat;
    if (vatSwitch == "0") {
      shown = withoutVat;
    } else if (vatSwitch != "1" && withVat != withoutVat) {
      // With a switch that is neither "0" nor "1", a rule is applied only if both cases agree. On
      // blank paper "YY--" is shown, while "Y-Y-" leaves its elements as they were.
      continue;
    }
    for (report::TQRPrintable* element : row.elements) element->SetVisible(shown);
  }
}

// The explicit width and length are set after the paper size, so they are what stands. The width
// is 215.9 mm for each layout that calls this; the other three margins are not touched.
void TRentalLayout::SetPaper(report::TQRPaperSize paper, double lengthMm, double rightMarginMm) {
  Page().SetPaperSize(paper);
  Page().SetWidth(215.9);
  Page().SetLength(lengthMm);
  Page().SetRightMargin(rightMarginMm);
}

// Heights come in millimetres, while the boxes passed to AddLabel and its siblings are in design
// pixels.
void TRentalLayout::SetBandHeights(double headerMm, double detailMm, double footerMm) {
  DetailBand1->SetHeight(report::MmToPixels(headerMm));
  QRBand2->SetHeight(report::MmToPixels(detailMm));
  QRBand1->SetHeight(report::MmToPixels(footerMm));
}

report::TQRLabel* TRentalLayout::AddLabel(report::TQRBand* band, std::string_view name,
                                          std::string caption, TBox box, const vcl::TFont& font,
                                          vcl::TAlignment alignment) {
  auto* label = Create<report::TQRLabel>(band, name);
  label->SetBounds(box.left, box.top, box.width, box.height);
  label->SetCaption(std::move(caption));
  label->SetFont(font);
  label->SetAlignment(alignment);
  return label;
}

// The field is bound and not copied: it prints the value of the record dataSet stands on when its
// band prints.
report::TQRDBText* TRentalLayout::AddField(report::TQRBand* band, std::string_view name,
                                           data::TDataSet* dataSet, std::string field, TBox box,
                                           const vcl::TFont& font, std::string mask,
                                           vcl::TAlignment alignment) {
  auto* text = Create<report::TQRDBText>(band, name);
  text->SetBounds(box.left, box.top, box.width, box.height);
  text->SetDataSet(dataSet);
  text->SetDataField(std::move(field));
  text->SetMask(std::move(mask));
  text->SetFont(font);
  text->SetAlignment(alignment);
  return text;
}

report::TQRShape* TRentalLayout::AddShape(report::TQRBand* band, std::string_view name,
                                          report::TQRShapeType shape, TBox box,
                                          report::TQRPenStyle pen) {
  auto* element = Create<report::TQRShape>(band, name);
  element->SetBounds(box.left, box.top, box.width, box.height);
  element->SetShape(shape);
  element->SetPenStyle(pen);
  return element;
}

// Puts the caption right under the dotted line: a line at {100, 100, 180, 4} gets its caption at
// top 104 with the same left and width. Both elements are returned so that the caller can show or
// hide them together.
std::vector<report::TQRPrintable*> TRentalLayout::AddSignature(report::TQRBand* band,
                                                              std::string_view name,
                                                              std::string caption, TBox line) {
  const std::string lineName = std::string(name) + "Line";
  auto* dots = AddShape(band, lineName, report::qrsHorLine, line, report::psDot);
  auto* label = AddLabel(band, name, std::move(caption), {line.left, line.top + line.height, line.width, 20},
                         CaptionFont(12), vcl::taCenter);
  return {dots, label};
}

report::TQRLabel* TRentalLayout::AddAmountInWords(report::TQRBand* band, TBox box,
                                                  vcl::TAlignment alignment) {
  vcl::TFont words = CaptionFont(12);
  words.italic = true;
  auto* label = AddLabel(band, "AmountInWords", "", box, words, alignment);
  // Words vary greatly in length with the amount, so the text is fitted to the box.
  label->SetTextFit(report::tfNarrow);
  return label;
}

// Stacks the office rows from officeTop: for 10 the name is at 10, the address at 40, the contact
// at 60 and the tax number at 80. The left edge of 0 is provisional, since PlaceOfficeBlock sets
// it before the header prints.
void TRentalLayout::AddCommonElements(TBox logo, double officeTop, double officeWidth,
                                      const vcl::TFont& nameFont, TBox heading, TBox lineCode) {
  Logo = Create<report::TQRImage>(DetailBand1, "Logo");
  Logo->SetBounds(logo.left, logo.top, logo.width, logo.height);
  Logo->SetStretch(true);

  OfficeName = AddLabel(DetailBand1, "OfficeName", "", {0, officeTop, officeWidth, kOfficeNameHeight},
                        nameFont);
  double top = officeTop + kOfficeNameHeight;
  OfficeAddress = AddLabel(DetailBand1, "OfficeAddress", "", {0, top, officeWidth, kOfficeLineHeight},
                           CaptionFont(12));
  top += kOfficeLineHeight;
  OfficeContact = AddLabel(DetailBand1, "OfficeContact", "", {0, top, officeWidth, kOfficeLineHeight},
                           CaptionFont(12));
  top += kOfficeLineHeight;
  OfficeTaxId = AddLabel(DetailBand1, "OfficeTaxId", "", {0, top, officeWidth, kOfficeLineHeight},
                         CaptionFont(12));

  FirstColumnHeading = AddLabel(DetailBand1, "FirstColumnHeading", "รหัส", heading, CaptionFont(12, true));
  // A product code as long as the column is narrowed to fill it; the item
  // name that follows keeps its distance.
  lineCode.width -= kColumnGap;
  // Both elements use the narrowed box, for example 56 wide for a column of 60, and
  // ShowFirstColumn picks the one to print. lineCode is a copy, so the caller's box keeps its
  // width.
  LineCode = AddField(QRBand2, "LineCode", Query1, "V_CODE", lineCode, DataFont(12));
  LineNumber = Create<report::TQRSysData>(QRBand2, "LineNumber");
  LineNumber->SetBounds(lineCode.left, lineCode.top, lineCode.width, lineCode.height);
  LineNumber->SetData(report::qrsDetailNo);
  LineNumber->SetFont(DataFont(12));
  LineNumber->SetAlignment(vcl::taCenter);
}

// The object is gone when this returns, so the caller must not use it again. The queries are
// closed before the connection they share. An owner destroys the layout itself; without one the
// layout deletes itself and so must have been created with new.
void TRentalLayout::Release() {
  for (ado::TADOQuery* query : {Query1, Query2, Query101, Q_Off, Q_Sum}) query->Close();
  Database1->Close();
  if (vcl::TComponent* owner = Owner()) {
    owner->DestroyComponent(*this);
  } else {
    delete this;
  }
}

}  // namespace rental_print
