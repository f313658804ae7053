/*
 * Lays out one address band and fills it from two queries that share Database1. PreviewParty
 * chooses the statement for the kind of party, opens Query1 and starts the preview;
 * QRBand1BeforePrint then reads the party from Query1 and the sender from Q_Off. The connection
 * string is set only in PreviewParty, so that method has to run before the band is printed. table_
 * remembers the kind of party, which decides the column names read later.
 */
#include "registers/party_envelope.h"

#include "common/globals.h"
#include "platform/data/field.h"
#include "platform/text/utf8.h"

namespace registers {

namespace {

constexpr double kBandHeightMm = 84.1;

vcl::TFont EnvelopeFont(int points, bool bold = false, bool italic = false) {
  return {"EucrosiaUPC", points, vcl::clBlack, bold, italic, false};
}

// The height is half a millimetre for each point, so a 12-point line is 6 mm high and fits the
// steps of about 10 mm between the address lines.
report::TQRLabel* Put(report::TQuickRep& report, report::TQRBand* band, const char* name, double left, double top,
                      double width, const vcl::TFont& font) {
  auto* label = report.Create<report::TQRLabel>(band, name);
  label->SetBounds(report::MmToPixels(left), report::MmToPixels(top), report::MmToPixels(width),
                   report::MmToPixels(font.size * 0.5));
  label->SetFont(font);
  return label;
}

// All three statements name their parameter mCust_No, even the one that compares sale_no, so
// PreviewParty can bind the code the same way for each. Customer leaves the switch and takes the
// last return.
const char* PartyStatement(TPartyTable table) {
  switch (table) {
    case TPartyTable::Supplier: return "Select * from supply where Cust_No =:mCust_No";
    case TPartyTable::Staff: return "Select * from sale where sale_no =:mCust_No";
    case TPartyTable::Customer: break;
  }
  return "Select * from Customer where Cust_No =:mCust_No";
}

// A closed query or one without rows gives an empty text, so an unknown code leaves the labels
// blank instead of failing on a missing row.
std::string FirstRowText(const ado::TADOQuery& query, const char* column) {
  if (!query.Active() || query.IsEmpty()) return {};
  return query.FieldByName(column)->AsString();
}

}  // namespace

TPartyEnvelope::TPartyEnvelope(vcl::TComponent* owner) : report::TQuickRep(owner) {
  SetUnits(report::MM);
  Page().SetPaperSize(report::A4);
  SetPrintIfEmpty(true);
  QRBand1 = Create<report::TQRBand>("QRBand1");
  QRBand1->SetBandType(report::rbDetail);
  QRBand1->SetHeight(report::MmToPixels(kBandHeightMm));
  PlaceIn(*QRBand1, *this);

  SenderName = Put(*this, QRBand1, "SenderName", 6.9, 4.2, 120, EnvelopeFont(10));
  SenderAddress = Put(*this, QRBand1, "SenderAddress", 6.9, 9.5, 150, EnvelopeFont(8));
  ToCaption = Put(*this, QRBand1, "ToCaption", 33.9, 18.8, 40, EnvelopeFont(14, true, true));
  ToCaption->SetCaption("กรุณาส่ง");
  PartyName = Put(*this, QRBand1, "PartyName", 48.7, 32.3, 140, EnvelopeFont(12));
  AddressLine1 = Put(*this, QRBand1, "AddressLine1", 48.7, 42.1, 140, EnvelopeFont(12));
  AddressLine2 = Put(*this, QRBand1, "AddressLine2", 48.7, 52.1, 140, EnvelopeFont(12));
  AddressLine3 = Put(*this, QRBand1, "AddressLine3", 48.4, 62.2, 140, EnvelopeFont(12));

  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  Query1 = Own<ado::TADOQuery>();
  Query1->SetConnection(Database1);
  Q_Off = Own<ado::TADOQuery>();
  Q_Off->SetConnection(Database1);
  // The statement never changes, so it is added once here; adding it at each print would pile up
  // text.
  Q_Off->SQL().Add("select * from keldasys");

  QRBand1->BeforePrint = [this](bool&) { QRBand1BeforePrint(); };
}

void TPartyEnvelope::PreviewParty(TPartyTable table, const std::string& code) {
  table_ = table;
  // Query and connection are closed first because the connection string is to be changed, and an
  // ADO connection takes a new one only while closed.
  Query1->Close();
  Database1->Close();
  Database1->SetConnectionString(BusinessConnectionString);
  Query1->SQL().Clear();
  Query1->SQL().Add(PartyStatement(table));
  // The parameter belongs to the statement, so the text must be in place before the code is bound,
  // and both before Open.
  Query1->ParamByName("mCust_No").SetAsString(code);
  Query1->Open();
  Preview();
}

// Customers and suppliers share the cust_ column names; only the staff table needs the second
// name.
std::string TPartyEnvelope::PartyColumn(const char* customerColumn, const char* staffColumn) const {
  return FirstRowText(*Query1, table_ == TPartyTable::Staff ? staffColumn : customerColumn);
}

void TPartyEnvelope::QRBand1BeforePrint() {
  if (Language == "1") ToCaption->SetCaption("TO");
  PartyName->SetCaption(PartyColumn("cust_name", "sale_name"));
  AddressLine1->SetCaption(PartyColumn("cust_add1", "sale_add1"));
  AddressLine2->SetCaption(PartyColumn("cust_add2", "sale_add2"));
  AddressLine3->SetCaption(PartyColumn("cust_add4", "sale_add4") + " " + PartyColumn("cust_zip", "sale_zip"));

  // Opened for each print and closed again at the end, so changed office settings show in the next
  // preview.
  Q_Off->Open();
  SenderName->SetCaption(text::Trim(FirstRowText(*Q_Off, "Of_Name")));
  std::string address;
  for (const char* column : {"Of_Add1", "Of_Add2", "Of_Add4", "Of_Zip"}) {
    // Trimming comes before the test, so a column of blanks counts as empty. The pieces "1 Road",
    // "", "City" and "10110" give "1 Road City 10110", with no double blank for the gap.
    const std::string piece = text::Trim(FirstRowText(*Q_Off, column));
    if (piece.empty()) continue;
    if (!address.empty()) address += " ";
    address += piece;
  }
  SenderAddress->SetCaption(address);
  Q_Off->Close();
}

}  // namespace registers
