#pragma once
// TQuickRep: a report bound to a dataset, with its page setup, its bands and
// the events a layout uses. A layout either derives from it and builds its
// bands and elements in its constructor, or is a window that owns one.
//
// Laying out (Prepare, and so every Preview and Print):
//  1. The pages of the previous layout are dropped, the page and detail
//     numbers start again, every sum starts at 0 and the print time is taken.
//  2. BeforePrint runs (it opens the queries, sets captions, margins ...);
//     clearing printReport leaves the report without pages.
//  3. The detail band prints once per record of the dataset, from its first
//     record; without a dataset, once per OnNeedData call that reports more
//     data, or once when there is no OnNeedData either. A closed or empty
//     dataset has no records; with PrintIfEmpty the report then still prints
//     its page with headers, summary and footer, otherwise it has no pages.
//  4. A band that does not fit above the page footer goes to a new page:
//     the page footer closes the page, the next page opens with the page
//     header and the column header. A band taller than a whole page prints
//     alone on its page, cut at the paper's edge.
//  5. The summary follows the last record; the last page gets its footer
//     when LastPageFooter is set, the first its header when FirstPageHeader is.
// An error raised by a handler or a data-bound element ends the layout and
// leaves the report without pages.
//
// Preview and Print lay the report out and, when some barcode could not be
// drawn (its symbology cannot carry the value), say which codes in one
// message before they hand the report to the installed output (output.h):
// everything else still prints. After the output has finished, AfterPreview
// or AfterPrint runs.
// These events are the last thing Preview and Print do, so their handlers may
// release the report. The preview's print command is Print: it lays out
// again (BeforePrint runs again) and raises AfterPrint while the preview is
// still open, so a layout released by AfterPrint must not be previewed.

#include <functional>
#include <string>
#include <vector>

#include "platform/data/dataset.h"
#include "platform/data/datetime.h"
#include "platform/report/band.h"
#include "platform/report/page.h"
#include "platform/report/page_setup.h"
#include "platform/report/units.h"
#include "platform/vcl/component.h"

namespace report {

class TQRExpr;

class TQuickRep : public vcl::TComponent {
 public:
  explicit TQuickRep(vcl::TComponent* owner) : vcl::TComponent(owner), page_(units_) {}
  ~TQuickRep() override;
  std::string ClassName() const override { return "TQuickRep"; }

  data::TDataSet* DataSet() const { return dataSet_; }
  void SetDataSet(data::TDataSet* dataSet) { dataSet_ = dataSet; }

  TQRUnit Units() const { return units_; }
  void SetUnits(TQRUnit units) { units_ = units; }
  TQRPage& Page() { return page_; }
  const TQRPage& Page() const { return page_; }

  bool FirstPageHeader() const { return firstPageHeader_; }
  void SetFirstPageHeader(bool value) { firstPageHeader_ = value; }
  bool LastPageFooter() const { return lastPageFooter_; }
  void SetLastPageFooter(bool value) { lastPageFooter_ = value; }
  bool PrintIfEmpty() const { return printIfEmpty_; }
  void SetPrintIfEmpty(bool value) { printIfEmpty_ = value; }

  // The bands placed on the report, in the order they were placed.
  const std::vector<TQRBand*>& Bands() const { return bands_; }
  void Add(TQRBand& band);
  void Remove(TQRBand& band);
  // The first enabled band of a type, or nullptr.
  TQRBand* BandOfType(TQRBandType type) const;

  // --- while laying out (handlers and elements read them) ---
  // The page being laid out, from 1.
  int PageNumber() const { return pageNumber_; }
  // The running number of the detail record being printed, from 1, across pages.
  int DetailNumber() const { return detailNumber_; }
  data::TDateTime PrintDateTime() const { return printDateTime_; }

  // --- laying out and output ---
  // Lays the report out and returns its pages.
  const std::vector<report::Page>& Prepare();
  // The pages of the last layout.
  const std::vector<report::Page>& Pages() const { return pages_; }
  void Preview();
  void Print();
  // The names of the images whose picture file could not be loaded.
  std::vector<std::string> MissingPictures() const;

  // --- events ---
  std::function<void(bool& printReport)> BeforePrint;
  std::function<void(bool& moreData)> OnNeedData;
  std::function<void()> OnStartPage;
  std::function<void()> AfterPreview;
  std::function<void()> AfterPrint;

 private:
  friend class ReportLayout;

  std::vector<TQRExpr*> Expressions() const;
  // One message naming every code the last layout could not draw.
  void TellUnprintableCodes() const;

  data::TDataSet* dataSet_ = nullptr;
  TQRUnit units_ = MM;
  TQRPage page_;
  bool firstPageHeader_ = true;
  bool lastPageFooter_ = true;
  bool printIfEmpty_ = true;
  std::vector<TQRBand*> bands_;

  int pageNumber_ = 0;
  int detailNumber_ = 0;
  data::TDateTime printDateTime_ = 0;
  std::vector<report::Page> pages_;
};

inline void PlaceIn(TQRBand& band, TQuickRep& report) { report.Add(band); }

// The clock that stamps the print time; the local time unless a clock is
// installed (nullptr goes back to the local time).
void InstallPrintClock(std::function<data::TDateTime()> clock);
data::TDateTime PrintClockNow();

}  // namespace report
