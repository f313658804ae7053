#pragma once
// The state of a document window: what it does with the document it shows
// (browses it, writes a new one, changes the shown one) and which of its tool
// bar's states is on. The states have names, so a misspelt state does not
// compile. A window keeps for itself which buttons each tool bar state
// enables, and what else a change of mode shows (a colour, a caption): it
// hands the state its views of both.
//
// A window's line entry has the same three modes; it uses EntryMode alone.

#include <functional>

// What a document window, or its line entry, does with what it shows.
enum class EntryMode {
  Browsing,  // shows what is stored; nothing is being written
  Adding,    // a new document (or line) is being written
  Editing,   // the shown document (or line) is being changed
};

// The tool bar of a document window.
enum class ToolbarState {
  Writing,   // a document is being written: only saving and cancelling are on
  Browsing,  // browsing, after activation, a cancel or a delete
  Saved,     // browsing the document just saved: it can be printed
};

class DocumentState {
 public:
  using ModeView = std::function<void(EntryMode)>;
  using ToolbarView = std::function<void(ToolbarState)>;

  // The window's views: the one that sets its buttons for each tool bar
  // state, and (where the window shows its mode) the one that shows each mode entered.
  void ShowToolbarBy(ToolbarView view);
  void ShowModeBy(ModeView view);

  EntryMode Mode() const { return mode_; }
  bool IsBrowsing() const { return mode_ == EntryMode::Browsing; }
  bool IsAdding() const { return mode_ == EntryMode::Adding; }
  bool IsEditing() const { return mode_ == EntryMode::Editing; }

  // The transitions a document window makes.
  void StartNew() { Enter(EntryMode::Adding); }
  void StartEditing() { Enter(EntryMode::Editing); }
  // Saved, cancelled, or (at activation) the first document shown.
  void Browse() { Enter(EntryMode::Browsing); }

  // Puts the tool bar in `state`; it keeps it until told another.
  void SetToolbar(ToolbarState state);
  ToolbarState Toolbar() const { return toolbar_; }

 private:
  void Enter(EntryMode mode);

  EntryMode mode_ = EntryMode::Browsing;
  ToolbarState toolbar_ = ToolbarState::Browsing;
  ToolbarView toolbarView_;
  ModeView modeView_;
};
