/*
 * Shows a dataset through columns that look up their field by name at each use, so they follow
 * whatever dataset the link currently offers. Nearly every read goes through AllColumns, which
 * gives the declared columns or, with none declared, makes one per field. Rows count from 1 here
 * and from 0 in the dataset's record reads. A click moves the dataset first, then the selected
 * column, and then fires the event.
 */
#include "platform/vcl/db_grid.h"

#include <algorithm>

#include "platform/vcl/events.h"

namespace vcl {

template <class T>
void TColumn::Set(T& field, T value) {
  // An equal value announces nothing, so setting a property again causes no change notice.
  if (field == value) return;
  field = std::move(value);
  grid_.Changed(prop::Columns);
}

void TColumn::SetFieldName(std::string name) { Set(fieldName_, std::move(name)); }
void TColumn::SetTitleCaption(std::string caption) { Set(titleCaption_, std::move(caption)); }
void TColumn::SetTitleAlignment(TAlignment alignment) { Set(titleAlignment_, alignment); }
void TColumn::SetAlignment(TAlignment alignment) { Set(alignment_, alignment); }
void TColumn::SetWidth(int width) { Set(width_, width); }
void TColumn::SetVisible(bool visible) { Set(visible_, visible); }

data::TField* TColumn::Field() const {
  data::TDataSet* dataSet = grid_.DataSet();
  return dataSet != nullptr ? dataSet->FindField(fieldName_) : nullptr;
}

TDBGrid::TDBGrid(TComponent* owner) : TWinControl(owner), link_(*this) {
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 320, 120);
}

TDBGrid::~TDBGrid() = default;

void TDBGrid::SetDataSource(data::TDataSource* source) {
  if (source == link_.DataSource()) return;
  link_.SetDataSource(source);
  Changed(prop::DataSource);
  Changed(prop::Data);
}

TColumn& TDBGrid::AddColumn(std::string fieldName, std::string titleCaption, int width) {
  // The name is copied, not moved, because the next line may still need it as the title.
  auto column = std::make_unique<TColumn>(*this, fieldName);
  column->SetTitleCaption(titleCaption.empty() ? fieldName : std::move(titleCaption));
  column->SetWidth(width);
  columns_.push_back(std::move(column));
  // The setters above ran before the column was in the list, so this notice is the one sent with
  // the column in place.
  Changed(prop::Columns);
  return *columns_.back();
}

// Returns copies: changing one of them leaves the declared column as it was.
std::vector<TColumn> TDBGrid::AllColumns() const {
  std::vector<TColumn> all;
  if (!columns_.empty()) {
    for (const auto& column : columns_) all.push_back(*column);
    return all;
  }
  if (data::TDataSet* dataSet = DataSet()) {
    for (const data::TField* field : dataSet->Fields()) {
      TColumn column(const_cast<TDBGrid&>(*this), field->FieldName());
      // Written directly rather than through the setter, which would send a change notice from a
      // mere read.
      column.titleCaption_ = field->FieldName();
      all.push_back(column);
    }
  }
  return all;
}

void TDBGrid::SetSelectedIndex(int index) { Update(selectedIndex_, index, prop::Selection); }

data::TField* TDBGrid::SelectedField() const {
  const std::vector<TColumn> all = AllColumns();
  // The index is stored unchecked and the columns can change after it was set, so the range is
  // tested at each read.
  if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<int>(all.size())) return nullptr;
  return all[static_cast<std::size_t>(selectedIndex_)].Field();
}

int TDBGrid::Row() const {
  data::TDataSet* dataSet = DataSet();
  // A negative record number also counts as blank and gives 0.
  return dataSet != nullptr && !dataSet->IsEmpty() ? std::max(dataSet->RecNo(), 0) : 0;
}

int TDBGrid::RowCount() const {
  data::TDataSet* dataSet = DataSet();
  return dataSet != nullptr ? dataSet->RecordCount() : 0;
}

std::vector<std::string> TDBGrid::CurrentRowTexts() const {
  std::vector<std::string> texts;
  for (const TColumn& column : AllColumns()) {
    if (column.Visible()) texts.push_back(CellText(column));
  }
  return texts;
}

std::string TDBGrid::CellText(const TColumn& column) const {
  if (Row() == 0) return {};
  const data::TField* field = column.Field();
  return field != nullptr ? field->DisplayText() : std::string();
}

std::vector<std::string> TDBGrid::RowTexts(int row) const {
  data::TDataSet* dataSet = DataSet();
  if (dataSet == nullptr) return {};
  std::vector<const data::TField*> fields;
  for (const TColumn& column : AllColumns()) {
    // A column without a field still adds its null entry, which keeps the list in step with the
    // visible columns.
    if (column.Visible()) fields.push_back(column.Field());
  }
  return dataSet->RecordDisplayTexts(row - 1, fields).value_or(std::vector<std::string>{});
}

std::string TDBGrid::CellText(int row, int column) const {
  data::TDataSet* dataSet = DataSet();
  const std::vector<TColumn> all = AllColumns();
  if (dataSet == nullptr || column < 0 || column >= static_cast<int>(all.size())) return {};
  const data::TField* field = all[static_cast<std::size_t>(column)].Field();
  const auto texts = dataSet->RecordDisplayTexts(row - 1, {field});
  return texts ? texts->front() : std::string();
}

void TDBGrid::UserClickCell(int row, int column) {
  data::TDataSet* dataSet = DataSet();
  if (dataSet == nullptr) return;
  // Moving first makes the clicked record current by the time OnCellClick runs; the columns are
  // read only after the move.
  dataSet->SetRecNo(row);
  SetSelectedIndex(column);
  std::vector<TColumn> all = AllColumns();
  if (column < 0 || column >= static_cast<int>(all.size())) return;
  if (column < ColumnCount()) {
    // A declared column is passed itself, so what the handler sets on it lasts; a generated one is
    // a copy that ends with this call.
    Fire(OnCellClick, Columns(column));
  } else {
    Fire(OnCellClick, all[static_cast<std::size_t>(column)]);
  }
}

bool TDBGrid::HandleKey(char32_t key) {
  if (key != kKeyEnter) return false;
  // Stops at the last column: with three columns, index 2 stays 2, and the key still counts as
  // used.
  if (selectedIndex_ + 1 < static_cast<int>(AllColumns().size())) SetSelectedIndex(selectedIndex_ + 1);
  return true;
}

}  // namespace vcl
