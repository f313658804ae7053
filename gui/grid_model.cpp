/*
 * Serves a GridContent to a Qt table view and marks one row in the vertical header. SetContent
 * replaces everything at once; SetCurrentRow changes only the marker, which is kept apart from the
 * content and survives a reset.
 */
#include "gui/grid_model.h"

#include "gui/alignment.h"

namespace gui {

void GridModel::SetContent(GridContent content) {
  // The reset makes attached views drop their selection and current index, so GridView sets them
  // again afterwards.
  beginResetModel();
  content_ = std::move(content);
  endResetModel();
}

void GridModel::SetCurrentRow(int row) {
  const int previous = currentRow_;
  currentRow_ = row;
  // Both the row losing the marker and the one gaining it are announced: a move from 2 to 5
  // redraws headers 2 and 5. The check leaves out -1 and rows beyond the present content.
  for (int changed : {previous, row}) {
    if (changed >= 0 && changed < rowCount()) emit headerDataChanged(Qt::Vertical, changed, changed);
  }
}

int GridModel::rowCount(const QModelIndex& parent) const {
  // A table's cells have no children, so a valid parent has no rows.
  return parent.isValid() ? 0 : static_cast<int>(content_.rows.size());
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(content_.columns.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const auto column = static_cast<std::size_t>(index.column());
  if (role == Qt::DisplayRole) {
    const auto& row = content_.rows[static_cast<std::size_t>(index.row())];
    // A row with fewer texts than there are columns shows blanks at its end.
    return column < row.size() ? row[column] : QString();
  }
  if (role == Qt::TextAlignmentRole) {
    return static_cast<int>(ToQtAlignment(content_.columns[column].alignment) | Qt::AlignVCenter);
  }
  return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    if (role == Qt::DisplayRole) return section == currentRow_ ? QStringLiteral("▶") : QString();
    return {};
  }
  if (section < 0 || section >= columnCount()) return {};
  const GridColumn& column = content_.columns[static_cast<std::size_t>(section)];
  if (role == Qt::DisplayRole) return column.title;
  if (role == Qt::TextAlignmentRole) return static_cast<int>(ToQtAlignment(column.titleAlignment) | Qt::AlignVCenter);
  return {};
}

}  // namespace gui
