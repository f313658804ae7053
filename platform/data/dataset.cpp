/*
 * Runs the life of a dataset: opening, moving, searching, filtering and editing, on top of
 * GetRecord and the Internal methods. A record is fetched into a fresh buffer, gets its calculated
 * fields, and only then replaces activeBuffer_. The underlying cursor can stand elsewhere than
 * activeBuffer_, so work relative to the active record first puts the cursor back by bookmark, and
 * Resync rereads the record after the cursor was placed anew. state_ decides which buffer field
 * reads and writes reach. Moves first settle a pending edit through CheckBrowseMode, then notify
 * the controls between the Before and After events.
 */
#include "platform/data/dataset.h"

#include <algorithm>

#include "platform/data/data_source.h"
#include "platform/data/errors.h"
#include "platform/text/ascii_case.h"

namespace data {

// Puts the dataset into a passing state (calculating, filtering, searching,
// reading another record) over a given record, and back. Passing states are
// not reported to controls.
class TDataSet::StateScope {
 public:
  StateScope(TDataSet& dataSet, TDataSetState state, TRecordBuffer* buffer)
      : dataSet_(dataSet), savedState_(dataSet.state_), savedBuffer_(dataSet.stateBuffer_) {
    // Set directly, not through SetState, which would send deUpdateState. The destructor restores
    // the saved pair even when a handler throws, and scopes nest: an edit goes from dsEdit to
    // dsCalcFields and back to dsEdit.
    dataSet.state_ = state;
    dataSet.stateBuffer_ = buffer;
  }
  ~StateScope() {
    dataSet_.state_ = savedState_;
    dataSet_.stateBuffer_ = savedBuffer_;
  }
  StateScope(const StateScope&) = delete;
  StateScope& operator=(const StateScope&) = delete;

