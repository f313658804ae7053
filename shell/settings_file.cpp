/*
 * Reads a settings file as one trimmed value and replaces such a file as a whole.
 */
#include "shell/settings_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/vcl/errors.h"
#include "shell/text_trim.h"

namespace shell {

std::string ReadSettingsValue(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw vcl::EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(errno));
  std::ostringstream content;
  content << file.rdbuf();
  // The test is on `file`, not on `content`: an empty file sets the fail bit of `content`, yet is
  // a valid empty value.
  if (file.bad()) throw vcl::EFOpenError("Cannot read file \"" + path + "\"");
  return Trim(content.str());
}

void WriteSettingsValue(const std::string& path, const std::string& value) {
  // Written beside the file and moved over it, so that a failed write never
  // leaves the start-up a half-written value.
  const std::string written = path + ".new";
  {
    std::ofstream file(written, std::ios::binary | std::ios::trunc);
    if (!file) throw vcl::EFOpenError("Cannot create file \"" + path + "\". " + std::strerror(errno));
    file << value << "\r\n";
    // Closing writes out what is still buffered, so a full disk shows in the test below; the
    // destructor would hide it, and the rename would put a truncated file in place.
    file.close();
    if (!file) throw vcl::EFOpenError("Cannot write file \"" + path + "\"");
  }
  std::error_code error;
  std::filesystem::rename(written, path, error);
  if (error) {
    // Clears away the file beside it; the old settings file is still in place.
    std::filesystem::remove(written, error);
    throw vcl::EFOpenError("Cannot write file \"" + path + "\"");
  }
}

}  // namespace shell
