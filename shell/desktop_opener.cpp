#include "shell/desktop_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <thread>
#include <utility>

extern char** environ;

namespace shell {

namespace {

// Starts "xdg-open <path>" and lets a helper thread collect it when it ends,
// so no finished child is left behind.
void OpenWithXdgOpen(const std::string& path) {
  std::string program = "xdg-open";
  std::string argument = path;
  if (path.find("://") == std::string::npos) {
    std::error_code error;
    const std::string absolute = std::filesystem::absolute(path, error).string();
    if (!error) argument = absolute;
  }
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return;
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
