#pragma once
// The statement text of a query as the windows build it: cleared, then added
// line by line. The statement is the lines joined with line breaks, so a
// line's blanks and a "--" comment stay within their line.

#include <functional>
#include <string>
#include <vector>

namespace ado {

class TSQLLines {
 public:
  void Clear();
  void Add(const std::string& line);
  std::string Text() const;

  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& operator[](int index) const { return lines_.at(static_cast<size_t>(index)); }

  // Called after every change; the query uses it to close and re-read its parameters.
  std::function<void()> OnChange;

 private:
  void Changed();

  std::vector<std::string> lines_;
};

}  // namespace ado
