#pragma once
// The two stores a statement runs on: a database file, or the process's "MEMORY" store; and
// the rows of a request as text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ldb::statements_test {

// The rows of a request as text, as the fixtures read them.
using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

enum class Storage { File, Memory };

inline std::string StorageName(const ::testing::TestParamInfo<Storage>& info) {
  return info.param == Storage::File ? "File" : "Memory";
}

// A store with the set-up of its file: a password, and whether other processes share it.
struct StoreCase {
  Storage Store;
  const char* Password;
  bool MultiUser;
  const char* Name;
};

inline std::string StoreCaseName(const ::testing::TestParamInfo<StoreCase>& info) { return info.param.Name; }

// Every kind of store a transaction can end on: a plain, an encrypted and a shared file, and MEMORY.
inline const std::vector<StoreCase> kEveryStoreCase{{Storage::File, "", false, "File"},
                                                    {Storage::File, "pw", false, "EncryptedFile"},
                                                    {Storage::File, "", true, "SharedFile"},
                                                    {Storage::Memory, "", false, "Memory"}};

}  // namespace ldb::statements_test
