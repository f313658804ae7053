#pragma once
// The condition of a rowset's Filter text (the grammar is described in
// rowset_dataset.h), parsed once and evaluated for each record.

#include <memory>
#include <string>

#include "platform/data/dataset.h"

namespace data {

class TFilterExpression {
 public:
  virtual ~TFilterExpression() = default;

  // Raises EDatabaseError naming the text for a condition it cannot read.
  static std::unique_ptr<TFilterExpression> Parse(const std::string& text);

  // Evaluates over the fields of `dataSet` as they read now (the dataset is
  // in dsFilter state over the record under test). An unknown field name
  // raises EDatabaseError.
  virtual bool Evaluate(const TDataSet& dataSet, TFilterOptions options) const = 0;
};

}  // namespace data
