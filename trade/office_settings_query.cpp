/*
 * Reads all of keldasys into the caller's query, whose connection must be set beforehand.
 */
#include "trade/office_settings_query.h"

#include "platform/ado/ado_query.h"
#include "trade/mobile_fields.h"

namespace trade {

void OpenOfficeSettings(ado::TADOQuery& query) {
  SetStatement(query, {" select * from keldasys "});
  query.Open();
}

}  // namespace trade
