/*
 * Holds statement lines; Clear and Add alter the vector before Changed calls OnChange, so the
 * listener already sees the new text.
 */
#include "platform/ado/sql_lines.h"

namespace ado {

void TSQLLines::Clear() {
  lines_.clear();
  Changed();
}

void TSQLLines::Add(const std::string& line) {
  lines_.push_back(line);
  Changed();
}

std::string TSQLLines::Text() const {
  std::string text;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines_[i];
  }
  return text;
}

void TSQLLines::Changed() {
  if (OnChange) OnChange();
}

}  // namespace ado
