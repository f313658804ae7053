/*
 * Builds a banded list report whose rows come from a data set owned elsewhere. The constructor
 * creates the bands and ties the database texts to column names; ListParties then supplies the
 * data set and the captions, and has to be called before the preview. While printing, the report
 * steps through the set, the database texts follow the current row, and DetailBand1BeforePrint
 * composes the address line from the same row with ComposedAddress.
 */
#include "registers/party_list_report.h"

#include "platform/data/field.h"
#include "platform/report/shape.h"

namespace registers {

namespace {

vcl::TFont Font(int points, bool bold = false) { return {"EucrosiaUPC", points, vcl::clBlack, bold, false, false}; }

// T is the kind of element to create; it needs SetBounds and SetFont. The exact type is returned,
// so the caller can go on with SetData or SetDataField. Each element is 6 mm high whatever its
// font.
template <class T>
T* Put(report::TQuickRep& report, report::TQRBand* band, const std::string& name, double left, double top,
       double width, const vcl::TFont& font) {
  auto* element = report.Create<T>(band, name);
  element->SetBounds(report::MmToPixels(left), report::MmToPixels(top), report::MmToPixels(width),
                     report::MmToPixels(6.0));
  element->SetFont(font);
  return element;
}

// The band is given its type and height before it is placed in the report.
report::TQRBand* NewBand(report::TQuickRep& report, const char* name, report::TQRBandType type, double heightMm) {
  auto* band = report.Create<report::TQRBand>(name);
  band->SetBandType(type);
  band->SetHeight(report::MmToPixels(heightMm));
  PlaceIn(*band, report);
  return band;
}

report::TQRShape* Rule(report::TQuickRep& report, report::TQRBand* band, const char* name, double top) {
  auto* rule = report.Create<report::TQRShape>(band, name);
  rule->SetShape(report::qrsHorLine);
  // 195.9 mm is the full printable width: Letter's 215.9 mm less two margins of 10 mm.
  rule->SetBounds(0, report::MmToPixels(top), report::MmToPixels(195.9), report::MmToPixels(1.0));
  return rule;
}

}  // namespace

// The street stands first without a separator, and each later piece brings its own. Street "1
// Main", no district, province "Bangkok", postal code "10110", telephone "02" and no fax give "1
// Main  Bangkok  10110 โทร. 02".
std::string ComposedAddress(const std::string& street, const std::string& district, const std::string& province,
                            const std::string& zip, const std::string& tel, const std::string& fax) {
  std::string address = street;
  for (const std::string* piece : {&district, &province, &zip}) {
    if (!piece->empty()) address += "  " + *piece;
  }
  if (!tel.empty()) address += " โทร. " + tel;
  if (!fax.empty()) address += " แฟกซ์ " + fax;
  return address;
}

TPartyListReport::TPartyListReport(vcl::TComponent* owner) : report::TQuickRep(owner) {
  SetUnits(report::MM);
  Page().SetPaperSize(report::Letter);
  // A list without rows prints no pages.
  SetPrintIfEmpty(false);

  PageHeaderBand1 = NewBand(*this, "PageHeaderBand1", report::rbPageHeader, 23.3);
  Title = Put<report::TQRLabel>(*this, PageHeaderBand1, "Title", 83.9, 2.4, 80, Font(18, true));
  Put<report::TQRSysData>(*this, PageHeaderBand1, "PrintDate", 166.4, 15.3, 29, Font(14))->SetData(report::qrsDate);

  ColumnHeaderBand1 = NewBand(*this, "ColumnHeaderBand1", report::rbColumnHeader, 6.9);
  Rule(*this, ColumnHeaderBand1, "HeaderRule", 3.0);

  // The 13.5 mm hold two lines of 6 mm, the second starting at 6.1 mm.
  DetailBand1 = NewBand(*this, "DetailBand1", report::rbDetail, 13.5);
  Put<report::TQRSysData>(*this, DetailBand1, "RowNumber", 1.9, 0, 10, Font(14))->SetData(report::qrsDetailNo);
  CodeCaption = Put<report::TQRLabel>(*this, DetailBand1, "CodeCaption", 12.2, 0, 18, Font(14, true));
  Code = Put<report::TQRDBText>(*this, DetailBand1, "Code", 30.7, 0, 30, Font(14));
  NameCaption = Put<report::TQRLabel>(*this, DetailBand1, "NameCaption", 61.1, 0, 18, Font(14, true));
  Name = Put<report::TQRDBText>(*this, DetailBand1, "Name", 79.6, 0, 76.7, Font(14));
  Put<report::TQRLabel>(*this, DetailBand1, "GroupCaption", 163.5, 0, 18, Font(14, true))->SetCaption("กลุ่ม");
  Group = Put<report::TQRDBText>(*this, DetailBand1, "Group", 181.8, 0, 14, Font(14));
  Put<report::TQRLabel>(*this, DetailBand1, "AddressCaption", 12.4, 6.1, 9, Font(14, true))->SetCaption("ที่อยู่");
  // A plain label, since its text is put together from six columns and cannot be tied to one
  // field.
  Address = Put<report::TQRLabel>(*this, DetailBand1, "Address", 21.4, 6.1, 174, Font(14));
  // Only the column names are fixed here; the data set they refer to follows in ListParties.
  Code->SetDataField("CUST_NO");
  Name->SetDataField("CUST_NAME");
  Group->SetDataField("CUST_GROUP");

  PageFooterBand1 = NewBand(*this, "PageFooterBand1", report::rbPageFooter, 10.6);
  Rule(*this, PageFooterBand1, "FooterRule", 1.0);
  auto* page = Put<report::TQRSysData>(*this, PageFooterBand1, "PageNumber", 170.4, 3.0, 25, Font(14));
  page->SetData(report::qrsPageNumber);
  // The text is printed in front of the page number.
  page->SetText("หน้า ");

  DetailBand1->BeforePrint = [this](bool&) { DetailBand1BeforePrint(); };
}

// The report keeps only the pointer, so the set must stay open and alive until the preview is
// over.
void TPartyListReport::ListParties(data::TDataSet* parties, const std::string& title, const std::string& codeCaption,
                                   const std::string& nameCaption) {
  parties_ = parties;
  SetDataSet(parties);
  // The texts must read the same set that the report steps through, or they would not follow its
  // rows.
  for (report::TQRDBText* text : {Code, Name, Group}) text->SetDataSet(parties);
  Title->SetCaption(title);
  CodeCaption->SetCaption(codeCaption);
  NameCaption->SetCaption(nameCaption);
}

// parties_ is null until ListParties has run, so this may be called only after it.
std::string TPartyListReport::Column(const char* name) const { return parties_->FieldByName(name)->AsString(); }

// Runs before each detail band, while the set stands on the row to be printed; the label would
// otherwise keep the previous party's address.
void TPartyListReport::DetailBand1BeforePrint() {
  Address->SetCaption(ComposedAddress(Column("CUST_ADD1"), Column("CUST_ADD2"), Column("CUST_ADD4"),
                                      Column("CUST_ZIP"), Column("CUST_TEL"), Column("CUST_FAX")));
}

}  // namespace registers
