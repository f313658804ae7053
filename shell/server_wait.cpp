/*
 * Turns the text of the wait file into a number of seconds within the allowed range, or raises a
 * message that names the file.
 */
#include "shell/server_wait.h"

#include <charconv>
#include <filesystem>
#include <stdexcept>

#include "common/failure_message.h"
#include "platform/ado/connection_string.h"
#include "shell/settings_file.h"

namespace shell {

int ServerAnswerWaitOf(const std::string& path) {
  std::error_code absent;
  if (!std::filesystem::exists(path, absent)) return ado::kDefaultServerAnswerWaitSeconds;
  std::string text;
  try {
    text = ReadSettingsValue(path);
  } catch (const std::exception& error) {
    throw std::runtime_error(FileFailureMessage("อ่านไฟล์ตั้งค่า \"", path, "\" ไม่ได้", error.what()));
  }
  int seconds = 0;
  // The number has to fill the whole text: "30" passes, "30s" stops at the 's' and is refused, as
  // are "+30", an empty text and a number too large for an int.
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (failure != std::errc() || end != text.data() + text.size() || seconds < kShortestServerWaitSeconds ||
      seconds > kLongestServerWaitSeconds) {
    throw std::runtime_error(FileFailureMessage(
        "ไฟล์ \"", path,
        "\" ต้องมีจำนวนวินาทีที่รอคำตอบจากเซิร์ฟเวอร์ฐานข้อมูล เป็นเลขจำนวนเต็มตั้งแต่ " +
            std::to_string(kShortestServerWaitSeconds) + " ถึง " + std::to_string(kLongestServerWaitSeconds),
        "\"" + PrintableExcerpt(text) + "\""));
  }
  return seconds;
}

}  // namespace shell
