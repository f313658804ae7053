/*
 * Chooses, once at construction, between the table's events and the wait dialog, for Begin,
 * Progress and End to use around the operation.
 */
#include "dbengine/components/ldb_operation_progress.h"

#include "dbengine/components/frm_wait.h"
#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_table.h"
#include "platform/vcl/application.h"

namespace ldb {

namespace {

// The table's database is known once the table has been open.
bool SilentMode(const TLDBTable& table) {
  return table.Database() != nullptr && table.Database()->SilentMode();
}

}  // namespace

// `before` and `after` are kept by reference and must outlive this object; `progress` is copied.
TLDBOperationProgress::TLDBOperationProgress(TLDBTable& table, const TLDBTableEvent& before,
                                             const TLDBProgressEvent& progress, const TLDBTableEvent& after,
                                             const std::string& dialogText)
    : table_(table), before_(before), after_(after), dialogText_(dialogText) {
  const bool dialogAllowed = vcl::Application != nullptr && !SilentMode(table);
  // With neither an event nor a permitted dialog, progress_ stays empty.
  if (progress) {
    progress_ = progress;
  } else if (dialogAllowed) {
    progress_ = [](data::TDataSet&, int percent, bool& continueWork) {
      continueWork = WaitDialog().Progress(percent);
    };
  }
  // One missing event is enough to need the dialog, as Begin and End each test their own event
  // first.
  if (dialogAllowed && (!before_ || !after_)) dialog_ = &WaitDialog();
}

void TLDBOperationProgress::Begin() {
  if (before_) {
    before_(table_);
  } else if (dialog_ != nullptr) {
    dialog_->pb->SetPosition(0);
    dialog_->StartWait(dialogText_);
  }
}

void TLDBOperationProgress::End() {
  if (after_)
    after_(table_);
  else if (dialog_ != nullptr)
    dialog_->StopWait();
}

}  // namespace ldb
