/*
 * Load and Of fold letter case through the same function, so a sum stored under one spelling is
 * found under another; change both together or look-ups miss.
 */
#include "reports/stock_sums.h"

#include "platform/data/field.h"
#include "platform/text/ascii_case.h"

namespace reports {

void StockSums::Load(ado::TADOQuery& query, const std::vector<std::string>& statement) {
  query.Close();
  query.SQL().Clear();
  for (const std::string& piece : statement) query.SQL().Add(piece);
  query.Open();
  // Cleared only after Open has succeeded, so a statement that raises leaves the earlier sums in
  // place.
  sums_.clear();
  for (query.First(); !query.Eof(); query.Next()) {
    const data::TField* code = query.Fields()[0];
    const data::TField* quantity = query.Fields()[1];
    if (code->IsNull() || quantity->IsNull()) continue;
    // Codes that differ only in letter case are one product's lines.
    sums_[text::AsciiUpperCase(code->AsString())] += quantity->AsFloat();
  }
  query.Close();
}

double StockSums::Of(std::string_view code) const {
  const auto found = sums_.find(text::AsciiUpperCase(code));
  return found == sums_.end() ? 0.0 : found->second;
}

}  // namespace reports