 private:
  TDataSet& dataSet_;
  TDataSetState savedState_;
  TRecordBuffer* savedBuffer_;
};

namespace {

// Splits at semicolons, trims spaces and drops empty parts: " Id ; Name;" gives "Id" and "Name".
std::vector<std::string> SplitFieldNames(const std::string& names) {
  std::vector<std::string> result;
  std::size_t start = 0;
  while (start <= names.size()) {
    std::size_t end = names.find(';', start);
    if (end == std::string::npos) end = names.size();
    std::string name = names.substr(start, end - start);
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    if (!name.empty()) result.push_back(name);
    start = end + 1;
  }
  return result;
}

}  // namespace

TDataSet::TDataSet() = default;

TDataSet::~TDataSet() {
  // Silences DoEvent first. The sources then drop their pointers to this dataset, walked in a copy
  // because their links' callbacks run meanwhile.
  destroying_ = true;
  for (TDataSource* source : std::vector<TDataSource*>(dataSources_)) source->DataSetDestroyed();
}

void TDataSet::Destroying() {
  destroying_ = true;
  if (!Active()) return;
  // Closes the cursor without close events and without telling the sources, which hear of the end
  // from the destructor.
  if (IsCursorOpen()) InternalClose();
  state_ = dsInactive;
}

// --- opening and state ---

void TDataSet::Open() { SetActive(true); }

void TDataSet::Close() { SetActive(false); }

void TDataSet::SetActive(bool active) {
  if (active == Active()) return;
  if (active) {
    OpenCursor();
  } else {
    CloseCursor(true);
  }
}

void TDataSet::CheckActive() const {
  if (!Active()) throw EDatabaseError("Cannot perform this operation on a closed dataset");
}

void TDataSet::CheckInactive() const {
  if (Active()) throw EDatabaseError("Cannot perform this operation on an open dataset");
}

void TDataSet::OpenCursor() {
  DoEvent(BeforeOpen);
  // Assigned directly, so controls hear nothing until the fields are bound.
  state_ = dsOpening;
  try {
    InternalOpen();
    CreateFields();
    BindFields();
  } catch (...) {
    // InternalOpen may have failed before or after the cursor came up, hence the test. Afterwards
    // the dataset is closed again and the caller gets the original exception.
    if (IsCursorOpen()) InternalClose();
    DestroyDefaultFields();
    state_ = dsInactive;
    throw;
  }
  state_ = dsInactive;
  SetState(dsBrowse);
  ReadFirst();
  DataEvent(deDataSetChange);
  DoEvent(AfterOpen);
  if (hasRecord_) DoEvent(AfterScroll);
}

void TDataSet::CloseCursor(bool sendEvents) {
  // Closing discards a pending edit instead of posting it, and fires no cancel events.
  if (IsEditing(state_)) InternalCancel();
  if (sendEvents) DoEvent(BeforeClose);
  InternalClose();
  // Pointers to default fields die here and must not be kept across a close. Declared fields live
  // on.
  DestroyDefaultFields();
  activeBuffer_ = TRecordBuffer();
  oldBuffer_ = TRecordBuffer();
  hasRecord_ = false;
  bof_ = eof_ = true;
  modified_ = false;
  SetState(dsInactive);
  if (sendEvents) DoEvent(AfterClose);
}

void TDataSet::SetState(TDataSetState state) {
  if (state_ == state) return;
  state_ = state;
  DataEvent(deUpdateState);
}

// --- fields ---

TField& TDataSet::CreateField(const std::string& name, TFieldType dataType, int size,
                              TFieldKind kind) {
  CheckInactive();
  if (FindField(name) != nullptr) throw EDatabaseError("Duplicate field name '" + name + "'");
  auto field = std::make_unique<TField>(*this, name, dataType, size, kind);
  field->declared_ = true;
  TField& result = *field;
  declaredFields_.push_back(std::move(field));
  // declaredFields_ owns the field; the list in fields_ only points to it.
  fields_.items_.push_back(&result);
  return result;
}

void TDataSet::CreateFields() {
  // A single declared field is enough to suppress the default ones: the dataset then shows just
  // the declared fields.
  if (!declaredFields_.empty()) return;
  for (int i = 0; i < fieldDefs_.Count(); ++i) {
    const TFieldDef& def = fieldDefs_[i];
    defaultFields_.push_back(
        std::make_unique<TField>(*this, def.Name(), def.DataType(), def.Size(), TFieldKind::fkData));
  }
  fields_.items_.clear();
  for (auto& field : defaultFields_) fields_.items_.push_back(field.get());
}

void TDataSet::BindFields() {
  calcFieldCount_ = 0;
  for (int i = 0; i < fields_.Count(); ++i) {
    TField& field = *fields_[i];
    if (field.Calculated()) {
      // Calculated fields get slots in the calc array and field number 0; data fields get their
      // definition's number and slot -1. With Id, Total (calculated) and Name, Total takes calc
      // slot 0. A data field without a definition makes the opening fail.
      field.Bind(i, 0, calcFieldCount_++);
      continue;
    }
    const TFieldDef* def = fieldDefs_.Find(field.FieldName());
    if (def == nullptr) throw EDatabaseError("Field '" + field.FieldName() + "' not found");
    field.Bind(i, def->FieldNo(), -1);
  }
}

void TDataSet::DestroyDefaultFields() {
  if (defaultFields_.empty()) return;
  // The pointers go before their owners. With declared fields the early return above leaves the
  // list alone.
  fields_.items_.clear();
  defaultFields_.clear();
}

Variant TDataSet::GetFieldValue(const TField& field) const {
  const TRecordBuffer* buffer = CurrentBuffer();
  if (buffer == nullptr) return Variant();
  if (field.Calculated()) {
    auto slot = static_cast<std::size_t>(field.calcIndex_);
    return field.calcIndex_ >= 0 && slot < buffer->calc.size() ? buffer->calc[slot] : Variant();
  }
  // Field numbers start at 1, so field 1 reads data[0]. Without a current record, or with a field
  // that has no place in the buffer, the result is a null Variant.
  auto column = static_cast<std::size_t>(field.FieldNo() - 1);
  return field.FieldNo() > 0 && column < buffer->data.size() ? buffer->data[column] : Variant();
}

void TDataSet::SetFieldValue(TField& field, const Variant& value) {
  bool calculating = state_ == dsCalcFields;
  if (!IsEditing(state_) && !calculating) {
    throw EDatabaseError("Dataset not in edit or insert mode");
  }
  // During a calculation only calculated fields can be written; in an edit the field's ReadOnly
  // decides.
  if ((calculating && !field.Calculated()) || (!calculating && field.ReadOnly())) {
    throw EDatabaseError("Field '" + field.FieldName() + "' cannot be modified");
  }
  // Converted before the buffer is touched, so a conversion that throws leaves the record and
  // modified_ as they were.
  Variant stored = field.Coerce(value);
  TRecordBuffer& buffer = *CurrentBuffer();
  if (field.Calculated()) {
    auto slot = static_cast<std::size_t>(field.calcIndex_);
    if (buffer.calc.size() <= slot) buffer.calc.resize(slot + 1);
    buffer.calc[slot] = std::move(stored);
  } else {
    auto column = static_cast<std::size_t>(field.FieldNo() - 1);
    if (buffer.data.size() <= column) buffer.data.resize(column + 1);
    buffer.data[column] = std::move(stored);
  }
  // Calculated results are no user change: they neither mark the record modified nor notify
  // controls.
  if (calculating) return;
  modified_ = true;
  // Recalculated before the event, so controls already read matching calculated values.
  if (!field.Calculated() && autoCalcFields_) CalculateFields(buffer);
  DataEvent(deFieldChange, &field);
}

TRecordBuffer* TDataSet::CurrentBuffer() {
  return const_cast<TRecordBuffer*>(static_cast<const TDataSet*>(this)->CurrentBuffer());
}

const TRecordBuffer* TDataSet::CurrentBuffer() const {
  switch (state_) {
    // Browsing needs a fetched record, while an insert has its buffer although hasRecord_ is
    // false. Passing states read the buffer their StateScope supplied, and in other states there
    // is no record.
    case dsBrowse: return hasRecord_ ? &activeBuffer_ : nullptr;
    case dsEdit:
    case dsInsert: return &activeBuffer_;
    case dsCalcFields:
    case dsFilter:
    case dsBlockRead: return stateBuffer_;
    default: return nullptr;
  }
}

// --- reading records ---

TRecordBuffer TDataSet::NewBuffer() const {
  TRecordBuffer buffer;
  buffer.data.resize(static_cast<std::size_t>(fieldDefs_.Count()));
  buffer.calc.resize(static_cast<std::size_t>(calcFieldCount_));
  return buffer;
}

TGetResult TDataSet::FetchRecord(TRecordBuffer& buffer, TGetMode mode) {
  TGetResult result = GetRecord(buffer, mode);
  if (result == grOK) {
    buffer.flag = bfCurrent;
    CalculateFields(buffer);
  }
  return result;
}

void TDataSet::CalculateFields(TRecordBuffer& buffer) {
  // Cleared first, so a field that the handler leaves unset is null and keeps nothing from an
  // earlier calculation.
  buffer.calc.assign(static_cast<std::size_t>(calcFieldCount_), Variant());
  if (calcFieldCount_ == 0 || !OnCalcFields) return;
  StateScope scope(*this, dsCalcFields, &buffer);
  OnCalcFields(*this);
}

void TDataSet::InternalInitRecord(TRecordBuffer& buffer) {
  std::fill(buffer.data.begin(), buffer.data.end(), Variant());
}

void TDataSet::InternalSetToRecord() {
  // With no active record, as in an empty dataset, the cursor stays where it is.
  if (hasRecord_ || state_ == dsEdit) InternalGotoBookmark(activeBuffer_.bookmark);
}

void TDataSet::ReadFirst() {
  InternalFirst();
  TRecordBuffer buffer = NewBuffer();
  // InternalFirst has to leave the cursor before the first record, since gmNext is what fetches
  // it.
  hasRecord_ = FetchRecord(buffer, gmNext) == grOK;
  activeBuffer_ = hasRecord_ ? std::move(buffer) : TRecordBuffer();
  bof_ = true;
  eof_ = !hasRecord_;
}

void TDataSet::Resync() {
  TRecordBuffer buffer = NewBuffer();
  // Tries the record at the cursor, then the next, then the previous, stopping at the first
  // success. This finds a neighbour when the record itself is gone; both end flags are set only if
  // nothing is left.
  hasRecord_ = FetchRecord(buffer, gmCurrent) == grOK || FetchRecord(buffer, gmNext) == grOK ||
               FetchRecord(buffer, gmPrior) == grOK;
  activeBuffer_ = hasRecord_ ? std::move(buffer) : TRecordBuffer();
  bof_ = eof_ = !hasRecord_;
}

// --- navigation ---

void TDataSet::First() {
  CheckBrowseMode();
  DoEvent(BeforeScroll);
  ReadFirst();
  DataEvent(deDataSetChange);
  DoEvent(AfterScroll);
}

void TDataSet::Last() {
  CheckBrowseMode();
  DoEvent(BeforeScroll);
  InternalLast();
  TRecordBuffer buffer = NewBuffer();
  // Mirrors ReadFirst: InternalLast has to leave the cursor behind the last record for gmPrior to
  // fetch it.
  hasRecord_ = FetchRecord(buffer, gmPrior) == grOK;
  activeBuffer_ = hasRecord_ ? std::move(buffer) : TRecordBuffer();
  bof_ = !hasRecord_;
  eof_ = true;
  DataEvent(deDataSetChange);
  DoEvent(AfterScroll);
}

int TDataSet::MoveBy(int distance) {
  CheckBrowseMode();
  DoEvent(BeforeScroll);
  int moved = 0;
  if ((distance > 0 && !eof_) || (distance < 0 && !bof_)) {
    bof_ = eof_ = false;
    // A search or another read may have left the cursor elsewhere, and the steps below count from
    // the active record.
    InternalSetToRecord();
    TGetMode mode = distance > 0 ? gmNext : gmPrior;
    int step = distance > 0 ? 1 : -1;
    while (moved != distance) {
      TRecordBuffer buffer = NewBuffer();
      // Each step uses its own buffer, so a failed fetch leaves the last good record active.
      // MoveBy(5) with 3 records ahead returns 3 and sets eof_; MoveBy(3) lands on the same record
      // with eof_ still false.
      if (FetchRecord(buffer, mode) != grOK) {
        (distance > 0 ? eof_ : bof_) = true;
        break;
      }
      activeBuffer_ = std::move(buffer);
      moved += step;
    }
    if (moved != 0) DataEvent(deDataSetScroll);
  }
  DoEvent(AfterScroll);
  return moved;
}

bool TDataSet::IsEmpty() const {
  if (!Active()) return true;
  if (IsEditing(state_)) return false;
  return !hasRecord_;
}

int TDataSet::RecordCount() { return Active() ? GetRecordCount() : 0; }

int TDataSet::RecNo() {
  if (!Active() || state_ == dsInsert || !hasRecord_) return -1;
  InternalSetToRecord();
  return GetRecNo();
}

void TDataSet::SetRecNo(int recNo) {
  CheckBrowseMode();
  DoEvent(BeforeScroll);
  InternalSetRecNo(recNo);
  Resync();
  DataEvent(deDataSetChange);
  DoEvent(AfterScroll);
}

// --- reading other records ---

bool TDataSet::ReadRecordAt(int index, TRecordBuffer& record) {
  if (index < 0 || index >= GetRecordCount()) return false;
  TRecordBuffer buffer = NewBuffer();
  TGetResult result = grError;
  try {
    // Index 0 is record number 1. The cursor goes back to the active record on success and on
    // failure, and activeBuffer_ is left alone.
    InternalSetRecNo(index + 1);
    result = FetchRecord(buffer, gmCurrent);
  } catch (...) {
    InternalSetToRecord();
    throw;
  }
  InternalSetToRecord();
  if (result != grOK) return false;
  // The record under edit is returned with its unposted values instead of the stored ones.
  const bool beingEdited = state_ == dsEdit && buffer.bookmark == activeBuffer_.bookmark;
  record = beingEdited ? activeBuffer_ : std::move(buffer);
  return true;
}

std::optional<std::vector<std::string>> TDataSet::RecordDisplayTexts(
    int index, const std::vector<const TField*>& fields) {
  CheckActive();
  TRecordBuffer record;
  if (!ReadRecordAt(index, record)) return std::nullopt;
  // Makes the fields read `record` while the texts are built. A null field gives an empty text, so
  // texts and fields keep the same positions.
  StateScope reading(*this, dsBlockRead, &record);
  std::vector<std::string> texts;
  texts.reserve(fields.size());
  for (const TField* field : fields) {
    texts.push_back(field != nullptr ? field->DisplayText() : std::string());
  }
  return texts;
}

// --- searches ---

std::vector<TField*> TDataSet::KeyFields(const std::string& names,
                                         const std::vector<Variant>& values) const {
  std::vector<TField*> keys;
  for (const std::string& name : SplitFieldNames(names)) keys.push_back(FieldByName(name));
  // Names and values pair up by position: "Id;Name" needs exactly two values.
  if (keys.empty() || keys.size() != values.size()) {
    throw EDatabaseError("The search of '" + names + "' needs one value per key field");
  }
  return keys;
}

bool TDataSet::RecordMatches(const std::vector<TField*>& keys,
                             const std::vector<Variant>& values, TLocateOptions options) const {
  bool ignoreCase = options.Contains(loCaseInsensitive);
  bool partial = options.Contains(loPartialKey);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const TField& field = *keys[i];
    const Variant& key = values[i];
    // Null matches only null, whatever the options.
    if (key.IsNull() || field.IsNull()) {
      if (key.IsNull() != field.IsNull()) return false;
      continue;
    }
    TFieldType type = field.DataType();
    // These types are compared by value, so the partial and case options affect only the remaining
    // types, which are compared as text.
    bool numeric = IsIntegerFieldType(type) || IsFloatFieldType(type) ||
                   IsDateTimeFieldType(type) || type == ftBoolean;
    if (numeric) {
      try {
        bool equal = type == ftBoolean ? field.AsBoolean() == key.AsBoolean()
                                       : field.AsFloat() == key.AsFloat();
        if (!equal) return false;
      } catch (const EConvertError&) {
        return false;  // a key of another kind matches no value of this field
      }
      continue;
    }
    std::string value = field.AsString();
    std::string wanted = key.AsString();
    bool equal = partial ? text::StartsWithText(value, wanted, ignoreCase)
                         : text::CompareText(value, wanted, ignoreCase) == 0;
    if (!equal) return false;
  }
  return true;
}

