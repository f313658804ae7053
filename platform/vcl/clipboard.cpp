/*
 * Routes clipboard text to the installed handler, or to one kept in memory when none is installed.
 * The choice is made anew on each call, so a handler swap takes effect at once.
 */
#include "platform/vcl/clipboard.h"

#include <utility>

namespace vcl {
namespace {

class MemoryClipboard : public ClipboardHandler {
 public:
  std::string Text() const override { return text_; }
  void SetText(const std::string& text) override { text_ = text; }

 private:
  std::string text_;
};

// Returned by reference so that SetClipboardHandler can replace the pointer in place.
std::shared_ptr<ClipboardHandler>& InstalledHandler() {
  static std::shared_ptr<ClipboardHandler> handler;
  return handler;
}

ClipboardHandler& CurrentClipboardHandler() {
  // Lives as long as the process, so its text is still there after another handler was installed
  // and removed.
  static MemoryClipboard memory;
  const auto& installed = InstalledHandler();
  return installed ? *installed : static_cast<ClipboardHandler&>(memory);
}

}  // namespace

std::shared_ptr<ClipboardHandler> SetClipboardHandler(std::shared_ptr<ClipboardHandler> handler) {
  return std::exchange(InstalledHandler(), std::move(handler));
}

std::string TClipboard::AsText() const { return CurrentClipboardHandler().Text(); }

void TClipboard::SetAsText(const std::string& text) { CurrentClipboardHandler().SetText(text); }

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}

}  // namespace vcl
