#pragma once
// The office settings row the settings windows edit: the row whose `of_id`
// is 1 (in a database set up for one office, the only row). The windows
// show that row and save into it, so what is shown is what is saved.

#include <functional>

namespace ado {
class TADOConnection;
}
namespace data {
class TDataSet;
}

namespace shell {

inline constexpr int kSettingsRowId = 1;

// Moves an open list of `keldasys` rows to the settings row; without one it
// stays on the first row (and a save then finds no row and says so).
void GoToSettingsRow(data::TDataSet& officeRows);

// Whether a save's update found its row, from the count of rows it changed;
// a driver that cannot count (-1) is trusted.
inline bool ChangedARow(int rowsAffected) { return rowsAffected != 0; }

// Saves settings rows in one transaction: `writeRows` runs the updates and
// answers whether every one found its row. When it answers no or raises,
// nothing is kept and `failureMessage` is shown. Answers whether the save was
// committed.
bool SaveSettingsRows(ado::TADOConnection& database, const std::function<bool()>& writeRows,
                      const char* failureMessage);

}  // namespace shell