bool TDataSet::FindMatching(const std::vector<TField*>& keys, const std::vector<Variant>& values,
                            TLocateOptions options, TRecordBuffer& found) {
  // Scans record by record from the start and leaves the cursor where the scan ended; later
  // operations put it back by bookmark. activeBuffer_ is not touched.
  InternalFirst();
  for (;;) {
    TRecordBuffer buffer = NewBuffer();
    if (FetchRecord(buffer, gmNext) != grOK) return false;
    bool matches = false;
    {
      // Points the fields at the candidate for the comparison only; the scope ends before the
      // buffer is moved out.
      StateScope scope(*this, dsFilter, &buffer);
      matches = RecordMatches(keys, values, options);
    }
    if (matches) {
      found = std::move(buffer);
      return true;
    }
  }
}

bool TDataSet::Locate(const std::string& keyFields, const std::vector<Variant>& keyValues,
                      TLocateOptions options) {
  CheckBrowseMode();
  std::vector<TField*> keys = KeyFields(keyFields, keyValues);
  DoEvent(BeforeScroll);
  TRecordBuffer found;
  // On a miss the active record and the end flags stay as they were, and AfterScroll does not
  // fire.
  if (!FindMatching(keys, keyValues, options, found)) return false;
  activeBuffer_ = std::move(found);
  hasRecord_ = true;
  bof_ = eof_ = false;
  DataEvent(deDataSetChange);
  DoEvent(AfterScroll);
  return true;
}

