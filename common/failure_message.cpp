/*
 * Builds failure texts in layers: PrintableExcerpt cleans and cuts, ShownPath decides whether a
 * path needs that, and FileFailureMessage applies the result to sentence and cause before
 * FailureMessage joins them.
 */
#include "common/failure_message.h"

#include "platform/text/utf8.h"

std::string FailureMessage(const std::string& sentence, const std::string& cause) {
  return sentence + "\n\n" + cause;
}

std::string DatabaseFileFailureMessage(const std::string& path, const std::string& cause) {
  return FileFailureMessage("เปิดไฟล์ฐานข้อมูล \"", path,
                            "\" ไม่ได้ : กรุณาตรวจสอบว่ามีไฟล์นี้อยู่ ไฟล์ไม่ว่างเปล่าหรือเสียหาย "
                            "หากเสียหายให้นำไฟล์ที่สำรองไว้กลับมาใช้",
                            cause);
}

std::string ShownPath(std::string_view path) {
  // The longest path a program may hand the system (PATH_MAX, its ending
  // zero included).
  constexpr std::size_t kLongestPathChars = 4095;
  constexpr std::size_t kGarbageExcerptChars = 200;
  // The size test counts bytes and runs first, so an overlong path is never decoded in full here;
  // the comparison fails as soon as one character became "?".
  if (path.size() <= kLongestPathChars && PrintableExcerpt(path, kLongestPathChars) == path) return std::string(path);
  return PrintableExcerpt(path, kGarbageExcerptChars);
}

std::string FileFailureMessage(const std::string& before, const std::string& path, const std::string& after,
                               const std::string& cause) {
  const std::string shown = ShownPath(path);
  std::string shownCause = cause;
  if (!path.empty() && shown != path) {
    // The search resumes after the inserted text, so a replacement is never searched again and the
    // loop ends.
    for (std::size_t at = shownCause.find(path); at != std::string::npos;
         at = shownCause.find(path, at + shown.size())) {
      shownCause.replace(at, path.size(), shown);
    }
  }
  return FailureMessage(before + shown + after, shownCause);
}

std::string PrintableExcerpt(std::string_view text, std::size_t maxChars) {
  std::string excerpt;
  std::size_t shown = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    // Tested before the next character is read, so only a real cut adds dots: with maxChars 3,
    // "abcd" gives "abc..." but "abc" stays whole.
    if (shown == maxChars) return excerpt + "...";
    const char32_t c = text::DecodeUtf8(text, pos);
    // The letters a shop's settings hold: printable ASCII and Thai.
    const bool printable = (c >= U' ' && c < U'\x7f') || (c >= U'\u0e01' && c <= U'\u0e5b');
    text::AppendUtf8(excerpt, printable ? c : U'?');
    ++shown;
  }
  return excerpt;
}
