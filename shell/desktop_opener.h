#pragma once
// Opening a file with the desktop's own application for it (a help video in
// the video player, a help page in the browser), as a user double-clicking
// the file would, or a web page in the browser. The program does not wait for
// it. A file that is not there, or a desktop without its opener, is said in a
// message that names the file.

#include <functional>
#include <string>

namespace shell {

using DesktopOpener = std::function<void(const std::string& path)>;

// Opens `path` (relative to the working directory unless absolute, or a web
// address such as "https://...") through the opener installed, by default
// the desktop's "xdg-open".
void OpenWithDesktop(const std::string& path);

// Installs the opener used from now on and returns the previous one; an empty
// opener puts the desktop's back. Tests install one that records the paths.
DesktopOpener SetDesktopOpener(DesktopOpener opener);

}  // namespace shell
