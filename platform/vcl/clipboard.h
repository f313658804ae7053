#pragma once
// The clipboard: text a window copies for the user to paste elsewhere (a
// product code copied in one window and pasted into another, or into another
// program). The front end installs a handler over the desktop's clipboard;
// without one the text is kept in memory, so a headless test can read back
// what a window copied.

#include <memory>
#include <string>

namespace vcl {

class ClipboardHandler {
 public:
  virtual ~ClipboardHandler() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
};

// Installs the handler that holds the clipboard from now on and returns the
// previous one; nullptr goes back to the in-memory clipboard.
std::shared_ptr<ClipboardHandler> SetClipboardHandler(std::shared_ptr<ClipboardHandler> handler);

class TClipboard {
 public:
  std::string AsText() const;
  void SetAsText(const std::string& text);
  void Clear() { SetAsText({}); }
};

// The clipboard of the process.
TClipboard& Clipboard();

}  // namespace vcl
