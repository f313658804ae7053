#pragma once
// TDataSet: a set of records browsed one current record at a time, with
// fields, navigation, searches, filters, calculated fields, bookmarks,
// editing, events and the data sources that watch it.
//
// TDataSet is abstract. A concrete dataset supplies a cursor over its records
// through the protected operations below (open and close, move and read a
// record into a buffer, go to a bookmark, count and number the records, post
// and delete); this class turns them into the public behaviour. Two kinds
// derive from it: the in-memory rowset (TRowsetDataSet, base of the ADO
// query) and the local engine's datasets over engine cursors.
//
// The cursor protocol:
//  - InternalOpen opens the cursor and fills FieldDefs(); afterwards the
//    dataset binds its fields, reads the first record and is in dsBrowse.
//  - The cursor sits on a record, before the first or after the last.
//    InternalFirst/InternalLast put it before the first / after the last.
//    GetRecord(gmNext / gmPrior) moves one visible record and reads it;
//    gmCurrent reads again the record the cursor is on. A record is read into
//    a TRecordBuffer: one value per field definition (in FieldNo order) and
//    the record's bookmark. The dataset computes calculated fields itself.
//  - Visible means accepted by the filter while Filtered is on: the cursor
//    asks RecordFilterAccepts for every record it considers.
//  - InternalGotoBookmark puts the cursor on a record; the dataset calls it
//    (through InternalSetToRecord) before moving from the current record, so
//    the cursor may be used freely in between (searches, counts, reading
//    other records with RecordDisplayTexts).
//  - Edit calls InternalEdit, Insert/Append call InternalInsert (the active
//    buffer's flag says bfInserted: before the current record; bfEOF: at the
//    end), Post calls InternalPost with the edited values in ActiveBuffer()
//    and expects the cursor on the posted record afterwards; Delete calls
//    InternalDelete, after which the cursor is on the record that followed
//    the deleted one (or after the last). The cursor may be used while a
//    record is inserted too, so InternalInsert notes where the new record goes.
//
// A concrete dataset calls Destroying() first thing in its destructor, so that
// an open cursor is closed while its class still exists (no events are sent).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/bookmark.h"
#include "platform/data/field.h"
#include "platform/data/field_defs.h"
#include "platform/data/option_set.h"
#include "platform/data/variant.h"

namespace data {

class TDataSource;

enum TDataSetState {
  dsInactive,
  dsBrowse,
  dsEdit,
  dsInsert,
  dsSetKey,
  dsCalcFields,
  dsFilter,
  dsNewValue,
  dsOldValue,
  dsCurValue,
  dsBlockRead,
  dsInternalCalc,
  dsOpening,
};

// True while a record is being edited or inserted and not yet posted.
inline bool IsEditing(TDataSetState state) { return state == dsEdit || state == dsInsert; }

// What a data source and its links are told.
enum TDataEvent {
  deFieldChange,      // a field of the current record was set
  deRecordChange,     // the current record changed as a whole (edit started, cancelled)
  deDataSetChange,    // records may all have changed (open, refresh, post, delete, filter)
  deDataSetScroll,    // the current record moved
  deLayoutChange,     // the fields changed
  deUpdateRecord,     // controls write pending input into the fields (before post)
  deUpdateState,      // the state changed
};

enum TLocateOption { loCaseInsensitive, loPartialKey };
using TLocateOptions = TOptionSet<TLocateOption>;

enum TFilterOption { foCaseInsensitive, foNoPartialCompare };
using TFilterOptions = TOptionSet<TFilterOption>;

enum TGetMode { gmCurrent, gmNext, gmPrior };
enum TGetResult { grOK, grBOF, grEOF, grError };
enum TBookmarkFlag { bfCurrent, bfBOF, bfEOF, bfInserted };

// One record as the dataset holds it.
struct TRecordBuffer {
  std::vector<Variant> data;  // one value per field definition, FieldNo 1 first
  std::vector<Variant> calc;  // one value per calculated field
  TBookmark bookmark;
  TBookmarkFlag flag = bfCurrent;
};

class TDataSet {
 public:
  using TDataSetNotifyEvent = std::function<void(TDataSet& dataSet)>;
  using TFilterRecordEvent = std::function<void(TDataSet& dataSet, bool& accept)>;

  TDataSet();
  virtual ~TDataSet();
  TDataSet(const TDataSet&) = delete;
  TDataSet& operator=(const TDataSet&) = delete;

  // --- opening and state ---
  void Open();
  void Close();
  bool Active() const { return state_ != dsInactive; }
  void SetActive(bool active);
  TDataSetState State() const { return state_; }
  // Raises "Cannot perform this operation on a closed dataset" when inactive.
  void CheckActive() const;
  // Raises "Cannot perform this operation on an open dataset" when active.
  void CheckInactive() const;

