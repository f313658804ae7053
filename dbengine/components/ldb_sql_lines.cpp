/*
 * Holds the lines of a statement, reports each change through OnChange, and picks out parameter
 * names in one left-to-right scan that skips quoted text.
 */
#include "dbengine/components/ldb_sql_lines.h"

#include <algorithm>
#include <cctype>

#include "platform/text/ascii_case.h"

namespace ldb {

namespace {

// The cast keeps a negative char from reaching isalpha, where it would be undefined behaviour.
bool StartsName(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool InName(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

void TLDBSQLLines::Clear() {
  lines_.clear();
  Changed();
}

void TLDBSQLLines::Add(const std::string& line) {
  lines_.push_back(line);
  Changed();
}

std::string TLDBSQLLines::Text() const {
  std::string text;
  for (const std::string& line : lines_) text += line;
  return text;
}

void TLDBSQLLines::Changed() {
  if (OnChange) OnChange();
}

std::vector<std::string> ParameterNames(const std::string& sql) {
  std::vector<std::string> names;
  char quote = 0;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    if (quote != 0) {
      // A doubled quote, as in 'it''s', closes the literal and reopens it at the next character,
      // so the rest stays skipped.
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
      continue;
    }
    if (c != ':' || i + 1 >= sql.size() || !StartsName(sql[i + 1])) continue;
    std::size_t end = i + 1;
    while (end < sql.size() && InName(sql[end])) ++end;
    std::string name = sql.substr(i + 1, end - i - 1);
    const bool known = std::any_of(names.begin(), names.end(),
                                   [&](const std::string& other) { return text::SameText(other, name); });
    if (!known) names.push_back(std::move(name));
    // The loop's ++i then lands on end. In "a=:id or b=:ID" the first marker starts at 2 with end
    // at 5, so i becomes 4; the second is already known, and the result is just "id".
    i = end - 1;
  }
  return names;
}

}  // namespace ldb
