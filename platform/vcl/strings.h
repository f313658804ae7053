#pragma once
// TStrings: the list of texts of a combo box or radio group (Items). The
// control that holds the list is told of every change, with the first
// position whose text changed, so that it can keep its selection right.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TStrings {
 public:
  using ChangeHandler = std::function<void(int firstChanged)>;

  explicit TStrings(ChangeHandler onChange = {}) : onChange_(std::move(onChange)) {}
  TStrings(const TStrings&) = delete;
  TStrings& operator=(const TStrings&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& operator[](int index) const { return items_.at(static_cast<std::size_t>(index)); }
  const std::vector<std::string>& Items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  // Position of the first text equal to `text` (ASCII letter case ignored), or -1.
  int IndexOf(std::string_view text) const;

  void Set(int index, std::string text);
  int Add(std::string text);
  void Insert(int index, std::string text);
  void Delete(int index);
  void Clear();
  void Assign(std::vector<std::string> texts);

 private:
  void Changed(int firstChanged) {
    if (onChange_) onChange_(firstChanged);
  }

  std::vector<std::string> items_;
  ChangeHandler onChange_;
};

}  // namespace vcl
