#pragma once
// A set of marked positions of one index, addressed by key path: what ApplyDistinct needs of
// a cursor's record bitmap in index mode. The record bitmap implements it.

#include <cstdint>

namespace ldb {

class TLDBKeyPath;

class KeyPathMarks {
public:
  virtual bool IsKeyPathIncluded(std::int32_t indexId, const TLDBKeyPath& keyPath) = 0;
  virtual void ExcludeKeyPath(std::int32_t indexId, const TLDBKeyPath& keyPath) = 0;

protected:
  ~KeyPathMarks() = default;
};

}  // namespace ldb
