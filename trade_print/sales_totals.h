#pragma once
// ComputeTotals: the totals every sales layout prints, computed afresh from
// the lines' quantity, unit price, discount percent and VAT rate (the stored
// line amounts and header totals are not read).
//
// Per line: gross = unit price x quantity; a discount percent above 0 takes
// its share off; the net counts into the total. Kinds 2 and 4 are VAT
// documents: a line rate above 0 adds net x rate / 100 with prices before
// VAT (vatType "0"), or the VAT part of the net, net - net / ((rate + 100) /
// 100), with prices including VAT ("1"); with "1" the VAT is then taken off
// the total. A VAT document ignores the document discount. Kinds 1 and 3
// take the document discount off the total. Any other kind has zero totals.
// Nothing is rounded: the printed masks round.

#include <string>
#include <vector>

namespace trade_print {

struct TSalesLine {
  double quantity = 0;
  double unitPrice = 0;
  double discountPercent = 0;
  double taxRate = 0;
};

struct TSalesTotals {
  double total = 0;
  double discount = 0;       // the document discount taken off (0 on VAT documents)
  double afterDiscount = 0;
  double vat = 0;
  double grandTotal = 0;
};

bool IsVatKind(int kind);

// A line's amount after its discount percent (a percent of 0 or less takes
// nothing off).
double LineNet(const TSalesLine& line);
// The VAT of a line's net at the line's rate: on top of the net (vatType
// "0"), inside it ("1"); none for a rate of 0 or less or another vatType.
double LineVat(double net, double taxRate, const std::string& vatType);

TSalesTotals ComputeTotals(const std::vector<TSalesLine>& lines, int kind, const std::string& vatType,
                           double documentDiscount);

}  // namespace trade_print
