/*
 * Adds up one column in a single forward pass over the dataset; no rows give 0.
 */
#include "common/column_sum.h"

#include "platform/data/dataset.h"
#include "platform/data/field.h"

double ColumnSum(data::TDataSet& rows, int column) {
  double sum = 0;
  for (rows.First(); !rows.Eof(); rows.Next()) {
    const data::TField* value = rows.Fields()[column];
    if (!value->IsNull()) sum += value->AsFloat();
  }
  return sum;
}
