#pragma once
// Texts the report computes while it prints.
//  - TQRExpr: the sum of a numeric field over the detail records printed so
//    far (a record whose detail band did not print adds nothing), each value
//    rounded as the sum's mask prints it, as the column above it prints it. The sum
//    starts at 0 with every layout of the report and, with ResetAfterPrint,
//    again after each time the element prints.
//  - TQRSysData: the page number, the print date or time, or the running
//    number of the detail record across pages, after an optional Text.

#include <string>

#include "platform/data/dataset.h"
#include "platform/report/text_elements.h"

namespace report {

class TQRExpr : public TQRCustomLabel {
 public:
  explicit TQRExpr(vcl::TComponent* owner) : TQRCustomLabel(owner) {}
  std::string ClassName() const override { return "TQRExpr"; }

  // The field summed: SUM(dataSet.fieldName).
  void SetSumOf(data::TDataSet* dataSet, std::string fieldName);
  data::TDataSet* DataSet() const { return dataSet_; }
  const std::string& FieldName() const { return fieldName_; }
  const std::string& Mask() const { return mask_; }
  void SetMask(std::string mask) { mask_ = std::move(mask); }
  bool ResetAfterPrint() const { return resetAfterPrint_; }
  void SetResetAfterPrint(bool reset) { resetAfterPrint_ = reset; }

  double Value() const { return sum_; }
  void Reset() { sum_ = 0; }
  // Adds the field of the dataset's current record (the report calls it for
  // every detail record printed).
  void Accumulate();

  std::string PrintText(const RenderContext&) const override;
  void Render(RenderContext& context) override;

 private:
  data::TDataSet* dataSet_ = nullptr;
  std::string fieldName_;
  std::string mask_;
  bool resetAfterPrint_ = false;
  double sum_ = 0;
};

enum TQRSysDataType { qrsPageNumber, qrsDate, qrsTime, qrsDateTime, qrsDetailNo };

class TQRSysData : public TQRCustomLabel {
 public:
  explicit TQRSysData(vcl::TComponent* owner) : TQRCustomLabel(owner) {}
  std::string ClassName() const override { return "TQRSysData"; }

  TQRSysDataType Data() const { return data_; }
  void SetData(TQRSysDataType data) { data_ = data; }
  // Printed before the value.
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  std::string PrintText(const RenderContext& context) const override;

 private:
  TQRSysDataType data_ = qrsPageNumber;
  std::string text_;
};

}  // namespace report
