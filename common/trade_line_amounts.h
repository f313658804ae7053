#pragma once
// A trade line's amounts as its document charges them, and the VAT rule of
// trade documents. A line's net is taken to the satang where it is computed,
// so that what a line stores is what the windows show and the papers print;
// a document's totals (trade_document_totals.h) add up its lines' nets.

#include "common/document_vat.h"

// Quantity x unit price less a discount percent above 0 (a percent of 0 or
// less takes nothing off), to the satang.
double TradeLineNet(double quantity, double unitPrice, double discountPercent);

// The VAT of `amount` at `taxRate`, to the satang: on top of the amount when
// VAT is added (amount x rate / 100), the part of the amount that is VAT when
// prices include it (amount x rate / (100 + rate)); none for a rate of 0 or
// less or an unset mode. A line's own VAT is that of its net; a document's,
// that of its nets summed at each rate.
double TradeVat(double amount, double taxRate, VatMode mode);

// A line's amounts, each to the satang by the rules above: the amount is
// quantity x unit price less a discount percent above 0, the net the document
// totals add up; under VAT added on top the VAT comes on top of it, under
// prices that include VAT it is the part of the amount that is VAT; a tax
// rate of 0 or less charges none. The line's VAT is its own: the document's
// VAT is taken once from its nets at each rate, not summed from its lines';
// once stored with the document's other lines, a line's VAT is its share of
// the document's (trade_line_vat_shares.h).
struct LineAmounts {
  double price = 0;  // the amount after the line discount
  double tax = 0;
  double total = 0;  // the amount with its VAT
};
LineAmounts ComputeLineAmounts(double quantity, double unitPrice, double discountPercent, bool withVat, VatMode mode,
                               double taxRate);

// A line's total: in a VAT document with VAT added on top, its amount plus its
// VAT; else the amount, which holds whatever VAT it bears.
double LineTotal(double price, double tax, bool withVat, VatMode mode);
