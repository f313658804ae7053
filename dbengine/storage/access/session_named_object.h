#pragma once
// TLDBSessionNamedObject: a value that one session keeps for an object of its database,
// found by the object's id, or by its name when the id is -1.

#include <cstdint>
#include <string>

namespace ldb {

class TLDBSessionNamedObject {
public:
  explicit TLDBSessionNamedObject(std::int32_t objectID) : ObjectID(objectID) {}
  virtual ~TLDBSessionNamedObject() = default;

  std::int32_t ObjectID;
  std::string Name;  // at most 255 characters
};

}  // namespace ldb