bool TDataSet::Locate(const std::string& keyFields, const Variant& keyValue,
                      TLocateOptions options) {
  return Locate(keyFields, std::vector<Variant>{keyValue}, options);
}

Variant TDataSet::Lookup(const std::string& keyFields, const std::vector<Variant>& keyValues,
                         const std::string& resultField) {
  CheckBrowseMode();
  std::vector<TField*> keys = KeyFields(keyFields, keyValues);
  TField* result = FieldByName(resultField);
  TRecordBuffer found;
  if (!FindMatching(keys, keyValues, TLocateOptions{}, found)) return Variant();
  // The result is read from the found record before the scope ends. The active record does not
  // change.
  StateScope scope(*this, dsFilter, &found);
  return result->Value();
}

Variant TDataSet::Lookup(const std::string& keyFields, const Variant& keyValue,
                         const std::string& resultField) {
  return Lookup(keyFields, std::vector<Variant>{keyValue}, resultField);
}

// --- filters ---

bool TDataSet::RecordFilterAccepts(TRecordBuffer& buffer) {
  if (!filtered_ || (filter_.empty() && !OnFilterRecord)) return true;
  StateScope scope(*this, dsFilter, &buffer);
  // The filter text and the handler must both accept. The handler runs only for records the text
  // let through, and one that leaves `accept` alone keeps the record.
  if (!FilterTextAccepts()) return false;
  bool accept = true;
  if (OnFilterRecord) OnFilterRecord(*this, accept);
  return accept;
}

