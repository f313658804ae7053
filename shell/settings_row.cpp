#include "shell/settings_row.h"

#include "platform/data/dataset.h"
#include "platform/data/variant.h"

namespace shell {

void GoToSettingsRow(data::TDataSet& officeRows) {
  officeRows.First();
  officeRows.Locate("of_id", data::Variant(kSettingsRowId), data::TLocateOptions{});
}

}  // namespace shell
