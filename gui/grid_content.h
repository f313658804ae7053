#pragma once
// What a data grid shows: its visible columns and the display texts of every
// record of its dataset. The rows are read where they stand, so reading them
// neither moves the dataset nor tells its data sources or scroll events; a
// record being edited shows its pending values.

#include <QString>
#include <vector>

#include "platform/vcl/db_grid.h"

namespace gui {

struct GridColumn {
  int index = 0;  // among the grid's AllColumns, as clicks name them
  QString title;
  int width = 64;
  vcl::TAlignment alignment = vcl::taLeftJustify;
  vcl::TAlignment titleAlignment = vcl::taLeftJustify;
};

struct GridContent {
  std::vector<GridColumn> columns;
  std::vector<std::vector<QString>> rows;
};

// The grid's visible columns.
std::vector<GridColumn> VisibleColumns(const vcl::TDBGrid& grid);
// The visible columns and every row of the grid (none when it is blank). An
// error reading a record (a calculated field's handler failed) passes on.
GridContent ReadGridContent(const vcl::TDBGrid& grid);

}  // namespace gui
