#include "platform/barcode/check_characters.h"

#include "platform/text/cp874.h"
#include "platform/text/utf8.h"

namespace barcode {

namespace {

constexpr std::size_t kEan13DataLength = 12;
constexpr std::string_view kCode39Characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// The character's code in the Thai code page, as the stored codes had it; one
// that the page lacks stands as the page's substitute.
int CodePageValue(char32_t c) {
  return text::Cp874ByteOf(c).value_or(static_cast<unsigned char>(text::kCp874Substitute));
}

}  // namespace

char Ean13CheckDigit(std::string_view code) {
  int sum = 0;
  std::size_t pos = 0;
  for (std::size_t position = 1; position <= kEan13DataLength && pos < code.size(); ++position) {
    const int value = CodePageValue(text::DecodeUtf8(code, pos)) - '0';
    sum += position % 2 == 1 ? value : 3 * value;
  }
  // A character below "0" makes the sum negative; the remainder is then at most
  // 0 and the result still a digit.
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::string CompleteEan13(std::string_view code) {
  const std::size_t length = text::Utf8Length(code);
  if (length < kEan13DataLength) return std::string(code);
  const std::string first12 = text::Utf8Copy(code, 1, kEan13DataLength);
  const std::string rest =
      text::Utf8Copy(code, kEan13DataLength + 2, static_cast<std::ptrdiff_t>(length));
  return first12 + Ean13CheckDigit(first12) + rest;
}

bool IsCode39Character(char c) {
  return c != '\0' && kCode39Characters.find(c) != std::string_view::npos;
}

std::optional<char> Code39CheckCharacter(std::string_view value) {
  std::size_t sum = 0;
  for (const char c : value) {
    if (!IsCode39Character(c)) return std::nullopt;
    sum += kCode39Characters.find(c);
  }
  return kCode39Characters[sum % kCode39Characters.size()];
}

}  // namespace barcode
