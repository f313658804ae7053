#pragma once
// Small helpers the trade windows' files share for reading their queries and
// setting their statements.

#include <initializer_list>
#include <string>

#include "platform/ado/ado_query.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/data/variant.h"
#include "platform/text/format_mask.h"

namespace trade {

// The column's text at the current row; "" without a row or a column.
inline std::string FieldText(const data::TDataSet& dataSet, const char* column) {
  const data::TField* field = dataSet.Active() && !dataSet.IsEmpty() ? dataSet.FindField(column) : nullptr;
  return field != nullptr ? field->AsString() : std::string();
}

// The column's number at the current row; 0 without a row, a column or a value.
inline double FieldNumber(const data::TDataSet& dataSet, const char* column) {
  const data::TField* field = dataSet.Active() && !dataSet.IsEmpty() ? dataSet.FindField(column) : nullptr;
  return field != nullptr && !field->IsNull() ? field->AsFloat() : 0.0;
}

// The typed number, 0 for a text that is none.
inline double NumberOrZero(const std::string& text) {
  double value = 0;
  return data::TryTextToFloat(text, value) ? value : 0;
}

// A number as an entry field shows it: shortest form, no thousands separators.
inline std::string EntryNumberText(double value) { return text::FormatFloat("0.##########", value); }

// Sets a query of the business database or of the local file to the statement, one line a piece.
template <class Query>
void SetStatement(Query& query, std::initializer_list<std::string> lines) {
  query.Close();
  query.SQL().Clear();
  for (const std::string& line : lines) query.SQL().Add(line);
}

}  // namespace trade
