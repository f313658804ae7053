#pragma once
// A database file an earlier engine wrote, kept zlib-compressed beside the tests: it takes
// the place of the session's own file, which is then opened again.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dbengine/storage/streams/compression_codecs.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {

inline void OpenEarlierFile(StatementSession& file, const std::string& packedPath, std::int32_t fileBytes) {
  std::ifstream in(packedPath, std::ios::binary);
  const std::vector<std::uint8_t> packed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(DecompressBuffer(kCompressionZlib, packed.data(), static_cast<std::int32_t>(packed.size()), fileBytes,
                               bytes));
  EXPECT_EQ(bytes.size(), static_cast<std::size_t>(fileBytes));
  file.session.SetConnected(false);
  std::ofstream out(file.session.DatabaseFileName, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  file.session.SetConnected(true);
}

}  // namespace ldb::statements_test
