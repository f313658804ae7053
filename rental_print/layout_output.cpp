/*
 * Reads the settings that steer a printout, supplies the application object as the owner of its
 * layout, and sends the layout to the preview or the printer.
 */
#include "rental_print/layout_output.h"

#include "common/globals.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/field.h"
#include "platform/vcl/application.h"
#include "platform/vcl/errors.h"

namespace rental_print {

TPrintSettings ReadPrintSettings() {
  // Declared before the query that points to it, so that the query is destroyed first.
  ado::TADOConnection connection;
  connection.SetLoginPrompt(false);
  connection.SetConnectionString(BusinessConnectionString);
  ado::TADOQuery query;
  query.SetConnection(&connection);
  query.SQL().Add("select * from  rent_sys");
  query.Open();
  // Without a row view1 stays empty, which PreviewOrPrint takes as printing at once.
  if (query.IsEmpty()) return {};
  const auto text = [&query](const char* column) { return query.FieldByName(column)->AsString(); };
  return {text("view1"), text("line3"), text("line4"), text("line9")};
}

vcl::TComponent& LayoutOwner() {
  if (vcl::Application == nullptr) throw vcl::EComponentError("A rental printout needs the application object");
  return *vcl::Application;
}

void PreviewOrPrint(TRentalLayout& layout, const std::string& view1) {
  if (view1 == "0") {
    layout.Preview();
  } else {
    layout.Print();
  }
}

}  // namespace rental_print
