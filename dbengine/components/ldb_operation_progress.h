#pragma once
// The progress of one table copy, import or restructure: the table's before,
// progress and after events when it has them, and otherwise the engine's wait
// dialog with the operation's text, unless the database is in silent mode or
// the program has no windows.

#include <functional>
#include <string>

#include "dbengine/components/ldb_copy_records.h"

namespace ldb {

class TLDBTable;
class TfrmWait;

using TLDBTableEvent = std::function<void(TLDBTable& sender)>;

class TLDBOperationProgress {
 public:
  TLDBOperationProgress(TLDBTable& table, const TLDBTableEvent& before, const TLDBProgressEvent& progress,
                        const TLDBTableEvent& after, const std::string& dialogText);
  TLDBOperationProgress(const TLDBOperationProgress&) = delete;
  TLDBOperationProgress& operator=(const TLDBOperationProgress&) = delete;

  // The before event, or the dialog started with its bar at 0.
  void Begin();
  // What the record copy reports progress to.
  const TLDBProgressEvent& Progress() const { return progress_; }
  // The after event, or the dialog stopped.
  void End();

 private:
  TLDBTable& table_;
  const TLDBTableEvent& before_;
  const TLDBTableEvent& after_;
  std::string dialogText_;
  TfrmWait* dialog_ = nullptr;  // when the dialog serves
  TLDBProgressEvent progress_;
};

}  // namespace ldb
