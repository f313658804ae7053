#pragma once
// The table model of a data grid's view: the texts read from the dataset
// (grid_content.h), the title of each column and a marker on the current row.

#include <QAbstractTableModel>

#include "gui/grid_content.h"

namespace gui {

class GridModel : public QAbstractTableModel {
 public:
  void SetContent(GridContent content);
  // 0-based; -1 for none.
  void SetCurrentRow(int row);
  const GridContent& Content() const { return content_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  GridContent content_;
  int currentRow_ = -1;
};

}  // namespace gui
