#include "gui/grid_content.h"

#include <algorithm>

#include "gui/qt_text.h"

namespace gui {
namespace {

std::vector<const data::TDataSet*>& DataSetsBeingRead() {
  static std::vector<const data::TDataSet*> dataSets;
  return dataSets;
}

// Marks the dataset as being read and disables its controls, for the scope.
class ReadingScope {
 public:
  explicit ReadingScope(data::TDataSet& dataSet) : dataSet_(dataSet) {
    DataSetsBeingRead().push_back(&dataSet_);
    dataSet_.DisableControls();
  }
  ~ReadingScope() {
    dataSet_.EnableControls();
    auto& reading = DataSetsBeingRead();
    reading.erase(std::find(reading.begin(), reading.end(), &dataSet_));
  }
  ReadingScope(const ReadingScope&) = delete;
  ReadingScope& operator=(const ReadingScope&) = delete;

 private:
  data::TDataSet& dataSet_;
};

std::vector<QString> CurrentTexts(const std::vector<vcl::TColumn>& columns) {
  std::vector<QString> texts;
  for (const vcl::TColumn& column : columns) {
    if (!column.Visible()) continue;
    const data::TField* field = column.Field();
    texts.push_back(field != nullptr ? ToQString(field->DisplayText()) : QString());
  }
  return texts;
}

}  // namespace

std::vector<GridColumn> VisibleColumns(const vcl::TDBGrid& grid) {
  std::vector<GridColumn> visible;
  const std::vector<vcl::TColumn> all = grid.AllColumns();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const vcl::TColumn& column = all[i];
    if (!column.Visible()) continue;
    visible.push_back({static_cast<int>(i), ToQString(column.TitleCaption()), column.Width(), column.Alignment(),
                       column.TitleAlignment()});
  }
  return visible;
}

std::optional<GridContent> ReadGridContent(vcl::TDBGrid& grid) {
  GridContent content{VisibleColumns(grid), {}};
  data::TDataSet* dataSet = grid.DataSet();
  if (dataSet == nullptr || dataSet->IsEmpty()) return content;
  if (dataSet->State() != data::dsBrowse) return std::nullopt;
  const std::vector<vcl::TColumn> columns = grid.AllColumns();
  ReadingScope reading(*dataSet);
  const data::TBookmark current = dataSet->GetBookmark();
  try {
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) content.rows.push_back(CurrentTexts(columns));
  } catch (...) {
    // A record that cannot be read (a calculated field's handler failed):
    // the dataset still goes back to its record before the error is shown.
    dataSet->GotoBookmark(current);
    throw;
  }
  dataSet->GotoBookmark(current);
  return content;
}

bool IsBeingRead(const data::TDataSet* dataSet) {
  const auto& reading = DataSetsBeingRead();
  return std::find(reading.begin(), reading.end(), dataSet) != reading.end();
}

}  // namespace gui
