#pragma once
// The SQL text of a local query as the windows build it: cleared, then added
// line by line. The statement is the lines joined as they are, without line
// breaks, so each line carries its own surrounding blanks (" select * from
// provider " + " order by prov_no ").

#include <functional>
#include <string>
#include <vector>

namespace ldb {

class TLDBSQLLines {
 public:
  void Clear();
  void Add(const std::string& line);
  // The statement: every line, in order, joined without separators.
  std::string Text() const;
  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& operator[](int index) const { return lines_.at(static_cast<std::size_t>(index)); }

  // Called after every change; the query closes and reads its parameters again.
  std::function<void()> OnChange;

 private:
  void Changed();

  std::vector<std::string> lines_;
};

// The distinct ":name" parameter markers of a statement, in first-occurrence
// order, compared without regard to case. A marker is ':' followed by a
// letter or '_' and then letters, digits or '_'; nothing inside a '...' or
// "..." literal is a marker.
std::vector<std::string> ParameterNames(const std::string& sql);

}  // namespace ldb
