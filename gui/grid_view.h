#pragma once
// View of a data grid: a table view over a GridModel. The rows are read again
// once control is back in the event loop after the data changed, never in
// the middle of the dataset operation that announced it; a move of the
// current record only moves the marked row. A click on a cell is the user's
// click (vcl::input::ClickCell), which moves the dataset there.

#include <QTableView>

#include "gui/control_view.h"
#include "gui/grid_model.h"
#include "platform/vcl/db_grid.h"

namespace gui {

class GridView : public ControlView {
 public:
  explicit GridView(vcl::TDBGrid& grid);
  void Sync(std::string_view property) override;
  // Arrows and Page Up/Down move the dataset, as a grid's cursor keys do.
  bool HandleMovementKey(const QKeyEvent& event) override;

  const GridModel& Model() const { return model_; }
  // Reads the rows now (normally done once control is back in the event loop).
  void ReadRows();

 protected:
  void ApplyColor() override;
  void ReadValueAgain() override;

 private:
  void ScheduleRead();
  void ShowCurrentRow();
  void ShowOptions();
  void ClickCell(const QModelIndex& index, bool twice);

  vcl::TDBGrid& grid_;
  QTableView* table_;
  GridModel model_;
  bool readPending_ = false;
};

}  // namespace gui
