#pragma once
// TDataSource connects a dataset to the controls that show it. It passes the
// dataset's notifications on to its links (grids, edits, navigators) and to
// its own events: OnDataChange on open, every move, refresh, post, delete and
// field change; OnStateChange when the state it reports changes. A disabled
// source reports dsInactive, and its links show nothing.

#include <functional>
#include <vector>

#include "platform/data/dataset.h"

namespace data {

class TDataSource;

// A control's view of a data source. Derive and override what the control needs.
class TDataLink {
 public:
  TDataLink() = default;
  virtual ~TDataLink();
  TDataLink(const TDataLink&) = delete;
  TDataLink& operator=(const TDataLink&) = delete;

  TDataSource* DataSource() const { return dataSource_; }
  void SetDataSource(TDataSource* source);
  TDataSet* DataSet() const;
  // The source is enabled and its dataset open.
  bool Active() const;
  // The dataset is in edit or insert state.
  bool Editing() const;

 protected:
  virtual void ActiveChanged() {}
  virtual void EditingChanged() {}
  // By default a scroll and a layout change are data-set changes, and a
  // data-set change is a change of the whole record.
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  virtual void DataSetScrolled() { DataSetChanged(); }
  virtual void LayoutChanged() { DataSetChanged(); }
  virtual void RecordChanged(TField* /*field*/) {}
  // Write pending input into the fields (before a post).
  virtual void UpdateData() {}

 private:
  friend class TDataSource;
  void Notify(TDataEvent event, TField* field);
  void StateChanged(bool wasActive, bool wasEditing);

  TDataSource* dataSource_ = nullptr;
};

class TDataSource {
 public:
  TDataSource() = default;
  explicit TDataSource(TDataSet* dataSet) { SetDataSet(dataSet); }
  ~TDataSource();
  TDataSource(const TDataSource&) = delete;
  TDataSource& operator=(const TDataSource&) = delete;

  TDataSet* DataSet() const { return dataSet_; }
  void SetDataSet(TDataSet* dataSet);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Whether controls may put the dataset into edit state when the user types.
  bool AutoEdit() const { return autoEdit_; }
  void SetAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }
  // The dataset's state, or dsInactive without a dataset or while disabled.
  TDataSetState State() const;

  // The field that changed, or nullptr when the record as a whole changed.
  std::function<void(TField* field)> OnDataChange;
  std::function<void()> OnStateChange;
  std::function<void()> OnUpdateData;

 private:
  friend class TDataSet;
  friend class TDataLink;

  void DataEvent(TDataEvent event, TField* field);
  void DataSetDestroyed();
  // Tells links and OnStateChange what changed since `before`.
  void ReportState(TDataSetState before);

  TDataSet* dataSet_ = nullptr;
  bool enabled_ = true;
  bool autoEdit_ = true;
  TDataSetState reportedState_ = dsInactive;
  std::vector<TDataLink*> links_;
};

}  // namespace data