void TDataSet::ChangeFilter(const std::function<void()>& change) {
  if (!Active()) {
    change();
    return;
  }
  // Settles a pending edit under the old filter, before any setting changes.
  CheckBrowseMode();
  std::string savedText = filter_;
  bool savedFiltered = filtered_;
  TFilterOptions savedOptions = filterOptions_;
  change();
  try {
    // If the new filter cannot be applied or the first read fails, the three saved settings
    // return, the data is read again under them, and the caller still gets the exception.
    FilterChanged();
    First();
  } catch (...) {
    filter_ = savedText;
    filtered_ = savedFiltered;
    filterOptions_ = savedOptions;
    FilterChanged();
    First();
    throw;
  }
}

void TDataSet::SetFilter(const std::string& text) {
  ChangeFilter([&] { filter_ = text; });
}

void TDataSet::SetFiltered(bool filtered) {
  ChangeFilter([&] { filtered_ = filtered; });
}

void TDataSet::SetFilterOptions(TFilterOptions options) {
  ChangeFilter([&] { filterOptions_ = options; });
}

// --- controls ---

void TDataSet::DisableControls() {
  // Calls nest; only the outermost one resets the remembered state change.
  if (disableCount_++ == 0) stateChangedWhileDisabled_ = false;
}

void TDataSet::EnableControls() {
  if (disableCount_ == 0 || --disableCount_ > 0) return;
  // State goes out before data, so links know whether they are active when they reread. The single
  // deDataSetChange stands for the data events held back meanwhile.
  if (stateChangedWhileDisabled_) DataEvent(deUpdateState);
  if (Active()) DataEvent(deDataSetChange);
}

