/*
 * Builds the Thai texts for two database failures, an unreachable server and data held by another
 * station, and registers the handlers that show them. Once ShowServerUnreachableBoxes has run, the
 * ado layer gives a handler the connection string and the driver's message; the handler composes
 * the text and passes it to vcl::ShowFailureCause.
 */
#include "common/server_unreachable.h"

#include "common/connection_target.h"
#include "common/failure_message.h"
#include "platform/ado/ado_connection.h"
#include "platform/vcl/dialogs.h"

std::string ServerUnreachableMessage(const std::string& connectionString, const std::string& cause) {
  const std::string place = DatabasePlace(connectionString);
  // When no place can be named, general words for the shop's database fill the gap, so the
  // sentence still reads whole.
  return FailureMessage("ติดต่อ" + (place.empty() ? "ฐานข้อมูลของร้าน" : place) +
                            " ไม่ได้ในขณะนี้ : งานที่สั่งยังไม่ได้ทำและไม่ได้บันทึกสิ่งใด ข้อมูลบนหน้าจอยังอยู่ครบ  "
                            "กรุณาตรวจสอบว่าเซิร์ฟเวอร์เปิดทำงานอยู่และเครือข่ายใช้ได้ แล้วทำรายการเดิมอีกครั้ง",
                        cause);
}

std::string DataHeldMessage(const std::string& connectionString, const std::string& cause) {
  const std::string place = DatabasePlace(connectionString);
  return FailureMessage("บันทึกไม่ได้ในขณะนี้ : งานที่ยังไม่เสร็จของเครื่องอื่น (เช่น เครื่องที่หลุดจากเครือข่ายระหว่างบันทึก) "
                        "ยังจับข้อมูลที่ต้องใช้ใน" + (place.empty() ? "ฐานข้อมูลของร้าน" : place) +
                            " ไว้ : ไม่ได้บันทึกสิ่งใด ข้อมูลบนหน้าจอยังอยู่ครบ  "
                            "เซิร์ฟเวอร์จะยกเลิกงานที่ค้างนั้นเอง กรุณารอสักครู่ แล้วทำรายการเดิมอีกครั้ง",
                        cause);
}

void ShowServerUnreachableBoxes() {
  // Neither handler captures anything, so both can be kept and called long after this function has
  // returned.
  ado::SetConnectionLossNotice([](const std::string& connectionString, const std::string& cause) {
    vcl::ShowFailureCause(ServerUnreachableMessage(connectionString, cause));
  });
  ado::SetDataHeldNotice([](const std::string& connectionString, const std::string& cause) {
    vcl::ShowFailureCause(DataHeldMessage(connectionString, cause));
  });
}
