#pragma once
// Failures said to the person at the shop: a Thai sentence that names what
// failed (which file or server) and what to check, and under it, on lines of
// its own, the text of the engine or the driver that failed.

#include <cstddef>
#include <string>
#include <string_view>

// The sentence, then the engine's or driver's own text.
std::string FailureMessage(const std::string& sentence, const std::string& cause);

// A database file that could not be opened or read (missing, empty, damaged,
// another password), named by its path.
std::string DatabaseFileFailureMessage(const std::string& path, const std::string& cause);

// At most `maxChars` characters of a file's text for a message, each one that
// is not printable ASCII or Thai (a control character, a byte that is no
// text, a letter the message's font may lack) shown as "?", and "..." after
// a text that was cut: a binary or huge settings file never floods the
// message.
std::string PrintableExcerpt(std::string_view text, std::size_t maxChars = 20);

// A file's path as a message names it: whole when it is printable and no
// longer than the longest path the system opens; otherwise (a settings file
// of garbage used as a folder) PrintableExcerpt of at most 200 characters,
// which never floods the message with its bytes.
std::string ShownPath(std::string_view path);

// FailureMessage whose sentence names the file `path`: the path shown as
// ShownPath shows it, in the sentence (`before` + path + `after`) and
// wherever the cause repeats it.
std::string FileFailureMessage(const std::string& before, const std::string& path, const std::string& after,
                               const std::string& cause);
