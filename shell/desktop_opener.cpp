#include "shell/desktop_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <thread>
#include <utility>

#include "platform/vcl/dialogs.h"

extern char** environ;

namespace shell {

namespace {

constexpr char kOpenerProgram[] = "xdg-open";

bool IsWebAddress(const std::string& path) { return path.find("://") != std::string::npos; }

// Starts "xdg-open <path>" and lets a helper thread collect it when it ends,
// so no finished child is left behind. A file that is not there, or no
// opener on the desktop, is said to the user, naming the file.
void OpenWithXdgOpen(const std::string& path) {
  std::string program = kOpenerProgram;
  std::string argument = path;
  if (!IsWebAddress(path)) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (!error) argument = absolute.string();
    if (!std::filesystem::exists(argument, error)) {
      vcl::ShowMessage("เปิดไฟล์ \"" + path + "\" ไม่ได้ : ไม่พบไฟล์นี้\nกรุณาตรวจสอบว่ามีไฟล์ " + argument +
                       " อยู่ในเครื่อง");
      return;
    }
  }
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    vcl::ShowMessage("เปิด \"" + path + "\" ไม่ได้ : ไม่พบโปรแกรมเปิดไฟล์ของเดสก์ท็อป (" + program +
                     ")\nกรุณาติดตั้งโปรแกรม " + program + " (แพ็กเกจ xdg-utils) แล้วลองอีกครั้ง");
    return;
  }
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

DesktopOpener& CurrentOpener() {
  static DesktopOpener opener;
  return opener;
}

}  // namespace

void OpenWithDesktop(const std::string& path) {
  const DesktopOpener& opener = CurrentOpener();
  if (opener) {
    opener(path);
  } else {
    OpenWithXdgOpen(path);
  }
}

DesktopOpener SetDesktopOpener(DesktopOpener opener) {
  return std::exchange(CurrentOpener(), std::move(opener));
}

}  // namespace shell
