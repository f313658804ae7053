#pragma once
// The two stores a statement runs on: a database file, or the process's "MEMORY" store.

#include <gtest/gtest.h>

#include <string>

namespace ldb::statements_test {

enum class Storage { File, Memory };

inline std::string StorageName(const ::testing::TestParamInfo<Storage>& info) {
  return info.param == Storage::File ? "File" : "Memory";
}

}  // namespace ldb::statements_test
