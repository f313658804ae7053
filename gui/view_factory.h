#pragma once
// The one place that knows which view shows which kind of control.

#include <memory>

#include "gui/control_view.h"

namespace gui {

// A view for any control but a form; a kind without a view of its own gets
// an empty area that still holds its children.
std::unique_ptr<ControlView> MakeView(vcl::TControl& control);

}  // namespace gui
