/*
 * Has the window create the query, then connects it; callers must not delete it.
 */
#include "common/window_query.h"

ado::TADOQuery* NewWindowQuery(vcl::TForm& window, ado::TADOConnection* connection) {
  auto* query = window.Own<ado::TADOQuery>();
  query->SetConnection(connection);
  return query;
}
