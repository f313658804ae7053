/*
 * Tells a usable SQLite file from a missing, foreign or damaged one in two stages, each reporting
 * trouble as a SqliteFileUnusable whose text names the cause. The first stage looks only at the
 * file system and the 100-byte header, so it needs no connection. The second needs an open
 * connection and lets SQLite examine the pages. The move to a server runs them in that order and
 * takes its lock in between.
 */
#include "shell/sqlite_file_check.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"

namespace shell {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero, the file's first 16 bytes
constexpr size_t kHeaderBytes = 100;

// Puts the first byte highest, as SQLite stores its header numbers: the bytes 0x10 0x00 give 4096.
// At most four bytes fit the result.
std::uint32_t BigEndian(const unsigned char* bytes, size_t count) {
  std::uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) value = (value << 8) | bytes[i];
  return value;
}

std::string NotADatabase(const fs::path& file, const std::string& why) {
  return "The file " + file.string() + " is not an SQLite database (" + why +
         "): name the shop's SQLite file, as the control database's row of kind 3 does";
}

}  // namespace

SqliteFileUnusable DamagedSqliteFile(const fs::path& file, const std::string& why) {
  return SqliteFileUnusable("The SQLite file " + file.string() + " is damaged (" + why +
                            "): copy the shop's last backup of it back, or repair it with SQLite's own tools, "
                            "and try again");
}

void RefuseFileThatIsNoSqliteDatabase(const fs::path& file) {
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  // Opening a missing file would make an empty database of it.
  if (!fs::exists(status))
    throw SqliteFileUnusable("The SQLite file " + file.string() + " is missing: no such file");
  if (!fs::is_regular_file(status)) throw SqliteFileUnusable(NotADatabase(file, "it is not a file"));
  const std::uintmax_t size = fs::file_size(file, error);
  if (error || size == 0) throw SqliteFileUnusable(NotADatabase(file, "it is empty"));
  std::ifstream in(file, std::ios::binary);
  // The zero fill keeps the comparison below defined for a file shorter than the header.
  std::array<unsigned char, kHeaderBytes> header{};
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  if (!in && in.gcount() == 0) throw SqliteFileUnusable(NotADatabase(file, "it cannot be read"));
  if (std::memcmp(header.data(), kMagic, sizeof kMagic) != 0)
    throw SqliteFileUnusable(NotADatabase(file, "it does not begin as one; a text file, or another program's"));
  if (size < kHeaderBytes) throw DamagedSqliteFile(file, "cut short inside its header");
  // The page size 1 stands for 65536; the page count is valid only when the
  // count of changes beside it matches the one the count was written with.
  const std::uint32_t sizeField = BigEndian(&header[16], 2);
  const std::uint64_t pageSize = sizeField == 1 ? 65536 : sizeField;
  const std::uint32_t pages = BigEndian(&header[28], 4);
  const bool countValid = pages != 0 && BigEndian(&header[24], 4) == BigEndian(&header[92], 4);
  // Only a file shorter than its count is refused, a longer one passes. With 4096-byte pages and a
  // count of 10, anything under 40960 bytes is cut short. The product is taken in 64 bits, so a
  // large database does not overflow it.
  if (countValid && size < pageSize * pages)
    throw DamagedSqliteFile(file, "cut short: " + std::to_string(size) + " bytes where its header counts " +
                                      std::to_string(pages) + " pages of " + std::to_string(pageSize) + " bytes, " +
                                      std::to_string(pageSize * pages));
}

void RefuseDamagedSqliteDatabase(const fs::path& file, ado::TADOConnection& connection) {
  std::string finding;
  try {
    ado::TADOQuery check;
    check.SetConnection(&connection);
    check.SQL().Add("pragma quick_check(1)");
    check.Open();
    finding = check.Eof() ? std::string("no answer from SQLite's check") : check.Fields()[0]->AsString();
    if (finding == "ok") return;
  } catch (const std::exception& e) {
    // An exception from the driver becomes the finding, so the caller gets the same damaged-file
    // error either way.
    finding = e.what();
  }
  throw DamagedSqliteFile(file, finding);
}

}  // namespace shell
