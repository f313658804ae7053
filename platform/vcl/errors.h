#pragma once
// The errors of the component layer. All but EDriverError are what a user
// sees in the standard error box when a handler lets them escape.

#include <stdexcept>
#include <string>

namespace vcl {

// A component operation refused: a duplicate name, an unknown form class.
class EComponentError : public std::runtime_error {
 public:
  explicit EComponentError(const std::string& message) : std::runtime_error(message) {}
};

// An operation not allowed in the present state ("Cannot make a visible window modal").
class EInvalidOperation : public std::runtime_error {
 public:
  explicit EInvalidOperation(const std::string& message) : std::runtime_error(message) {}
};

// A file that cannot be opened or read.
class EFOpenError : public std::runtime_error {
 public:
  explicit EFOpenError(const std::string& message) : std::runtime_error(message) {}
};

// A picture file whose content is not a picture this layer reads.
class EInvalidGraphic : public std::runtime_error {
 public:
  explicit EInvalidGraphic(const std::string& message) : std::runtime_error(message) {}
};

// Never shown to a user: the test driver was asked for something a user
// could not do (click a disabled button), or a modal window waited for input
// that the test did not script. It passes through the layer's error reporting
// untouched so that the test sees it.
class EDriverError : public std::logic_error {
 public:
  explicit EDriverError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace vcl
