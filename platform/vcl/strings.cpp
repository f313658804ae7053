/*
 * Edits the texts of a list and reports each edit: items_ is changed first and Changed called
 * last, so the handler already sees the new contents.
 */
#include "platform/vcl/strings.h"

#include <stdexcept>

#include "platform/text/ascii_case.h"

namespace vcl {
namespace {

// The limit is inclusive: Count() - 1 where an entry must exist (-1 for an empty list, which
// rejects every index), Count() for Insert, so index 3 in a list of three appends.
void CheckIndex(int index, int limit) {
  if (index < 0 || index > limit) {
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  }
}

}  // namespace

int TStrings::IndexOf(std::string_view text) const {
  for (int i = 0; i < Count(); ++i) {
    if (text::SameText((*this)[i], text)) return i;
  }
  return -1;
}

void TStrings::Set(int index, std::string text) {
  CheckIndex(index, Count() - 1);
  items_[static_cast<std::size_t>(index)] = std::move(text);
  Changed(index);
}

int TStrings::Add(std::string text) {
  items_.push_back(std::move(text));
  Changed(Count() - 1);
  return Count() - 1;
}

void TStrings::Insert(int index, std::string text) {
  CheckIndex(index, Count());
  items_.insert(items_.begin() + index, std::move(text));
  Changed(index);
}

void TStrings::Delete(int index) {
  CheckIndex(index, Count() - 1);
  items_.erase(items_.begin() + index);
  // After the last entry is removed, index equals the new Count() and names no entry.
  Changed(index);
}

void TStrings::Clear() {
  items_.clear();
  Changed(0);
}

void TStrings::Assign(std::vector<std::string> texts) {
  items_ = std::move(texts);
  Changed(0);
}

}  // namespace vcl
