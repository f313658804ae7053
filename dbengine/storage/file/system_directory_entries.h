#pragma once
// The contents of a database's system directory: where the database-wide internal files
// start, 5 bytes per entry in the order added.

#include <cstdint>
#include <span>
#include <vector>

namespace ldb {

enum class SystemFileKind : std::uint8_t { TableList = 1, SessionsFile = 2 };

class SystemDirectoryEntries {
public:
  static constexpr std::int32_t kEntrySize = 5;

  void AddEntry(SystemFileKind kind, std::int32_t startPage);
  // The start page of the first entry of the kind, or -1.
  std::int32_t FindEntry(SystemFileKind kind) const;

  std::vector<std::uint8_t> ToBytes() const;
  static SystemDirectoryEntries FromBytes(std::span<const std::uint8_t> bytes);

private:
  struct Entry {
    std::uint8_t kind;
    std::int32_t startPage;
  };
  std::vector<Entry> entries_;
};

}  // namespace ldb
