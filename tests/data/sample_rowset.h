#pragma once
// A small product list as an in-memory rowset, shared by the dataset tests.

#include <string>
#include <vector>

#include "platform/data/rowset_dataset.h"

namespace data::testing {

struct ProductRow {
  std::string code;
  std::string name;
  long long qty;
  double price;
};

inline std::vector<ProductRow> SampleProducts() {
  return {{"A01", "Apple", 10, 12.5},
          {"a02", "apricot", 0, 3},
          {"B01", "Banana", 25, 0.1},
          {"C01", "ชุดไทย", 2, 1500}};
}

// Field definitions CODE, NAME, QTY, PRICE and the given rows; not yet open.
inline void FillProducts(TRowsetDataSet& dataSet, const std::vector<ProductRow>& rows) {
  dataSet.FieldDefs().Add("CODE", ftString, 10);
  dataSet.FieldDefs().Add("NAME", ftString, 40);
  dataSet.FieldDefs().Add("QTY", ftInteger);
  dataSet.FieldDefs().Add("PRICE", ftFloat);
  for (const ProductRow& row : rows) {
    dataSet.AppendRow({row.code, row.name, row.qty, row.price});
  }
}

// The CODE of every record from the first to the last, as the dataset walks them.
inline std::vector<std::string> Codes(TDataSet& dataSet) {
  std::vector<std::string> codes;
  for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
    codes.push_back(dataSet.FieldByName("CODE")->AsString());
  }
  return codes;
}

}  // namespace data::testing
