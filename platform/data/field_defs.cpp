/*
 * Keeps the ordered column definitions of a dataset and finds them by name. Each definition is
 * allocated on its own, so a reference returned by Add stays valid while the list grows, until
 * Clear.
 */
#include "platform/data/field_defs.h"

#include "platform/text/ascii_case.h"

namespace data {

TFieldDef& TFieldDefs::Add(const std::string& name, TFieldType dataType, int size,
                           bool required) {
  // Count() is read before the append, so the first definition gets number 1.
  items_.push_back(std::make_unique<TFieldDef>(name, dataType, size, required, Count() + 1));
  return *items_.back();
}

TFieldDef& TFieldDefs::AddUnique(const std::string& name, TFieldType dataType, int size,
                                 bool required) {
  std::string unique = name;
  for (int suffix = 1; Find(unique) != nullptr; ++suffix) {
    // The suffix goes on the original name: with ID and ID_1 taken, the next ID becomes ID_2, not
    // ID_1_1.
    unique = name + "_" + std::to_string(suffix);
  }
  return Add(unique, dataType, size, required);
}

int TFieldDefs::IndexOf(const std::string& name) const {
  for (int i = 0; i < Count(); ++i) {
    if (text::SameText((*this)[i].Name(), name)) return i;
  }
  return -1;
}

TFieldDef* TFieldDefs::Find(const std::string& name) {
  int index = IndexOf(name);
  return index < 0 ? nullptr : &(*this)[index];
}

const TFieldDef* TFieldDefs::Find(const std::string& name) const {
  int index = IndexOf(name);
  return index < 0 ? nullptr : &(*this)[index];
}

}  // namespace data
