/*
 * Builds the Thai refusal messages and the check that stops a save once the kind file differs from
 * its value at start. The file is read again on each call, so a change made while the program runs
 * is noticed at the next save.
 */
#include "shell/kind_check.h"

#include <stdexcept>

#include "common/failure_message.h"
#include "platform/vcl/dialogs.h"
#include "shell/settings_file.h"

namespace shell {

std::string DatabaseKindChanged(const std::string& kindFile, const std::string& kindAtStart,
                                const std::string& kindNow) {
  return "ไม่ได้บันทึกข้อมูล : ไฟล์ \"" + kindFile + "\" เปลี่ยนระบบฐานข้อมูลจาก \"" + PrintableExcerpt(kindAtStart) +
         "\" เป็น \"" + PrintableExcerpt(kindNow) +
         "\" หลังจากโปรแกรมนี้เริ่มทำงาน (เช่น ย้ายข้อมูลของร้านไปยังเซิร์ฟเวอร์แล้ว)  "
         "กรุณาปิดโปรแกรมแล้วเปิดใหม่ เพื่อทำงานกับฐานข้อมูลที่ใช้อยู่ในขณะนี้";
}

std::string DataBeingMoved(const std::string& dataFolder) {
  return "ข้อมูลของร้านในโฟลเดอร์ \"" + dataFolder +
         "\" กำลังถูกย้ายไปยังเซิร์ฟเวอร์ฐานข้อมูล  กรุณาเปิดโปรแกรมอีกครั้งเมื่อย้ายเสร็จแล้ว";
}

// Both texts are moved into the returned function, which can therefore outlive its caller's
// variables.
std::function<void()> UnchangedDatabaseKindCheck(std::string kindFile, std::string kindAtStart) {
  return [kindFile = std::move(kindFile), kindAtStart = std::move(kindAtStart)] {
    std::string refusal;
    try {
      const std::string kindNow = ReadSettingsValue(kindFile);
      if (kindNow == kindAtStart) return;
      refusal = DatabaseKindChanged(kindFile, kindAtStart, kindNow);
    } catch (const std::exception& error) {
      // A failed read refuses the save as well, since the current kind is then unknown.
      refusal = FailureMessage("ไม่ได้บันทึกข้อมูล : อ่านไฟล์ระบบฐานข้อมูล \"" + kindFile +
                                   "\" ไม่ได้ จึงไม่ทราบว่าฐานข้อมูลที่ใช้อยู่ยังเป็นฐานข้อมูลของร้านหรือไม่",
                               error.what());
    }
    // Shown before the throw, because the exception leaves the function at once.
    vcl::ShowFailureCause(refusal);
    throw std::runtime_error(refusal);
  };
}

}  // namespace shell
