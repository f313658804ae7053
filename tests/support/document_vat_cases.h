#pragma once
// Trade documents whose VAT a shop's accountant checks first, with the
// figures they must charge: the VAT of the document's own total at its rate,
// to the satang, not a sum of line VATs rounded one by one (which gives 6.56
// on 100.00 inside, 65.60 on 1,000.00 and 37.80 on 540.30 on top). The sales
// window, the stored header, every layout and the sales-tax report are held
// to the same table.

#include <string>
#include <vector>

namespace testsupport {

// `count` lines alike.
struct VatCaseLines {
  int count;
  double quantity;
  double unitPrice;
  double taxRate;
};

// As printed: total, VAT, grand total; the document discount is that of the
// case.
struct VatCaseFigures {
  const char* total;
  const char* vat;
  const char* grand;
};

struct DocumentVatCase {
  const char* name;
  bool withVat;
  double documentDiscount;
  std::vector<VatCaseLines> lines;
  VatCaseFigures vatOnTop;   // TYPE_VAT "0"
  VatCaseFigures vatInside;  // TYPE_VAT "1"

  const VatCaseFigures& Expected(const std::string& vatType) const { return vatType == "1" ? vatInside : vatOnTop; }
  // The rate of each line, in the order stored.
  std::vector<double> LineRates() const {
    std::vector<double> rates;
    for (const VatCaseLines& group : lines) rates.insert(rates.end(), group.count, group.taxRate);
    return rates;
  }
};

inline std::vector<DocumentVatCase> DocumentVatCases() {
  return {
      {"4 x 25.00", true, 0, {{4, 1, 25, 7}}, {"100.00", "7.00", "107.00"}, {"93.46", "6.54", "100.00"}},
      {"40 x 25.00", true, 0, {{40, 1, 25, 7}}, {"1,000.00", "70.00", "1,070.00"}, {"934.58", "65.42", "1,000.00"}},
      {"6 x 90.045, each line 90.05",
       true,
       0,
       {{6, 1, 90.045, 7}},
       {"540.30", "37.82", "578.12"},
       {"504.95", "35.35", "540.30"}},
      // 190.05 at 7 % and 99.99 at 0 %.
      {"mixed rates, a line at 0 %",
       true,
       0,
       {{1, 4, 25, 7}, {1, 3, 33.33, 0}, {1, 1, 90.045, 7}},
       {"290.04", "13.30", "303.34"},
       {"277.61", "12.43", "290.04"}},
      // A VAT document takes no document discount.
      {"a VAT document with a document discount",
       true,
       20,
       {{1, 1, 100, 7}, {1, 1, 50, 7}},
       {"150.00", "10.50", "160.50"},
       {"140.19", "9.81", "150.00"}},
      {"a document without VAT with a document discount",
       false,
       20,
       {{1, 1, 100, 7}, {1, 1, 50, 7}},
       {"150.00", "", "130.00"},
       {"150.00", "", "130.00"}},
  };
}

}  // namespace testsupport
