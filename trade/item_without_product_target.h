#pragma once
// What the sales window offers the dialog for an item not in stock: the line
// it is entering takes the item's code ("I") and name. The dialog writes the
// rest into the sales window's entry fields by their names.

#include <string>

namespace trade {

class ItemWithoutProductTarget {
 public:
  virtual ~ItemWithoutProductTarget() = default;
  // Sets the product code and name of the line being entered.
  virtual void SetLineProduct(const std::string& code, const std::string& name) = 0;
};

}  // namespace trade
