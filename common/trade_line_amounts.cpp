#include "common/trade_line_amounts.h"

#include "common/money.h"

double TradeLineNet(double quantity, double unitPrice, double discountPercent) {
  const double gross = quantity * unitPrice;
  const double discount = discountPercent > 0 ? gross * discountPercent / 100 : 0;
  return ToSatang(gross - discount);
}

double TradeVat(double amount, double taxRate, const std::string& vatType) {
  if (taxRate <= 0) return 0;
  if (vatType == "0") return ToSatang(amount * taxRate / 100);
  if (vatType == "1") return ToSatang(amount * taxRate / (100 + taxRate));
  return 0;
}
