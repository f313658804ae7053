#pragma once
// A trade line's amounts as its document charges them: each taken to the
// satang where it is computed, so that what a line stores is what the
// windows show and the papers print, and a document's totals, the sums of
// its lines' figures, add up to what its lines print. The windows store
// these figures and the layouts total them.

#include <string>

// Quantity x unit price less a discount percent above 0 (a percent of 0 or
// less takes nothing off), to the satang.
double TradeLineNet(double quantity, double unitPrice, double discountPercent);

// The VAT of a line's net at the line's rate, to the satang: on top of the
// net when VAT is added (vatType "0"), the part of the net that is VAT when
// prices include it ("1"); none for a rate of 0 or less or another vatType.
double TradeLineVat(double net, double taxRate, const std::string& vatType);
