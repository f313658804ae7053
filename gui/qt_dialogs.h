#pragma once
// The dialog service on screen: message boxes and input boxes with the
// system's texts, over the active window. A box without a caption of its
// own carries the application's title, and is wide enough to show it whole;
// its buttons read in the application's language (own_words.h).

#include "platform/vcl/dialogs.h"

namespace gui {

class QtDialogs : public vcl::DialogHandler {
 public:
  vcl::DialogAnswer Show(const vcl::DialogRequest& request) override;
};

}  // namespace gui
