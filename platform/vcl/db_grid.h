#pragma once
// TDBGrid: the records of a data source in rows, one column per field named
// in Columns (every field when no column is declared). The grid's current row
// is the dataset's current record: moving the dataset moves the row, and a
// user's click on a row moves the dataset there (which fires the source's
// OnDataChange), then fires OnCellClick. A disabled source or a closed
// dataset leaves the grid blank.
//
// Cells show each field's display text; any row can be read without moving
// the dataset (RowTexts, CellText), so a screen draws every row while the
// current record stays put. OnCellClick gets the column clicked
// (among AllColumns). Enter moves the selected column one
// to the right and reaches no default button.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/data_source.h"
#include "platform/vcl/control.h"

namespace vcl {

class TDBGrid;

class TColumn {
 public:
  TColumn(TDBGrid& grid, std::string fieldName) : grid_(grid), fieldName_(std::move(fieldName)) {}

  const std::string& FieldName() const { return fieldName_; }
  void SetFieldName(std::string name);
  const std::string& TitleCaption() const { return titleCaption_; }
  void SetTitleCaption(std::string caption);
  TAlignment TitleAlignment() const { return titleAlignment_; }
  void SetTitleAlignment(TAlignment alignment);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  int Width() const { return width_; }
  void SetWidth(int width);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // The column's field in the grid's dataset (nullptr when there is none).
  data::TField* Field() const;

 private:
  friend class TDBGrid;
  template <class T>
  void Set(T& field, T value);

  TDBGrid& grid_;
  std::string fieldName_;
  std::string titleCaption_;
  TAlignment titleAlignment_ = taLeftJustify;
  TAlignment alignment_ = taLeftJustify;
  int width_ = 64;
  bool visible_ = true;
};

struct TDBGridOptions {
  bool titles = true;
  bool indicator = true;
  bool editing = true;
  bool rowSelect = false;
  bool operator==(const TDBGridOptions&) const = default;
};

class TDBGrid : public TWinControl {
 public:
  explicit TDBGrid(TComponent* owner);
  ~TDBGrid() override;
  std::string ClassName() const override { return "TDBGrid"; }

  data::TDataSource* DataSource() const { return link_.DataSource(); }
  void SetDataSource(data::TDataSource* source);
  data::TDataSet* DataSet() const { return link_.Active() ? link_.DataSet() : nullptr; }

  // The declared columns; a column's title is its field name until set.
  TColumn& AddColumn(std::string fieldName, std::string titleCaption = {}, int width = 64);
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  TColumn& Columns(int index) const { return *columns_.at(static_cast<std::size_t>(index)); }
  // The columns there are: the declared ones, or else one per field of the
  // dataset. Hidden columns included.
  std::vector<TColumn> AllColumns() const;

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { Update(readOnly_, readOnly, prop::ReadOnly); }
  TDBGridOptions Options() const { return options_; }
  void SetOptions(TDBGridOptions options) { Update(options_, options, prop::Options); }
  // The selected column (0-based among Columns()).
  int SelectedIndex() const { return selectedIndex_; }
  void SetSelectedIndex(int index);
  data::TField* SelectedField() const;

  // The current row: the dataset's current record number, 0 when blank.
  int Row() const;
  // Rows the grid has: the dataset's records, 0 when blank.
  int RowCount() const;
  // The display texts of the current record, one per visible column.
  std::vector<std::string> CurrentRowTexts() const;
  // A cell of the current record ("" when blank or the column has no field).
  std::string CellText(const TColumn& column) const;
  // The display texts of any row (1-based, as Row() counts), one per visible
  // column, read without moving the dataset or telling anyone; empty when
  // the grid has no such row. A row being edited shows its pending values.
  std::vector<std::string> RowTexts(int row) const;
  // The cell at any row (1-based) and column (among AllColumns, as
  // UserClickCell counts), read the same way; "" when there is no such cell
  // or the column has no field.
  std::string CellText(int row, int column) const;

  // The user clicks a cell (vcl::input checks the row and column).
  void UserClickCell(int row, int column);

  std::function<void(TColumn& column)> OnCellClick;

 protected:
  bool HandleKey(char32_t key) override;

 private:
  friend class TColumn;

  class Link : public data::TDataLink {
   public:
    explicit Link(TDBGrid& grid) : grid_(grid) {}

   protected:
    void ActiveChanged() override { grid_.Changed(prop::Data); }
    void DataSetChanged() override { grid_.Changed(prop::Data); }
    void DataSetScrolled() override { grid_.Changed(prop::Row); }
    void RecordChanged(data::TField* /*field*/) override { grid_.Changed(prop::Data); }

   private:
    TDBGrid& grid_;
  };

  std::vector<std::unique_ptr<TColumn>> columns_;
  Link link_;
  bool readOnly_ = false;
  TDBGridOptions options_;
  int selectedIndex_ = 0;
};

}  // namespace vcl
