#pragma once
// The totals of a trade document, computed afresh from its lines' quantity,
// unit price, discount percent and VAT rate (never from the stored line
// amounts). The purchase window shows them and writes them into the header;
// the layouts print them.
//
// Per line: gross = quantity x unit price; a discount percent above 0 takes
// its share off; the net counts into the total. On a VAT document a line with
// a rate above 0 adds VAT: net x rate / 100 when VAT is added on top
// (vatType "0"), the VAT part of the net when prices include VAT ("1"), and
// nothing under any other vatType. With prices including VAT the VAT is then
// taken off the total. A VAT document ignores the document discount; any
// other takes it off the total.

#include <string>
#include <vector>

namespace trade_print {

struct TotalsLine {
  double quantity = 0;
  double unitPrice = 0;
  double discountPercent = 0;
  double taxRate = 0;
};

struct DocumentTotals {
  double total = 0;          // before VAT and before the document discount
  double discount = 0;       // the document discount that applied
  double vat = 0;
  double afterDiscount = 0;  // total less the document discount
  double grandTotal = 0;
};

// A line's amount after its discount percent (a percent of 0 or less takes
// nothing off).
double LineNet(const TotalsLine& line);
// The VAT of a line's net at the line's rate: on top of the net (vatType
// "0"), inside it ("1"); none for a rate of 0 or less or another vatType.
double LineVat(double net, double taxRate, const std::string& vatType);

DocumentTotals ComputeDocumentTotals(const std::vector<TotalsLine>& lines, bool withVat,
                                     const std::string& vatType, double documentDiscount);

}  // namespace trade_print