  // --- fields ---
  TFieldDefs& FieldDefs() { return fieldDefs_; }
  const TFieldDefs& FieldDefs() const { return fieldDefs_; }
  const TFields& Fields() const { return fields_; }
  int FieldCount() const { return fields_.Count(); }
  TField* FindField(const std::string& name) const { return fields_.FindField(name); }
  TField* FieldByName(const std::string& name) const { return fields_.FieldByName(name); }
  // Declares a field that stays across Close and Open. A data field is bound to
  // the definition of its name when the dataset opens ("Field 'X' not found"
  // when the dataset has none); other columns then get no field. Declaring
  // requires an inactive dataset.
  TField& CreateField(const std::string& name, TFieldType dataType, int size = 0,
                      TFieldKind kind = TFieldKind::fkData);

  // --- navigation ---
  void First();
  void Last();
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  // Moves up to `distance` records (backwards when negative); returns how many it moved.
  int MoveBy(int distance);
  bool Bof() const { return !Active() || bof_; }
  bool Eof() const { return !Active() || eof_; }
  // No record to show (also true while inactive).
  bool IsEmpty() const;
  // Visible records; 0 while inactive.
  int RecordCount();
  // 1-based number of the current record; -1 while inserting or without a record.
  int RecNo();
  void SetRecNo(int recNo);

  // --- reading other records ---
  // The display texts of `fields` (fields of this dataset; "" for a null
  // entry) in visible record `index`: 0-based in record order, counting only
  // the records the filter shows, as RecordCount does. Nothing when there is
  // no such record. The current record, the state, Bof/Eof and the cursor
  // stay as they were, and neither data sources nor the scroll events hear
  // of it; OnCalcFields and OnFilterRecord run as for any record read. The
  // record being edited reads with its pending values; a record being
  // inserted is not among the records until it is posted. A grid draws its
  // rows this way.
  std::optional<std::vector<std::string>> RecordDisplayTexts(
      int index, const std::vector<const TField*>& fields);

  // --- searches ---
  // Moves to the first record whose key fields (names separated by ";") equal
  // the values and returns true; otherwise returns false and stays put.
  virtual bool Locate(const std::string& keyFields, const std::vector<Variant>& keyValues,
                      TLocateOptions options);
  bool Locate(const std::string& keyFields, const Variant& keyValue, TLocateOptions options);
  // The value of `resultField` in the first record matching the keys exactly,
  // or null; the current record does not change.
  virtual Variant Lookup(const std::string& keyFields, const std::vector<Variant>& keyValues,
                         const std::string& resultField);
  Variant Lookup(const std::string& keyFields, const Variant& keyValue,
                 const std::string& resultField);

  // --- filters ---
  const std::string& Filter() const { return filter_; }
  void SetFilter(const std::string& text);
  bool Filtered() const { return filtered_; }
  void SetFiltered(bool filtered);
  TFilterOptions FilterOptions() const { return filterOptions_; }
  void SetFilterOptions(TFilterOptions options);

  // --- controls ---
  // While disabled (calls nest), data sources get no notifications; enabling
  // the last time sends one data-set change.
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return disableCount_ > 0; }

  // --- bookmarks ---
  TBookmark GetBookmark() const;
  // Raises "Record not found" for a bookmark of a record that no longer exists.
  void GotoBookmark(const TBookmark& bookmark);
  void FreeBookmark(TBookmark& bookmark) { bookmark.Clear(); }
  TBookmark Bookmark() const { return GetBookmark(); }
  void SetBookmark(const TBookmark& bookmark) { GotoBookmark(bookmark); }
  virtual bool BookmarkValid(const TBookmark& bookmark) = 0;
  // -1, 0 or 1 by record order; an empty bookmark comes after any other.
  virtual int CompareBookmarks(const TBookmark& first, const TBookmark& second) = 0;

  // --- editing ---
  bool CanModify() const { return Active() && GetCanModify(); }
  // True once a field was set since the edit or insert began.
  bool Modified() const { return modified_; }
  void Edit();
  void Insert();
  void Append();
  void Post();
  void Cancel();
  void Delete();
  // Reads the records again, keeping the current one where it still exists.
  void Refresh();
  // Posts a pending edit or insert; does nothing in browse state.
  void CheckBrowseMode();
  // Asks the controls to write their pending input into the fields.
  void UpdateRecord();

  // Calculated fields are computed again when a data field of the record in
  // edit changes (default true).
  bool AutoCalcFields() const { return autoCalcFields_; }
  void SetAutoCalcFields(bool value) { autoCalcFields_ = value; }

  // --- events ---
  TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  TDataSetNotifyEvent BeforeScroll, AfterScroll;
  TDataSetNotifyEvent BeforeEdit, AfterEdit, BeforeInsert, AfterInsert;
  TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
  TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeRefresh, AfterRefresh;
  TDataSetNotifyEvent OnNewRecord;
  // Sets the calculated fields of the record being read (state dsCalcFields).
  TDataSetNotifyEvent OnCalcFields;
  // Decides whether a record is visible while Filtered (state dsFilter).
  TFilterRecordEvent OnFilterRecord;

