#pragma once
// RefRegisterForm: the design the reference registers share - brands, rental
// types, member grades, price levels, mixed-goods price levels, quick-sale
// buttons - and that the product and party registers build on.
//
// A register shows a list of rows and edits one row at a time:
//  - Browsing: the tool bar's browse controls (add, edit, delete, refresh,
//    close, search) are enabled and its editing controls (save, cancel)
//    disabled; the list moves freely; the record fields the member locks are
//    read-only.
//  - Adding or Editing: the reverse. The list and every control that moves it
//    (grids, navigator, search panel, a key drop-down) is disabled, so the
//    row a save writes is always the row whose editing began, and the row
//    the fields show.
//  - Save: the member checks its fields (showing its own message when they
//    are incomplete), then Save() runs the member's statement and puts the
//    list on the saved row. A statement or a reopening that fails, or a
//    statement that changes no row, shows kCannotSaveMessage and keeps the
//    editing state: the user may correct and save again, or cancel.
//  - Delete asks kDeleteQuestion first; the list then reopens on its last row.
// Every value goes into a statement as a bound parameter.
//
// A member builds its components in its constructor, then sets the design up:
//   SetToolbar({SpeedButton1, SpeedButton3, SpeedButton2}, {SpeedButton6, Button8});
//   SetList(*Table1, {DBGrid1, DBNavigator1});
//   SetRecordFields({Edit2, Edit3});   // only where the fields lock while browsing
// and its handlers call BrowseState(), EditingState(EntryMode::Adding),
// Save(...) and ConfirmAndDelete(...). The window state (mode, remembered row, first
// activation) belongs to each window object.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/document_state.h"
#include "platform/ado/ado_query.h"
#include "platform/data/bookmark.h"
#include "platform/data/variant.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/form_builder.h"
#include "platform/vcl/label.h"

namespace registers {

inline constexpr const char* kCannotSaveMessage = "ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ";
inline constexpr const char* kDeleteQuestion = "ต้องการลบข้อมูลนี้ ?";
inline constexpr const char* kDuplicateCodeMessage = "รหัสข้อมูลซ้ำ ...";
inline constexpr const char* kIncompleteMessage = "ข้อมูลไม่ครบ ไม่สามารถบันทึกได้";

class RefRegisterForm : public vcl::TForm {
 public:
  // Browsing, or Adding or Editing, which says which statement a save runs.
  EntryMode Mode() const { return mode_; }
  bool Editing() const { return mode_ != EntryMode::Browsing; }

 protected:
  explicit RefRegisterForm(vcl::TComponent* owner) : vcl::TForm(owner) {}

  // --- building the form ---
  // Where a register window puts a field's caption: `width` wide, 4 points
  // before the field and 4 below its top.
  static constexpr vcl::FieldCaption RegisterCaption(int width = 110) { return {.width = width, .gap = 4, .drop = 4}; }
  // Declares every column of the business table as a field of the query, so
  // a database whose table lacks one makes the list fail to open.
  static void DeclareTableFields(ado::TADOQuery& query, std::string_view table);
  // Replaces the statement of `query` with these lines.
  static void SetStatement(ado::TADOQuery& query, std::initializer_list<const char*> lines);

  // --- setting the design up ---
  void SetToolbar(std::vector<vcl::TControl*> browsing, std::vector<vcl::TControl*> editing);
  void SetList(ado::TADOQuery& list, std::vector<vcl::TControl*> movers);
  void SetRecordFields(std::vector<vcl::TCustomEdit*> fields);

  // --- states ---
  // Browsing: browse controls on, editing controls off, list movable,
  // locked fields read-only.
  void BrowseState();
  // Adding or Editing: the reverse.
  void EditingState(EntryMode mode);
  // True at the first activation only; later activations (switching between
  // windows) change nothing.
  bool TakeFirstActivation();

  // --- the list ---
  void ReopenList();
  // Makes the first row whose column equals the value current; false (the
  // list staying where it is) when there is none.
  bool GoToRow(const std::string& column, const data::Variant& value);
  // The first row whose column begins with the text, letter case counting.
  static bool LocatePrefix(data::TDataSet& dataSet, const std::string& column,
                           const std::string& text);
  void RememberCurrentRow();
  // Back on the remembered row, when it is still there.
  void ReturnToRememberedRow();

  // --- statements ---
  // Runs `write` (which builds and runs the statement and returns the rows it
  // changed), then `showSavedRow` (which reopens the list on the saved row),
  // and returns to browsing. A failure of either, or no changed row, shows
  // CannotSaveMessage(), keeps editing and returns false.
  bool Save(const std::function<int()>& write, const std::function<void()>& showSavedRow);
  // On a row of the list, asks DeleteQuestion(); on Yes runs `write`, reopens
  // the list and moves it to its last row. False when nothing was deleted.
  bool ConfirmAndDelete(const std::function<void()>& write);

  // The texts of a failed save and of the delete question; registers that
  // follow the language setting give their English texts here.
  virtual std::string CannotSaveMessage() const { return kCannotSaveMessage; }
  virtual std::string DeleteQuestion() const { return kDeleteQuestion; }

 private:
  EntryMode mode_ = EntryMode::Browsing;
  bool firstActivation_ = true;
  std::vector<vcl::TControl*> browsing_;
  std::vector<vcl::TControl*> editing_;
  std::vector<vcl::TControl*> movers_;
  std::vector<vcl::TCustomEdit*> recordFields_;
  ado::TADOQuery* list_ = nullptr;
  data::TBookmark rememberedRow_;
};

}  // namespace registers
