/*
 * Stores each state before telling its view, so a view that queries the object sees the new value;
 * views are optional.
 */
#include "common/document_state.h"

#include <utility>

void DocumentState::ShowToolbarBy(ToolbarView view) { toolbarView_ = std::move(view); }

void DocumentState::ShowModeBy(ModeView view) { modeView_ = std::move(view); }

void DocumentState::SetToolbar(ToolbarState state) {
  toolbar_ = state;
  if (toolbarView_) toolbarView_(state);
}

void DocumentState::Enter(EntryMode mode) {
  mode_ = mode;
  if (modeView_) modeView_(mode);
}
