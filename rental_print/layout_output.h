#pragma once
// How every rental printout leaves the program: the print settings are read
// from the first rent_sys row over a connection of their own, the layout is
// owned by the application until it frees itself, and rent_sys.view1 decides
// between a preview ("0") and printing at once (any other value).

#include <string>

#include "platform/vcl/component.h"
#include "rental_print/rental_layout.h"

namespace rental_print {

// The print settings of the first rent_sys row; all empty when it has none.
struct TPrintSettings {
  std::string view1;
  std::string line3;
  std::string line4;
  std::string line9;
};

TPrintSettings ReadPrintSettings();

// The owner of a new printout: vcl::Application, or vcl::EComponentError
// when there is none.
vcl::TComponent& LayoutOwner();

// Previews the layout when view1 is "0", otherwise prints it at once.
void PreviewOrPrint(TRentalLayout& layout, const std::string& view1);

}  // namespace rental_print
