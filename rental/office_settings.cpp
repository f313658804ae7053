/*
 * Each function runs one select, copies two texts from the row it opens on and closes the query,
 * so one query object can serve both in turn.
 */
#include "rental/office_settings.h"

#include "platform/ado/ado_query.h"
#include "rental/rent_new_statement.h"
#include "rental/rental_records.h"

namespace rental {

OfficeSettings ReadOfficeSettings(ado::TADOQuery& query) {
  SetStatement(query, {" select of_name, of_add1, have_vat, of_add2, of_add4, com_port from keldasys "});
  query.Open();
  // Copied out before Close, after which the row can no longer be read.
  OfficeSettings settings{FieldText(query, "have_vat"), FieldText(query, "com_port")};
  query.Close();
  return settings;
}

SeriesHeads ReadRentalSeriesHeads(ado::TADOQuery& query) {
  SetStatement(query, {"select * from  rent_sys"});
  query.Open();
  SeriesHeads heads{FieldText(query, "prefix1"), FieldText(query, "prefix2")};
  query.Close();
  return heads;
}

}  // namespace rental
