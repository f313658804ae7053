/*
 * Moves a register window between its browsing and editing states and runs saves and deletes
 * around callbacks that the derived window supplies. The setup calls store plain pointers, which
 * are not owned, so the controls and the list query must live as long as the window uses them.
 * SetList has to come before the list, bookmark and delete methods, because list_ starts as null
 * and they all go through it. A successful Save ends in BrowseState, while a failed one leaves the
 * mode and the controls as they were.
 */
#include "registers/ref_register_form.h"

#include <exception>

#include "common/schema/business_schema.h"
#include "platform/data/field_type.h"
#include "platform/vcl/dialogs.h"

namespace registers {

namespace {

void EnableAll(const std::vector<vcl::TControl*>& controls, bool enabled) {
  for (vcl::TControl* control : controls) control->SetEnabled(enabled);
}

}  // namespace

void RefRegisterForm::DeclareTableFields(ado::TADOQuery& query, std::string_view table) {
  for (const schema::Column& column : schema::BusinessTable(table).columns) {
    // Only a text column passes its length: a text column of 80 gives 80, while any other type
    // gives 0 whatever the schema holds.
    const int size = column.type == schema::ColumnType::Text ? column.size : 0;
    query.CreateField(std::string(column.name), schema::FieldType(column.type), size);
  }
}

void RefRegisterForm::SetStatement(ado::TADOQuery& query, std::initializer_list<const char*> lines) {
  // Closed first, so the query is not left open on rows of the statement being replaced.
  query.Close();
  query.SQL().Clear();
  for (const char* line : lines) query.SQL().Add(line);
}

void RefRegisterForm::SetToolbar(std::vector<vcl::TControl*> browsing,
                                 std::vector<vcl::TControl*> editing) {
  browsing_ = std::move(browsing);
  editing_ = std::move(editing);
}

void RefRegisterForm::SetList(ado::TADOQuery& list, std::vector<vcl::TControl*> movers) {
  list_ = &list;
  movers_ = std::move(movers);
}

void RefRegisterForm::SetRecordFields(std::vector<vcl::TCustomEdit*> fields) {
  recordFields_ = std::move(fields);
}

void RefRegisterForm::BrowseState() {
  mode_ = EntryMode::Browsing;
  // Disabling comes before enabling here and in EditingState, so a control listed in both groups
  // ends up enabled in either state.
  EnableAll(editing_, false);
  EnableAll(browsing_, true);
  EnableAll(movers_, true);
  for (vcl::TCustomEdit* field : recordFields_) field->SetReadOnly(true);
}

void RefRegisterForm::EditingState(EntryMode mode) {
  mode_ = mode;
  EnableAll(browsing_, false);
  EnableAll(movers_, false);
  EnableAll(editing_, true);
  for (vcl::TCustomEdit* field : recordFields_) field->SetReadOnly(false);
}

bool RefRegisterForm::TakeFirstActivation() {
  // Read before it is cleared, so the first call returns true and later ones false.
  const bool first = firstActivation_;
  firstActivation_ = false;
  return first;
}

void RefRegisterForm::ReopenList() {
  // Closing and opening runs the query again to pick up written changes. The current row is not
  // restored, so callers position the list themselves.
  list_->Close();
  list_->Open();
}

bool RefRegisterForm::GoToRow(const std::string& column, const data::Variant& value) {
  // Without options the whole value must match; LocatePrefix passes loPartialKey, so there "12"
  // also finds "1205".
  return list_->Locate(column, value, data::TLocateOptions{});
}

bool RefRegisterForm::LocatePrefix(data::TDataSet& dataSet, const std::string& column,
                                   const std::string& text) {
  return dataSet.Locate(column, data::Variant(text), data::TLocateOptions{data::loPartialKey});
}

void RefRegisterForm::RememberCurrentRow() { rememberedRow_ = list_->GetBookmark(); }

void RefRegisterForm::ReturnToRememberedRow() {
  // The bookmark is empty until RememberCurrentRow has run, and its row may have gone since.
  if (!rememberedRow_.IsEmpty() && list_->BookmarkValid(rememberedRow_)) {
    list_->GotoBookmark(rememberedRow_);
  }
}

bool RefRegisterForm::Save(const std::function<int()>& write,
                           const std::function<void()>& showSavedRow) {
  try {
    // No exception is raised when an update matches no row, for instance after its row was deleted
    // elsewhere, so the count is tested too.
    if (write() == 0) {
      vcl::ShowMessage(CannotSaveMessage());
      return false;
    }
    showSavedRow();
  } catch (const std::exception&) {
    vcl::ShowMessage(CannotSaveMessage());
    return false;
  }
  BrowseState();
  return true;
}

bool RefRegisterForm::ConfirmAndDelete(const std::function<void()>& write) {
  // The empty test comes first, so the question is not asked when there is no row to delete.
  if (list_->IsEmpty() || !vcl::Confirm(DeleteQuestion())) return false;
  // An exception from write leaves the method here, before the list is reopened.
  write();
  ReopenList();
  list_->Last();
  return true;
}

}  // namespace registers
