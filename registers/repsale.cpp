/*
 * Builds the salesperson report in code and previews it as soon as the form is created. The
 * constructor lays out header, column heading, detail and footer bands in millimetres and binds
 * the detail texts to Query1, without opening any data. FormCreate starts the preview,
 * QuickRep1BeforePrint connects and runs the query, and QuickRep1AfterPreview closes both and
 * releases the form. The helpers at the top convert millimetres to pixels, so the layout tables
 * can stay in paper units.
 */
#include "registers/repsale.h"

#include "common/globals.h"
#include "platform/report/computed_text.h"
#include "platform/report/shape.h"
#include "platform/report/text_elements.h"

namespace {

vcl::TFont ListFont(int points, bool bold = false) { return {"EucrosiaUPC", points, vcl::clBlack, bold, false, false}; }

// Bands are created in the order of the calls in the constructor. The height is given in
// millimetres and converted here, so callers must not pass pixels.
report::TQRBand* NewBand(report::TQuickRep& report, const char* name, report::TQRBandType type, double heightMm) {
  auto* band = report.Create<report::TQRBand>(name);
  band->SetBandType(type);
  band->SetHeight(report::MmToPixels(heightMm));
  PlaceIn(*band, report);
  return band;
}

// Each element is 6 mm high, and left and top are measured in millimetres within the band. Only
// the width, top, alignment and font vary, so a larger font than the 18 point title may need
// another height here.
template <class T>
T* Put(report::TQuickRep& report, report::TQRBand* band, const std::string& name, double left, double width,
       double top = 1.0, vcl::TAlignment alignment = vcl::taLeftJustify, const vcl::TFont& font = ListFont(14)) {
  auto* element = report.Create<T>(band, name);
  element->SetBounds(report::MmToPixels(left), report::MmToPixels(top), report::MmToPixels(width),
                     report::MmToPixels(6.0));
  element->SetFont(font);
  element->SetAlignment(alignment);
  return element;
}

// The line is centred in a 1 mm box, hence the half millimetre taken off: a top of 7.4 gives a box
// from 6.9 to 7.9. The width of 195.9 mm is that of Letter paper, 215.9 mm, less 20 mm.
report::TQRShape* Rule(report::TQuickRep& report, report::TQRBand* band, const char* name, double top) {
  auto* rule = report.Create<report::TQRShape>(band, name);
  rule->SetShape(report::qrsHorLine);
  rule->SetBounds(0, report::MmToPixels(top - 0.5), report::MmToPixels(195.9), report::MmToPixels(1.0));
  return rule;
}

}  // namespace

TrepSale::TrepSale(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption("รายงานพนักงาน");
  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  Query1 = Own<ado::TADOQuery>();
  Query1->SetConnection(Database1);

  QuickRep1 = Create<report::TQuickRep>("QuickRep1");
  QuickRep1->SetUnits(report::MM);
  QuickRep1->Page().SetPaperSize(report::Letter);
  QuickRep1->SetDataSet(Query1);
  // With no salespeople the headings still print instead of the report being skipped.
  QuickRep1->SetPrintIfEmpty(true);

  PageHeaderBand1 = NewBand(*QuickRep1, "PageHeaderBand1", report::rbPageHeader, 14.0);
  Put<report::TQRLabel>(*QuickRep1, PageHeaderBand1, "Title", 81.2, 60, 2.0, vcl::taLeftJustify, ListFont(18, true))
      ->SetCaption("รายงานพนักงาน");

  ColumnHeaderBand1 = NewBand(*QuickRep1, "ColumnHeaderBand1", report::rbColumnHeader, 10.6);
  const struct {
    const char* name;
    const char* caption;
    double left;
  } headings[] = {{"NumberHeading", "ที่", 11.4},          {"CodeHeading", "รหัส", 27.3},
                  {"NameHeading", "ชื่อพนักงานขาย", 41.3}, {"TelHeading", "โทรศัพท์", 114.3},
                  {"CommissionHeading", "คอมมิสขั่น", 174.6}};
  for (const auto& heading : headings) {
    Put<report::TQRLabel>(*QuickRep1, ColumnHeaderBand1, heading.name, heading.left, 30)->SetCaption(heading.caption);
  }
  Rule(*QuickRep1, ColumnHeaderBand1, "HeadingRule", 7.4);

  DetailBand1 = NewBand(*QuickRep1, "DetailBand1", report::rbDetail, 7.4);
  Put<report::TQRSysData>(*QuickRep1, DetailBand1, "RowNumber", 4.5, 16.4, 1.0, vcl::taCenter)
      ->SetData(report::qrsDetailNo);
  const struct {
    const char* name;
    const char* field;
    double left;
    double width;
    vcl::TAlignment alignment;
  } columns[] = {{"SaleNo", "SALE_NO", 23.3, 15.1, vcl::taCenter},
                 {"SaleName", "SALE_NAME", 41.3, 72, vcl::taLeftJustify},
                 {"SaleTel", "SALE_TEL", 114.3, 58, vcl::taLeftJustify},
                 {"SaleCom", "SALE_COM", 173.6, 18.3, vcl::taCenter}};
  // Lefts follow the heading table above, so a column has to be moved in both: name and telephone
  // share 41.3 and 114.3 exactly, while the centred code and commission boxes start a little left
  // of their headings.
  for (const auto& column : columns) {
    auto* text = Put<report::TQRDBText>(*QuickRep1, DetailBand1, column.name, column.left, column.width, 1.0,
                                        column.alignment);
    text->SetDataSet(Query1);
    text->SetDataField(column.field);
  }

  PageFooterBand1 = NewBand(*QuickRep1, "PageFooterBand1", report::rbPageFooter, 10.0);
  Rule(*QuickRep1, PageFooterBand1, "FooterRule", 1.0);
  Put<report::TQRLabel>(*QuickRep1, PageFooterBand1, "PageCaption", 170.4, 8, 2.5)->SetCaption("หน้า");
  Put<report::TQRSysData>(*QuickRep1, PageFooterBand1, "PageNumber", 179.1, 16, 2.5)->SetData(report::qrsPageNumber);

  // The events are wired after the layout is complete, and OnCreate starts the preview only once
  // it fires. The flag passed to BeforePrint is left untouched.
  QuickRep1->BeforePrint = [this](bool&) { QuickRep1BeforePrint(); };
  QuickRep1->AfterPreview = [this] { QuickRep1AfterPreview(); };
  OnCreate = [this] { FormCreate(); };
}

void TrepSale::FormCreate() {
  try {
    // If the preview throws, the form that was never shown is released here, and the error still
    // goes on to the caller.
    QuickRep1->Preview();
  } catch (...) {
    Release();
    throw;
  }
}

void TrepSale::QuickRep1BeforePrint() {
  Query1->Close();
  // ADO accepts a new connection string only on a closed connection, so the query and then the
  // connection are closed first. This also lets the report run again with fresh rows.
  Database1->Close();
  Database1->SetConnectionString(BusinessConnectionString);
  Query1->SQL().Clear();
  Query1->SQL().Add("select * from Sale order by sale_Name");
  Query1->Open();
}

void TrepSale::QuickRep1AfterPreview() {
  Query1->Close();
  Database1->Close();
  // Release comes last, after the query and its connection are closed, since the form owns both.
  Release();
}
