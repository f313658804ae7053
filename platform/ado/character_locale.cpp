#include "platform/ado/character_locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>

#include "platform/text/ascii_case.h"

namespace ado {

namespace {

constexpr const char* kUtf8Locale = "C.UTF-8";

bool CharacterLocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return text::SameText(codeset, "UTF-8") || text::SameText(codeset, "utf8");
}

std::string CharacterLocale() { return std::setlocale(LC_CTYPE, nullptr); }

}  // namespace

std::string UseUtf8CharacterLocale() {
  if (CharacterLocaleIsUtf8()) return CharacterLocale();
  // A locale of another character set, such as TIS-620, would hold Thai but
  // not every character the business data may carry; the data is Unicode.
  if (std::setlocale(LC_CTYPE, "") != nullptr && CharacterLocaleIsUtf8()) return CharacterLocale();
  const char* all = std::getenv("LC_ALL");
  setenv(all != nullptr && *all != '\0' ? "LC_ALL" : "LC_CTYPE", kUtf8Locale, 1);
  std::setlocale(LC_CTYPE, "");
  return CharacterLocale();
}

}  // namespace ado
