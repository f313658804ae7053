// ldb_file_dump: prints what a database file holds, read by the file map alone.
//   ldb_file_dump FILE [--password TEXT] pages       one line per page: number, kind, chain, table
//   ldb_file_dump FILE [--password TEXT] tables      each table's fields, indexes and counters,
//                                                    and whether it is a restructure's scratch copy
//   ldb_file_dump FILE [--password TEXT] rows TABLE  one line per record, values tab-separated
// A live journal beside the file is put back in memory first, as the next opener would.

#include <iostream>
#include <string>
#include <vector>

#include "dbengine/tools/file_dump/file_map.h"

namespace {

using ldb::file_dump::MappedFile;

int Usage() {
  std::cerr << "usage: ldb_file_dump FILE [--password TEXT] pages | tables | rows TABLE\n";
  return 2;
}

void PrintPages(const MappedFile& file) {
  std::cout << "page size " << file.PageSize() << ", " << file.PageCount() << " pages"
            << (file.Encrypted() ? ", encrypted" : "") << ", journal images put back " << file.JournalImages()
            << "\n";
  for (std::int32_t pageNo = 0; pageNo < file.PageCount(); ++pageNo) {
    const ldb::file_dump::PageView page = file.Page(pageNo);
    std::cout << pageNo << "\tkind " << page.Kind << "\tnext " << page.NextPage << "\ttable " << page.OwningTable
              << (page.WasEncrypted ? "\tdecrypted" : "") << "\n";
  }
}

void PrintTables(const MappedFile& file) {
  for (const ldb::file_dump::TableShape& table : file.Tables()) {
    std::cout << "table " << table.Name << (table.Scratch ? " scratch" : "") << " id " << table.Id << " records " << table.RecordCount
              << " record size " << table.StoredRecordSize << (table.RecordsAtLength ? " at length" : "")
              << " constraints " << table.ConstraintCount << "\n";
    for (const auto& field : table.Fields)
      std::cout << "  field " << field.Name << " type " << static_cast<int>(field.BaseType) << " size " << field.Size
                << " at " << field.StoredOffset << "\n";
    for (const auto& index : table.Indexes) {
      std::cout << "  index " << index.Name << " root " << index.RootPage << (index.Primary ? " primary" : "")
                << (index.Unique ? " unique" : "") << (index.Kind == 1 ? " narrow-leaves" : "") << " on";
      for (const auto& column : index.Columns) std::cout << " " << column;
      std::cout << "\n";
    }
  }
}

int PrintRows(const MappedFile& file, const std::string& name) {
  for (const ldb::file_dump::TableShape& table : file.Tables()) {
    if (table.Name != name) continue;
    for (const std::vector<std::string>& row : file.Rows(table)) {
      for (std::size_t i = 0; i < row.size(); ++i) std::cout << (i == 0 ? "" : "\t") << row[i];
      std::cout << "\n";
    }
    return 0;
  }
  std::cerr << "no table " << name << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string password;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] != "--password") continue;
    password = args[i + 1];
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i + 2));
    break;
  }
  if (args.size() < 2) return Usage();
  try {
    const MappedFile file(args[0], password);
    if (args[1] == "pages" && args.size() == 2) PrintPages(file);
    else if (args[1] == "tables" && args.size() == 2) PrintTables(file);
    else if (args[1] == "rows" && args.size() == 3) return PrintRows(file, args[2]);
    else return Usage();
  } catch (const std::exception& error) {
    std::cerr << "ldb_file_dump: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
