#pragma once
// Finds the `:name` parameter markers of a statement and rewrites them as the
// ODBC `?` markers they are bound through.

#include <string>
#include <string_view>
#include <vector>

namespace ado {

struct MarkedStatement {
  std::string text;                // the statement with every marker replaced by '?'
  std::vector<std::string> names;  // the name of each marker in order; names may repeat
};

// A marker is ':' followed by a letter or '_' and then letters, digits or '_'
// (it may follow any character, as in "like:p" or "=:p"). Nothing inside a
// '...' or "..." literal is a marker, and "::" (a type cast) is left alone.
MarkedStatement MarkParameters(std::string_view sql);

// The distinct names of the markers in first-occurrence order, compared
// without regard to case.
std::vector<std::string> DistinctParameterNames(std::string_view sql);

}  // namespace ado