void TDataSet::DataEvent(TDataEvent event, TField* field) {
  if (ControlsDisabled()) {
    if (event == deUpdateState) stateChangedWhileDisabled_ = true;
    return;
  }
  for (TDataSource* source : std::vector<TDataSource*>(dataSources_)) {
    source->DataEvent(event, field);
  }
}

void TDataSet::AttachDataSource(TDataSource* source) { dataSources_.push_back(source); }

void TDataSet::DetachDataSource(TDataSource* source) {
  std::erase(dataSources_, source);
}

// --- bookmarks ---

TBookmark TDataSet::GetBookmark() const {
  // A record being inserted has no bookmark yet, so the result is empty, as it is for a closed or
  // empty dataset.
  if (!Active() || state_ == dsInsert || (state_ == dsBrowse && !hasRecord_)) return {};
  return activeBuffer_.bookmark;
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
  if (bookmark.IsEmpty()) return;
  CheckBrowseMode();
  // Checked before BeforeScroll, so a stale bookmark throws without moving anything.
  if (!BookmarkValid(bookmark)) throw EDatabaseError("Record not found");
  DoEvent(BeforeScroll);
  InternalGotoBookmark(bookmark);
  Resync();
  DataEvent(deDataSetChange);
  DoEvent(AfterScroll);
}

// --- editing ---

void TDataSet::CheckCanModify() const {
  if (!GetCanModify()) throw EDatabaseError("Cannot modify a read-only dataset");
}

void TDataSet::CheckBrowseMode() {
  CheckActive();
  if (!IsEditing(state_)) return;
  // Controls write their pending input first, since that may set modified_. An edit that changed
  // nothing is then cancelled, not posted.
  UpdateRecord();
  if (modified_) {
    Post();
  } else {
    Cancel();
  }
}

void TDataSet::UpdateRecord() {
  if (!IsEditing(state_)) throw EDatabaseError("Dataset not in edit or insert mode");
  DataEvent(deUpdateRecord);
}

