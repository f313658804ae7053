/*
 * Builds the Thai texts shown when the start-up fails, each joining what failed, what the user
 * should check and, where there is one, the cause passed in. The functions keep no state and only
 * return text. The two that take a connection string name the database through DatabasePlace and
 * have other words ready for when it returns nothing.
 */
#include "shell/startup_failures.h"

#include "common/failure_message.h"
#include "common/connection_target.h"

namespace shell {

std::string SettingsFileFailure(const std::string& path, const std::string& cause) {
  return FileFailureMessage("อ่านไฟล์ตั้งค่า \"", path,
                            "\" ไม่ได้ : กรุณาตรวจสอบว่ามีไฟล์นี้อยู่ในโฟลเดอร์ และโปรแกรมมีสิทธิ์อ่านไฟล์นี้",
                            cause);
}

std::string ProviderMissing(const std::string& kind, const std::string& kindFile, const std::string& controlFile) {
  // The kind comes from a settings file that may hold anything, so only a printable excerpt of it
  // is shown, in both places.
  const std::string shownKind = PrintableExcerpt(kind);
  return shownKind + "   ไม่พบข้อมูล PROVIDER ...\nไฟล์ \"" + ShownPath(kindFile) + "\" ระบุระบบฐานข้อมูล \"" +
         shownKind + "\" ซึ่งไม่มีข้อมูลการเชื่อมต่อในฐานข้อมูลควบคุม \"" + ShownPath(controlFile) +
         "\" กรุณาตรวจสอบไฟล์ทั้งสอง";
}

std::string BusinessConnectionFailure(const std::string& connectionString, const std::string& controlFile,
                                      const std::string& cause) {
  const ConnectionTarget target(connectionString);
  const std::string place = DatabasePlace(connectionString);
  // With no place to name, the connection data itself is at fault, so the user is sent to the
  // control database's PROVIDER row instead of to a server or file.
  if (place.empty()) {
    return FailureMessage("ข้อมูลการเชื่อมต่อฐานข้อมูลของร้านในฐานข้อมูลควบคุม \"" + controlFile +
                              "\" ไม่ระบุเซิร์ฟเวอร์ ไฟล์ หรือแหล่งข้อมูลที่ใช้ได้ : "
                              "กรุณาตรวจสอบข้อมูล PROVIDER ของระบบฐานข้อมูลที่เลือกใช้",
                          cause);
  }
  // A named server calls for checking the network, user, password and database name; without one,
  // the advice is that the database exists and is undamaged.
  const std::string check = !target.server.empty() ? "กรุณาตรวจสอบว่าเซิร์ฟเวอร์เปิดทำงานอยู่และเครือข่ายใช้ได้ "
                                                     "ชื่อผู้ใช้ รหัสผ่าน และชื่อฐานข้อมูลถูกต้อง"
                                                   : "กรุณาตรวจสอบว่ามีฐานข้อมูลนี้อยู่ และไม่เสียหาย";
  return FailureMessage("เชื่อมต่อ" + place + " ไม่ได้ : " + check, cause);
}

std::string OfficeSettingsFailure(const std::string& connectionString, const std::string& cause) {
  const std::string place = DatabasePlace(connectionString);
  return FailureMessage("อ่านข้อมูลร้าน (ตาราง keldasys) จาก" + (place.empty() ? "ฐานข้อมูลของร้าน" : place) +
                            " ไม่ได้ : กรุณาตรวจสอบว่าเป็นฐานข้อมูลของโปรแกรมนี้ มีตารางครบ และไม่เสียหาย",
                        cause);
}

}  // namespace shell
