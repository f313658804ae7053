#pragma once
// Check characters of the symbologies, computed here rather than left to the
// encoder, because the product register completes codes with them as text.

#include <optional>
#include <string>
#include <string_view>

namespace barcode {

// The EAN-13 check digit of the first 12 characters of `code` (fewer are taken
// as they are): each character's value is its code in the Thai code page minus
// that of "0", odd positions weigh 1 and even ones 3, and the digit is
// (10 - sum mod 10) mod 10. Characters are not required to be digits, so a
// register code of any characters gets a digit as well.
char Ean13CheckDigit(std::string_view code);

// The code as an EAN-13 component takes it: a code of 12 characters gets the
// check digit appended, a code of 13 or more has its 13th character replaced
// by it, a shorter code is left as it is. Counts characters, not bytes.
std::string CompleteEan13(std::string_view code);

// The modulo-43 check character of a Code 39 value, or nothing when the value
// holds a character that Code 39 cannot carry.
std::optional<char> Code39CheckCharacter(std::string_view value);

// Whether Code 39 carries `c`: digits, capital letters, space and - . $ / + %.
bool IsCode39Character(char c);

}  // namespace barcode
