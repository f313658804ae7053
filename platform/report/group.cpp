/*
 * Marks a group's footer band and reads the break value of the current record.
 */
#include "platform/report/group.h"

#include "platform/data/field.h"
#include "platform/report/quick_rep.h"

namespace report {

void TQRGroup::SetFooterBand(TQRBand* footer) {
  footerBand_ = footer;
  if (footer != nullptr) footer->SetBandType(rbGroupFooter);
}

std::string TQRGroup::CurrentValue() const {
  const data::TDataSet* dataSet = Report() != nullptr ? Report()->DataSet() : nullptr;
  // Without a break field all records share one empty value and form a single group.
  if (dataSet == nullptr || breakField_.empty()) return {};
  return dataSet->FieldByName(breakField_)->AsString();
}

}  // namespace report
