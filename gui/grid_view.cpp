/*
 * Keeps a table view in step with a data grid and turns clicks and cursor keys into moves of the
 * dataset. A data change travels from Sync through ScheduleRead to ReadRows, which refills the
 * model; a mere move goes straight to ShowCurrentRow. The selection shown follows the grid's row
 * and column, never the other way round without passing through the grid's input.
 */
#include "gui/grid_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>

#include "gui/colors.h"
#include "gui/grid_content.h"
#include "platform/vcl/events.h"
#include "platform/vcl/input.h"

namespace gui {

GridView::GridView(vcl::TDBGrid& grid)
    : ControlView(grid, new QTableView), grid_(grid), table_(static_cast<QTableView*>(Widget())) {
  table_->setModel(&model_);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setTabKeyNavigation(false);
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // All rows share this fixed height, which HandleMovementKey relies on to work out a page.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
  table_->verticalHeader()->setFixedWidth(14);
  QObject::connect(table_, &QTableView::clicked, Context(), [this](const QModelIndex& index) { ClickCell(index, false); });
  QObject::connect(table_, &QTableView::doubleClicked, Context(),
                   [this](const QModelIndex& index) { ClickCell(index, true); });
}

void GridView::Sync(std::string_view property) {
  ControlView::Sync(property);
  if (Concerns(property, vcl::prop::Options)) ShowOptions();
  const bool rowsChanged = Concerns(property, vcl::prop::Data) || Concerns(property, vcl::prop::DataSource) ||
                           Concerns(property, vcl::prop::Columns);
  if (rowsChanged) ScheduleRead();
  // Until the delayed read has run, the model still holds the old rows, so this may clear the
  // selection for a moment; ReadRows calls ShowCurrentRow again.
  if (rowsChanged || Concerns(property, vcl::prop::Row) || Concerns(property, vcl::prop::Selection)) {
    ShowCurrentRow();
  }
}

void GridView::ScheduleRead() {
  // Several changes before the event loop runs again lead to a single read.
  if (readPending_) return;
  readPending_ = true;
  QTimer::singleShot(0, Context(), [this] { ReadRows(); });
}

void GridView::ReadRows() {
  // Cleared before reading, so that a change announced during the read schedules another one.
  readPending_ = false;
  vcl::Guarded([this] {
    // The content is read in full before SetContent is entered, so a read that throws leaves the
    // former rows in the model.
    model_.SetContent(ReadGridContent(grid_));
    for (std::size_t i = 0; i < model_.Content().columns.size(); ++i) {
      table_->setColumnWidth(static_cast<int>(i), model_.Content().columns[i].width);
    }
  });
  ShowCurrentRow();
}

void GridView::ShowCurrentRow() {
  // The grid counts from 1 and the model from 0; a grid row of 0 becomes -1, no current row.
  const int row = grid_.Row() - 1;
  model_.SetCurrentRow(row);
  if (row < 0 || row >= model_.rowCount()) {
    table_->clearSelection();
    return;
  }
  int column = 0;
  const auto& columns = model_.Content().columns;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // SelectedIndex counts hidden columns as well, so it is matched by index: with visible columns
    // 0, 2 and 3, a SelectedIndex of 2 is model column 1. Without a match the first column is
    // used.
    if (columns[i].index == grid_.SelectedIndex()) column = static_cast<int>(i);
  }
  table_->setCurrentIndex(model_.index(row, column));
  table_->scrollTo(model_.index(row, column));
}

void GridView::ShowOptions() {
  const vcl::TDBGridOptions options = grid_.Options();
  table_->horizontalHeader()->setVisible(options.titles);
  table_->verticalHeader()->setVisible(options.indicator);
  table_->setSelectionBehavior(options.rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void GridView::ClickCell(const QModelIndex& index, bool twice) {
  const auto& columns = model_.Content().columns;
  if (!index.isValid() || index.column() >= static_cast<int>(columns.size())) return;
  const int row = index.row() + 1;
  const int column = columns[static_cast<std::size_t>(index.column())].index;
  UserAction([&grid = grid_, row, column, twice] {
    if (twice) {
      vcl::input::DoubleClickCell(grid, row, column);
    } else {
      vcl::input::ClickCell(grid, row, column);
    }
  });
}

bool GridView::HandleMovementKey(const QKeyEvent& event) {
  // A page is the number of whole rows that fit, at least one: a viewport of 210 pixels with rows
  // of 20 moves by 10.
  const int page = std::max(table_->viewport()->height() / table_->verticalHeader()->defaultSectionSize(), 1);
  int distance = 0;
  switch (event.key()) {
    case Qt::Key_Up:
      distance = -1;
      break;
    case Qt::Key_Down:
      distance = 1;
      break;
    case Qt::Key_PageUp:
      distance = -page;
      break;
    case Qt::Key_PageDown:
      distance = page;
      break;
    default:
      return false;
  }
  // A grid the user cannot reach still uses up the key, so the table does not move its own
  // selection.
  if (!vcl::input::WhyUnreachable(grid_).empty()) return true;
  UserAction([&grid = grid_, distance] {
    vcl::Guarded([&] {
      if (data::TDataSet* dataSet = grid.DataSet()) dataSet->MoveBy(distance);
    });
  });
  return true;
}

// Puts the marker and selection back on the grid's current record without reading the rows again.
void GridView::ReadValueAgain() { ShowCurrentRow(); }

void GridView::ApplyColor() { SetPaletteColor(*table_, QPalette::Base, ToQColor(grid_.Color())); }

}  // namespace gui
