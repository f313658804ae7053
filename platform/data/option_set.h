#pragma once
// A small set of the members of an unscoped option enumeration, written as
// {loCaseInsensitive, loPartialKey} where a set is expected.

#include <cstdint>
#include <initializer_list>

namespace data {

template <typename Option>
class TOptionSet {
 public:
  TOptionSet() = default;
  TOptionSet(std::initializer_list<Option> options) {
    for (Option option : options) Include(option);
  }
  bool Contains(Option option) const { return (bits_ & Bit(option)) != 0; }
  void Include(Option option) { bits_ |= Bit(option); }
  void Exclude(Option option) { bits_ &= ~Bit(option); }
  bool Empty() const { return bits_ == 0; }
  bool operator==(const TOptionSet&) const = default;

 private:
  static std::uint32_t Bit(Option option) { return 1u << static_cast<unsigned>(option); }
  std::uint32_t bits_ = 0;
};

}  // namespace data
