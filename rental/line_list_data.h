#pragma once
// The queries a rental document window works through, on the window's
// connection: the lines it lists (`Table1`, shown through `DataSource1`,
// its fields those of a rental line), and the queries its totals, customer,
// product, settings, price tiers and stock postings are read through.
// The window wires the list's data change and calculated fields to its own
// handlers.

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/vcl/form.h"

namespace rental {

struct LineListData {
  static LineListData Create(vcl::TForm& form, ado::TADOConnection* connection);

  ado::TADOQuery* Table1 = nullptr;  // the listed lines
  data::TDataSource* DataSource1 = nullptr;
  // The totals, the customer and the product read.
  ado::TADOQuery *Q_Sum = nullptr, *Table_Mem = nullptr, *Table5 = nullptr;
  // The settings, the price tiers and a product's tier prices.
  ado::TADOQuery *Query_Sys = nullptr, *query_scale = nullptr, *scale_product = nullptr;
  // The window's other statements, and the stock.
  ado::TADOQuery *query_temp = nullptr, *qStk_Post = nullptr;
};

}  // namespace rental