void TDataSet::Edit() {
  if (IsEditing(state_)) return;
  CheckActive();
  // With no record to edit, as in an empty dataset, editing starts a new one.
  if (!hasRecord_) {
    Insert();
    return;
  }
  CheckCanModify();
  DoEvent(BeforeEdit);
  InternalSetToRecord();
  InternalEdit();
  // Keeps the record as it was before the edit; Cancel returns to its bookmark.
  oldBuffer_ = activeBuffer_;
  modified_ = false;
  SetState(dsEdit);
  DataEvent(deRecordChange);
  DoEvent(AfterEdit);
}

void TDataSet::Insert() { StartInsert(bfInserted); }

void TDataSet::Append() { StartInsert(bfEOF); }

void TDataSet::StartInsert(TBookmarkFlag flag) {
  CheckBrowseMode();
  CheckCanModify();
  DoEvent(BeforeInsert);
  DoEvent(BeforeScroll);
  // Where Cancel goes back to. It is empty when there was no record, and Cancel then goes to the
  // first one.
  beforeInsert_ = hasRecord_ ? activeBuffer_.bookmark : TBookmark();
  if (flag == bfInserted) {
    // Insert places the new record at the active one, Append at the end.
    InternalSetToRecord();
  } else {
    InternalLast();
  }
  TRecordBuffer buffer = NewBuffer();
  buffer.flag = flag;
  InternalInitRecord(buffer);
  activeBuffer_ = std::move(buffer);
  hasRecord_ = false;
  bof_ = eof_ = false;
  InternalInsert();
  SetState(dsInsert);
  // Runs in dsInsert so that the handler can fill in defaults. Resetting modified_ afterwards
  // means defaults alone do not count as input, and moving away then cancels the new record.
  DoEvent(OnNewRecord);
  if (autoCalcFields_) CalculateFields(activeBuffer_);
  modified_ = false;
  DataEvent(deDataSetChange);
  DoEvent(AfterInsert);
  DoEvent(AfterScroll);
}

void TDataSet::Post() {
  // Throws outside an edit. If a later step up to InternalPost throws, the state has not changed
  // and the edit stays open.
  UpdateRecord();
  DoEvent(BeforePost);
  InternalPost();
  SetState(dsBrowse);
  Resync();
  modified_ = false;
  DataEvent(deDataSetChange);
  DoEvent(AfterPost);
}

void TDataSet::Cancel() {
  if (!IsEditing(state_)) return;
  DoEvent(BeforeCancel);
  bool inserting = state_ == dsInsert;
  // Copied before InternalCancel and the reread below, which replace the buffers' contents or end
  // the state it depends on.
  TBookmark back = inserting ? beforeInsert_ : oldBuffer_.bookmark;
  InternalCancel();
  SetState(dsBrowse);
  if (!back.IsEmpty() && BookmarkValid(back)) {
    InternalGotoBookmark(back);
  } else {
    InternalFirst();
  }
  Resync();
  modified_ = false;
  DataEvent(deDataSetChange);
  DoEvent(AfterCancel);
}

void TDataSet::Delete() {
  CheckActive();
  // A new record is not stored yet, so deleting it means cancelling the insert.
  if (state_ == dsInsert) {
    Cancel();
    return;
  }
  if (!hasRecord_) throw EDatabaseError("Cannot perform this operation on an empty dataset");
  CheckCanModify();
  DoEvent(BeforeDelete);
  DoEvent(BeforeScroll);
  InternalSetToRecord();
  InternalDelete();
  // Also ends an edit of the deleted record without posting it.
  SetState(dsBrowse);
  Resync();
  modified_ = false;
  DataEvent(deDataSetChange);
  DoEvent(AfterDelete);
  DoEvent(AfterScroll);
}

void TDataSet::Refresh() {
  CheckBrowseMode();
  DoEvent(BeforeRefresh);
  InternalRefresh();
  // The active record may have vanished in the refresh; the first one then takes its place.
  if (hasRecord_ && BookmarkValid(activeBuffer_.bookmark)) {
    InternalGotoBookmark(activeBuffer_.bookmark);
  } else {
    InternalFirst();
  }
  Resync();
  DataEvent(deDataSetChange);
  DoEvent(AfterRefresh);
}

void TDataSet::DoEvent(const TDataSetNotifyEvent& event) {
  // Handlers are never called with a dataset that is being destroyed.
  if (event && !destroying_) event(*this);
}

}  // namespace data