 protected:
  // --- the cursor a concrete dataset implements (see the header comment) ---
  virtual void InternalOpen() = 0;
  virtual void InternalClose() = 0;
  virtual bool IsCursorOpen() const = 0;
  virtual void InternalFirst() = 0;
  virtual void InternalLast() = 0;
  virtual TGetResult GetRecord(TRecordBuffer& buffer, TGetMode mode) = 0;
  virtual void InternalGotoBookmark(const TBookmark& bookmark) = 0;
  virtual int GetRecordCount() = 0;
  // 1-based number of the record the cursor is on.
  virtual int GetRecNo() = 0;
  // Puts the cursor on the visible record of that number (clamped to the records there are).
  virtual void InternalSetRecNo(int recNo) = 0;
  virtual void InternalPost() = 0;
  virtual void InternalDelete() = 0;
  // Hooks with nothing to do by default.
  virtual void InternalEdit() {}
  virtual void InternalInsert() {}
  virtual void InternalCancel() {}
  virtual void InternalRefresh() {}
  // Fills a new record's values (default: all null).
  virtual void InternalInitRecord(TRecordBuffer& buffer);
  virtual bool GetCanModify() const { return true; }
  // Filter, Filtered or FilterOptions changed (called before the dataset goes
  // to its first record again).
  virtual void FilterChanged() {}
  // Whether the record in the filter buffer passes the Filter text; called in
  // dsFilter state, so fields read that record. Default: every record passes.
  virtual bool FilterTextAccepts() { return true; }

  // --- services for concrete datasets ---
  // The active record: the current one, or the one being edited or inserted.
  TRecordBuffer& ActiveBuffer() { return activeBuffer_; }
  // The values the record had when Edit began (nullptr outside dsEdit).
  const TRecordBuffer* OldBuffer() const { return state_ == dsEdit ? &oldBuffer_ : nullptr; }
  // While Filtered: the Filter text and OnFilterRecord judge the record. The
  // cursor calls it for every record it considers.
  bool RecordFilterAccepts(TRecordBuffer& buffer);
  // Puts the cursor on the current record (when there is one).
  void InternalSetToRecord();
  void DataEvent(TDataEvent event, TField* field = nullptr);
  // See the header comment.
  void Destroying();

 private:
  friend class TField;
  friend class TDataSource;

  class StateScope;

  // Field values of the record the state selects.
  Variant GetFieldValue(const TField& field) const;
  void SetFieldValue(TField& field, const Variant& value);
  TRecordBuffer* CurrentBuffer();
  const TRecordBuffer* CurrentBuffer() const;

  void OpenCursor();
  void CloseCursor(bool sendEvents);
  void CreateFields();
  void BindFields();
  void DestroyDefaultFields();
  TRecordBuffer NewBuffer() const;
  TGetResult FetchRecord(TRecordBuffer& buffer, TGetMode mode);
  void CalculateFields(TRecordBuffer& buffer);
  // Reads visible record `index` (0-based) into `record` and returns the
  // cursor to the current record; false when there is no such record.
  bool ReadRecordAt(int index, TRecordBuffer& record);
  // Reads the record at the cursor again; when it is gone, the next visible
  // record, else the prior one, else none.
  void Resync();
  void ReadFirst();
  void SetState(TDataSetState state);
  void CheckCanModify() const;
  // Applies a change of Filter, Filtered or FilterOptions; while open, the
  // concrete dataset takes it up and the dataset goes to its first record.
  // A filter that cannot be parsed or applied is undone and the error raised.
  void ChangeFilter(const std::function<void()>& change);
  void StartInsert(TBookmarkFlag flag);
  void DoEvent(const TDataSetNotifyEvent& event);
  bool RecordMatches(const std::vector<TField*>& keys, const std::vector<Variant>& values,
                     TLocateOptions options) const;
  std::vector<TField*> KeyFields(const std::string& names,
                                 const std::vector<Variant>& values) const;
  // Searches from the first record without moving the dataset; on success the
  // found record is left in `found`.
  bool FindMatching(const std::vector<TField*>& keys, const std::vector<Variant>& values,
                    TLocateOptions options, TRecordBuffer& found);
  void AttachDataSource(TDataSource* source);
  void DetachDataSource(TDataSource* source);

  TDataSetState state_ = dsInactive;
  TFieldDefs fieldDefs_;
  TFields fields_;
  std::vector<std::unique_ptr<TField>> declaredFields_;
  std::vector<std::unique_ptr<TField>> defaultFields_;
  int calcFieldCount_ = 0;

  TRecordBuffer activeBuffer_;
  TRecordBuffer oldBuffer_;         // the record as it was when Edit began
  TRecordBuffer* stateBuffer_ = nullptr;  // the record of dsCalcFields / dsFilter
  bool hasRecord_ = false;          // activeBuffer_ holds a record in browse state
  TBookmark beforeInsert_;          // the current record when Insert began
  bool bof_ = true;
  bool eof_ = true;
  bool modified_ = false;
  bool autoCalcFields_ = true;
  bool destroying_ = false;

  std::string filter_;
  bool filtered_ = false;
  TFilterOptions filterOptions_;

  int disableCount_ = 0;
  bool stateChangedWhileDisabled_ = false;
  std::vector<TDataSource*> dataSources_;
};

}  // namespace data
