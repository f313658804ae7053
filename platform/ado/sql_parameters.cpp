#include "platform/ado/sql_parameters.h"

#include <algorithm>
#include <cctype>

#include "platform/text/ascii_case.h"

namespace ado {

namespace {

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

MarkedStatement MarkParameters(std::string_view sql) {
  MarkedStatement result;
  result.text.reserve(sql.size());
  char quote = '\0';  // the quote of the literal being read, if any
  size_t i = 0;
  while (i < sql.size()) {
    const char c = sql[i];
    if (quote != '\0') {
      // A doubled quote inside a literal reads as closing and reopening it,
      // which leaves the scanner inside the literal all the same.
      if (c == quote) quote = '\0';
      result.text += c;
      ++i;
    } else if (c == '\'' || c == '"') {
      quote = c;
      result.text += c;
      ++i;
    } else if (c == ':' && i + 1 < sql.size() && sql[i + 1] == ':') {
      result.text += "::";
      i += 2;
    } else if (c == ':' && i + 1 < sql.size() && IsNameStart(sql[i + 1])) {
      size_t end = i + 1;
      while (end < sql.size() && IsNamePart(sql[end])) ++end;
      result.names.emplace_back(sql.substr(i + 1, end - i - 1));
      result.text += '?';
      i = end;
    } else {
      result.text += c;
      ++i;
    }
  }
  return result;
}

std::vector<std::string> DistinctParameterNames(std::string_view sql) {
  std::vector<std::string> distinct;
  for (std::string& name : MarkParameters(sql).names) {
    const bool seen = std::any_of(distinct.begin(), distinct.end(),
                                  [&](const std::string& d) { return text::SameText(d, name); });
    if (!seen) distinct.push_back(std::move(name));
  }
  return distinct;
}

}  // namespace ado
