/*
 * Carries state changes and data events from a dataset to the links of a data source and then to
 * the source's own handlers. Links and source point at each other, so attaching, detaching and
 * destruction update both sides. State travels separately from data: ReportState compares the
 * current state with the last one reported and speaks up only on a difference, while DataEvent
 * forwards the rest as long as the source is enabled.
 */
#include "platform/data/data_source.h"

#include <algorithm>

namespace data {

// --- TDataLink ---

TDataLink::~TDataLink() {
  if (dataSource_ != nullptr) std::erase(dataSource_->links_, this);
}

void TDataLink::SetDataSource(TDataSource* source) {
  if (source == dataSource_) return;
  // Taken before the switch, so that only a real difference is announced: moving between two
  // sources that are both browsing calls neither ActiveChanged nor EditingChanged.
  bool wasActive = Active();
  bool wasEditing = Editing();
  if (dataSource_ != nullptr) std::erase(dataSource_->links_, this);
  dataSource_ = source;
  if (dataSource_ != nullptr) dataSource_->links_.push_back(this);
  StateChanged(wasActive, wasEditing);
}

TDataSet* TDataLink::DataSet() const {
  return dataSource_ != nullptr ? dataSource_->DataSet() : nullptr;
}

bool TDataLink::Active() const {
  return dataSource_ != nullptr && dataSource_->State() != dsInactive;
}

bool TDataLink::Editing() const {
  return dataSource_ != nullptr && IsEditing(dataSource_->State());
}

void TDataLink::StateChanged(bool wasActive, bool wasEditing) {
  if (Active() != wasActive) ActiveChanged();
  if (Editing() != wasEditing) EditingChanged();
}

void TDataLink::Notify(TDataEvent event, TField* field) {
  switch (event) {
    case deFieldChange:
    case deRecordChange: RecordChanged(field); break;
    case deDataSetChange: DataSetChanged(); break;
    case deDataSetScroll: DataSetScrolled(); break;
    case deLayoutChange: LayoutChanged(); break;
    case deUpdateRecord: UpdateData(); break;
    // Links hear of state through StateChanged instead.
    case deUpdateState: break;
  }
}

// --- TDataSource ---

TDataSource::~TDataSource() {
  // The owner of the handlers may already be going away.
  OnStateChange = nullptr;
  OnDataChange = nullptr;
  OnUpdateData = nullptr;
  SetDataSet(nullptr);
  // Walks a copy because each SetDataSource(nullptr) erases its link from links_.
  for (TDataLink* link : std::vector<TDataLink*>(links_)) link->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
  if (dataSet == dataSet_) return;
  if (dataSet_ != nullptr) {
    dataSet_->DetachDataSource(this);
    dataSet_ = nullptr;
    // Reporting between the two datasets makes links see an inactive moment even when both are
    // open, so they drop what they held of the old one.
    ReportState(reportedState_);
  }
  if (dataSet != nullptr) {
    dataSet_ = dataSet;
    dataSet_->AttachDataSource(this);
    ReportState(reportedState_);
  }
}

void TDataSource::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  ReportState(reportedState_);
}

TDataSetState TDataSource::State() const {
  return dataSet_ != nullptr && enabled_ ? dataSet_->State() : dsInactive;
}

void TDataSource::ReportState(TDataSetState before) {
  TDataSetState now = State();
  if (now == before) return;
  // Recorded before the callbacks, so a nested report compares with the new state and does not
  // repeat this one.
  reportedState_ = now;
  bool wasActive = before != dsInactive;
  bool wasEditing = IsEditing(before);
  for (TDataLink* link : std::vector<TDataLink*>(links_)) link->StateChanged(wasActive, wasEditing);
  if (OnStateChange) OnStateChange();
}

void TDataSource::DataSetDestroyed() {
  // Cleared first, so State() no longer reaches into the dying dataset. OnStateChange is not
  // called on this path.
  dataSet_ = nullptr;
  TDataSetState before = reportedState_;
  reportedState_ = dsInactive;
  bool wasActive = before != dsInactive;
  bool wasEditing = IsEditing(before);
  for (TDataLink* link : std::vector<TDataLink*>(links_)) link->StateChanged(wasActive, wasEditing);
}

void TDataSource::DataEvent(TDataEvent event, TField* field) {
  if (event == deUpdateState) {
    // While the source is disabled State() stays dsInactive, so this finds nothing to report.
    ReportState(reportedState_);
    return;
  }
  if (!enabled_) return;
  for (TDataLink* link : std::vector<TDataLink*>(links_)) link->Notify(event, field);
  switch (event) {
    case deFieldChange:
    case deRecordChange:
      if (OnDataChange) OnDataChange(field);
      break;
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
      if (OnDataChange) OnDataChange(nullptr);
      break;
    case deUpdateRecord:
      if (OnUpdateData) OnUpdateData();
      break;
    case deUpdateState: break;
  }
}

}  // namespace data
