/*
 * Builds a line's figures in a chain, each step starting from the rounded result of the one
 * before: the net, then the VAT on that net, then their total.
 */
#include "common/trade_line_amounts.h"

#include "common/money.h"

double TradeLineNet(double quantity, double unitPrice, double discountPercent) {
  const double gross = quantity * unitPrice;
  // Without the test a negative percent would raise the price instead of leaving it alone.
  const double discount = discountPercent > 0 ? gross * discountPercent / 100 : 0;
  return ToSatang(gross - discount);
}

double TradeVat(double amount, double taxRate, VatMode mode) {
  if (taxRate <= 0) return 0;
  switch (mode) {
    case VatMode::OnTop:
      return ToSatang(amount * taxRate / 100);
    case VatMode::Inside:
      // An amount of 107 at rate 7 gives 107 x 7 / 107 = 7, leaving 100 before VAT.
      return ToSatang(amount * taxRate / (100 + taxRate));
    case VatMode::Unset:
      break;
  }
  return 0;
}

LineAmounts ComputeLineAmounts(double quantity, double unitPrice, double discountPercent, bool withVat, VatMode mode,
                               double taxRate) {
  LineAmounts amounts;
  amounts.price = TradeLineNet(quantity, unitPrice, discountPercent);
  // Without VAT the tax keeps its initial 0.
  if (withVat) amounts.tax = TradeVat(amounts.price, taxRate, mode);
  amounts.total = LineTotal(amounts.price, amounts.tax, withVat, mode);
  return amounts;
}

double LineTotal(double price, double tax, bool withVat, VatMode mode) {
  // VAT inside the prices is already in the amount.
  return withVat && mode == VatMode::OnTop ? ToSatang(price + tax) : price;
}
