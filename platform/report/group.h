#pragma once
// TQRGroup: a group header band. The records of the report's dataset fall
// into runs of consecutive records with the same value of the break field
// (the dataset is sorted so that they follow one another). The header prints
// before the first record of each run and its footer band, when it has one,
// after the last, while that last record is still the current one; sums
// that restart per group sit on the footer with ResetAfterPrint. Groups
// nest in the order they were placed on the report: a new value of an outer
// group starts a new run of every inner group too. A disabled group header
// makes no groups and prints neither band.

#include <optional>
#include <string>

#include "platform/report/band.h"

namespace report {

class TQRGroup : public TQRBand {
 public:
  explicit TQRGroup(vcl::TComponent* owner) : TQRBand(owner) { SetBandType(rbGroupHeader); }
  std::string ClassName() const override { return "TQRGroup"; }

  // The field of the report's dataset whose value starts a new group.
  const std::string& BreakField() const { return breakField_; }
  void SetBreakField(std::string fieldName) { breakField_ = std::move(fieldName); }
  // The band printed after each group (of type rbGroupFooter), or nullptr.
  TQRBand* FooterBand() const { return footerBand_; }
  void SetFooterBand(TQRBand* footer);

 private:
  friend class ReportLayout;

  // The break value of the dataset's current record.
  std::string CurrentValue() const;

  std::string breakField_;
  TQRBand* footerBand_ = nullptr;
  // The value of the group being printed; none before the first record.
  std::optional<std::string> value_;
};

}  // namespace report
