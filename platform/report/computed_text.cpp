#include "platform/report/computed_text.h"

#include "platform/data/datetime.h"
#include "platform/data/field.h"
#include "platform/report/quick_rep.h"
#include "platform/text/format_mask.h"

namespace report {

void TQRExpr::SetSumOf(data::TDataSet* dataSet, std::string fieldName) {
  dataSet_ = dataSet;
  fieldName_ = std::move(fieldName);
}

void TQRExpr::Accumulate() {
  if (dataSet_ == nullptr || !dataSet_->Active() || dataSet_->IsEmpty()) return;
  // Each value counts as the sum prints it, so that the sum is the sum of
  // the figures its column printed (a mask of two decimals adds each to the
  // satang).
  sum_ += text::RoundAsPrinted(mask_, dataSet_->FieldByName(fieldName_)->AsFloat());
}

std::string TQRExpr::PrintText(const RenderContext&) const { return text::FormatFloat(mask_, sum_); }

void TQRExpr::Render(RenderContext& context) {
  TQRCustomLabel::Render(context);
  if (resetAfterPrint_) Reset();
}

std::string TQRSysData::PrintText(const RenderContext& context) const {
  const TQuickRep& report = context.report;
  switch (data_) {
    case qrsPageNumber:
      return text_ + std::to_string(report.PageNumber());
    case qrsDate:
      return text_ + data::DateToText(report.PrintDateTime());
    case qrsTime:
      return text_ + data::TimeToText(report.PrintDateTime());
    case qrsDateTime:
      return text_ + data::DateToText(report.PrintDateTime()) + " " +
             data::TimeToText(report.PrintDateTime());
    case qrsDetailNo:
      return text_ + std::to_string(report.DetailNumber());
  }
  return text_;
}

}  // namespace report
