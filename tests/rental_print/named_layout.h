#pragma once
// A rental layout the tests print by name: a table of them runs one check over each.

#include <functional>
#include <memory>

#include "rental_print/rental_layout.h"

namespace rental_print_test {

struct NamedLayout {
  const char* name;
  std::function<std::unique_ptr<rental_print::TRentalLayout>()> make;
};

template <class Layout>
NamedLayout Named(const char* name) {
  return {name, [] { return std::make_unique<Layout>(nullptr); }};
}

}  // namespace rental_print_test
