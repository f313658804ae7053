#pragma once
// The clipboard service over the desktop's clipboard, so text a window copies
// can be pasted into any program, and text copied elsewhere pasted here.

#include "platform/vcl/clipboard.h"

namespace gui {

class QtClipboard : public vcl::ClipboardHandler {
 public:
  std::string Text() const override;
  void SetText(const std::string& text) override;
};

}  // namespace gui
