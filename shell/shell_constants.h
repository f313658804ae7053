#pragma once
// Messages and values more than one of the system windows uses.

#include <cstddef>

namespace shell {

inline constexpr const char* kRestartingMessage = "โปรแกรมจะปิดตัวเอง เพื่อ RESET ระบบใหม่...";
inline constexpr const char* kCannotSaveMessage = "ไม่สามารถบันทึกข้อมูลได้...";
// Saving failed and the user is asked to do it again.
inline constexpr const char* kCannotSaveRetryMessage = "ไม่สามารถบันทึกข้อมูลได้  ต้องดำเนินการใหม่อีกครั้ง...";

// The file of the working directory naming the data folder.
inline constexpr const char* kAppPathFile = "app_path.txt";

// The settings file naming the kind of database the system works on.
inline constexpr const char* kDatabaseKindFile = "App_Database.txt";

// Characters in the head of a document number (the part before the running number).
inline constexpr std::size_t kHeadLength = 4;

}  // namespace shell
