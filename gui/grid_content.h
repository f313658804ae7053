#pragma once
// What a data grid shows: its visible columns and the display texts of every
// record of its dataset.
//
// The dataset model reads one current record at a time, so the rows are read
// by walking the dataset with its controls disabled and returning to the
// record that was current. The walk runs only in browse state (moving would
// post a pending edit), and re-enabling the controls tells every data source
// that the data set changed; grids ignore that notice for a dataset they are
// reading (IsBeingRead), or each would read again for ever.

#include <QString>
#include <optional>
#include <vector>

#include "platform/data/dataset.h"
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
// Every record of the grid's dataset; nothing while the dataset is being
// edited or inserted into (only its current record can be read then). An
// error reading a record passes on, with the dataset back on its record.
std::optional<GridContent> ReadGridContent(vcl::TDBGrid& grid);
// Whether a grid is walking the dataset right now.
bool IsBeingRead(const data::TDataSet* dataSet);

}  // namespace gui
