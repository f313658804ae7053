/*
 * Keeps the two-way link between a report and its bands, takes the print time and runs the layout
 * that fills pages_. Preview and Print refill pages_ through Prepare and then read the undrawable
 * codes from it, so the message has to follow the layout; it appears even when no output is
 * installed. Expressions and images are found by walking the listed bands and testing each
 * element's type.
 */
#include "platform/report/quick_rep.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/report/computed_text.h"
#include "platform/report/image.h"
#include "platform/report/layout.h"
#include "platform/report/output.h"
#include "platform/report/text_measurer.h"
#include "platform/vcl/dialogs.h"

namespace report {

namespace {

std::function<data::TDateTime()>& InstalledClock() {
  static std::function<data::TDateTime()> clock;
  return clock;
}

data::TDateTime LocalNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0. Its seconds may reach 60 in a leap second,
  // which is stamped as 59.
  return data::EncodeDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, std::min(local.tm_sec, 59), 0});
}

}  // namespace

void InstallPrintClock(std::function<data::TDateTime()> clock) { InstalledClock() = std::move(clock); }

data::TDateTime PrintClockNow() {
  const auto& clock = InstalledClock();
  return clock ? clock() : LocalNow();
}

TQuickRep::~TQuickRep() {
  // Owned components go first, while bands_ still exists. The loop then clears the back pointer of
  // the bands still listed, which would otherwise point at a destroyed report.
  DestroyComponents();
  for (TQRBand* band : bands_) band->report_ = nullptr;
}

void TQuickRep::Add(TQRBand& band) {
  if (band.report_ == this) return;
  // A band sits on one report at a time, so it leaves its old list before it joins this one.
  if (band.report_ != nullptr) band.report_->Remove(band);
  bands_.push_back(&band);
  band.report_ = this;
}

void TQuickRep::Remove(TQRBand& band) {
  std::erase(bands_, &band);
  if (band.report_ == this) band.report_ = nullptr;
}

TQRBand* TQuickRep::BandOfType(TQRBandType type) const {
  for (TQRBand* band : bands_) {
    if (band->BandType() == type && band->Enabled()) return band;
  }
  return nullptr;
}

std::vector<TQRExpr*> TQuickRep::Expressions() const {
  std::vector<TQRExpr*> expressions;
  for (const TQRBand* band : bands_) {
    for (TQRPrintable* element : band->Elements()) {
      if (auto* expression = dynamic_cast<TQRExpr*>(element)) expressions.push_back(expression);
    }
  }
  return expressions;
}

const std::vector<Page>& TQuickRep::Prepare() {
  // Emptied before the layout runs: if Run throws, the assignment below is never reached and
  // pages_ stays empty instead of showing the previous layout.
  pages_.clear();
  pageNumber_ = 0;
  detailNumber_ = 0;
  printDateTime_ = PrintClockNow();
  for (TQRExpr* expression : Expressions()) expression->Reset();
  pages_ = ReportLayout(*this, CurrentTextMeasurer()).Run();
  return pages_;
}

void TQuickRep::TellUnprintableCodes() const {
  std::vector<std::string> lines;
  for (const report::Page& page : pages_) {
    for (const PageMissingCode& missing : page.missingCodes) {
      // The symbology is part of the compared line: a code repeated on several pages is named
      // once, but one value failing in two symbologies is named twice.
      const std::string line = missing.value + "  (" + missing.symbology + ")";
      if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
    }
  }
  if (lines.empty()) return;
  std::string message = "พิมพ์บาร์โค้ดของรหัสต่อไปนี้ไม่ได้ เพราะบาร์โค้ดแบบนี้รับรหัสนี้ไม่ได้";
  for (const std::string& line : lines) message += "\n" + line;
  vcl::ShowMessage(message + "\nส่วนอื่นของเอกสารพิมพ์ตามปกติ");
}

void TQuickRep::Preview() {
  Prepare();
  TellUnprintableCodes();
  ReportOutput* output = CurrentReportOutput();
  if (output == nullptr) return;
  output->ShowPreview(*this);
  // A copy: the handler may release the report, and with it this member.
  const auto afterPreview = AfterPreview;
  if (afterPreview) afterPreview();
}

void TQuickRep::Print() {
  Prepare();
  TellUnprintableCodes();
  ReportOutput* output = CurrentReportOutput();
  if (output == nullptr) return;
  output->SendToPrinter(*this);
  // Copied for the same reason as in Preview.
  const auto afterPrint = AfterPrint;
  if (afterPrint) afterPrint();
}

std::vector<std::string> TQuickRep::MissingPictures() const {
  std::vector<std::string> missing;
  for (const TQRBand* band : bands_) {
    for (const TQRPrintable* element : band->Elements()) {
      const auto* image = dynamic_cast<const TQRImage*>(element);
      if (image != nullptr && image->PictureMissing()) missing.push_back(image->Name());
    }
  }
  return missing;
}

}  // namespace report
