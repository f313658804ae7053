// The program's entry. For now it offers one command: making a new data folder.

#include <filesystem>
#include <iostream>
#include <string_view>
#include <vector>

#include "shell/data_folder.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: veltorent --new-data-folder <folder>\n"
    "  Makes a new data folder with an SQLite business database and writes\n"
    "  app_path.txt into the current directory, pointing at the folder.\n";

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--new-data-folder") {
    return shell::NewDataFolderCommand(args[1], std::filesystem::current_path(), std::cout,
                                       std::cerr);
  }
  const bool askedForHelp = args.size() == 1 && (args[0] == "--help" || args[0] == "-h");
  (askedForHelp ? std::cout : std::cerr) << kUsage;
  return askedForHelp ? 0 : 2;
}
