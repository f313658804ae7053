#pragma once
// The two error classes of the dataset model: a value that cannot be read in
// the form asked for, and a dataset or field operation that is not allowed.

#include <stdexcept>
#include <string>

namespace data {

// A text or value that does not convert ("'abc' is not a valid floating point value").
class EConvertError : public std::runtime_error {
 public:
  explicit EConvertError(const std::string& message) : std::runtime_error(message) {}
};

// A dataset, field or parameter operation refused ("Field 'X' not found").
// The engine's dataset errors descend from it.
class EDatabaseError : public std::runtime_error {
 public:
  explicit EDatabaseError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace data
