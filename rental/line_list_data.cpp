/*
 * Builds one window's set of separate queries, all on the same connection, so that reading through
 * one leaves the listed lines where they stand.
 */
#include "rental/line_list_data.h"

#include "common/window_query.h"
#include "rental/rental_line.h"

namespace rental {

LineListData LineListData::Create(vcl::TForm& form, ado::TADOConnection* connection) {
  const auto query = [&] { return NewWindowQuery(form, connection); };
  LineListData data;
  data.Table1 = query();
  DeclareRentalLineFields(*data.Table1);
  // The form owns the data source; the struct keeps a plain pointer.
  data.DataSource1 = form.Own<data::TDataSource>(data.Table1);
  data.Q_Sum = query();
  data.Table_Mem = query();
  data.Table5 = query();
  data.scale_product = query();
  data.query_temp = query();
  data.Query_Sys = query();
  data.query_scale = query();
  data.qStk_Post = query();
  return data;
}

}  // namespace rental
