/*
 * Finds the settings row and saves settings in a transaction that is either committed or rolled
 * back with one message to the user.
 */
#include "shell/settings_row.h"

#include <exception>

#include "platform/ado/ado_connection.h"
#include "platform/data/dataset.h"
#include "platform/data/variant.h"
#include "platform/vcl/dialogs.h"

namespace shell {

void GoToSettingsRow(data::TDataSet& officeRows) {
  // Going to the first row beforehand settles where the list stands if Locate finds nothing.
  officeRows.First();
  officeRows.Locate("of_id", data::Variant(kSettingsRowId), data::TLocateOptions{});
}

bool SaveSettingsRows(ado::TADOConnection& database, const std::function<bool()>& writeRows,
                      const char* failureMessage) {
  try {
    database.BeginTrans();
    if (!writeRows()) {
      database.RollbackTrans();
      vcl::ShowMessage(failureMessage);
      return false;
    }
    database.CommitTrans();
    return true;
  } catch (const std::exception&) {
    // BeginTrans may itself have raised, so there may be nothing to roll back. The rollback comes
    // before the message, so no transaction stays open while the user reads it.
    if (database.InTransaction()) database.RollbackTrans();
    vcl::ShowMessage(failureMessage);
    return false;
  }
}

}  // namespace shell
