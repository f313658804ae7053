/*
 * Reads a grid into plain values that no longer depend on it: first the visible columns, then the
 * texts of each row as Qt strings. GridView hands the result to GridModel.
 */
#include "gui/grid_content.h"

#include "gui/qt_text.h"

namespace gui {

std::vector<GridColumn> VisibleColumns(const vcl::TDBGrid& grid) {
  std::vector<GridColumn> visible;
  const std::vector<vcl::TColumn> all = grid.AllColumns();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const vcl::TColumn& column = all[i];
    if (!column.Visible()) continue;
    // The index counts hidden columns too: with the second of three hidden, the third is at
    // position 1 but keeps index 2.
    visible.push_back({static_cast<int>(i), ToQString(column.TitleCaption()), column.Width(), column.Alignment(),
                       column.TitleAlignment()});
  }
  return visible;
}

GridContent ReadGridContent(const vcl::TDBGrid& grid) {
  GridContent content{VisibleColumns(grid), {}};
  const int rowCount = grid.RowCount();
  content.rows.reserve(static_cast<std::size_t>(rowCount));
  // The grid counts rows from 1, so row 1 lands in rows[0].
  for (int row = 1; row <= rowCount; ++row) {
    std::vector<QString> texts;
    for (const std::string& text : grid.RowTexts(row)) texts.push_back(ToQString(text));
    content.rows.push_back(std::move(texts));
  }
  return content;
}

}  // namespace gui
