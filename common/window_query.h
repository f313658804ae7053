#pragma once
// A query a window owns, on one of the window's connections: it goes with
// the window.

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/vcl/form.h"

ado::TADOQuery* NewWindowQuery(vcl::TForm& window, ado::TADOConnection* connection);
