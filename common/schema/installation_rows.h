#pragma once
// The rows a new business database comes with. The system itself never
// inserts them: the windows only update the settings rows, numbering updates
// the counter row, and readers take the first row of each settings table.
//
// A row lists the values it chooses; every other column of the row is stored
// as empty text or zero (never null), so that the settings windows find a
// digit in each option column and text readers find "".

#include <string_view>
#include <vector>

#include "platform/data/variant.h"

namespace schema {

struct ColumnValue {
  std::string_view column;
  data::Variant value;
};

struct InstallationRow {
  std::string_view table;
  std::vector<ColumnValue> values;
};

// The administrator a new database comes with: the login name and password
// the login window's caption names, all thirty rights, and a staff number that
// exists in `sale`, so that the login greets the user by name.
inline constexpr std::string_view kAdministratorUserName = "admin";
inline constexpr std::string_view kAdministratorPassword = "5807";
inline constexpr std::string_view kAdministratorStaffNo = "00001";

// In insertion order: the office ("000"), repair and rental settings, the
// price-level thresholds, the member grades "A" to "E", the twenty quick-sale
// buttons, the counter row, the administrator's staff record and login.
const std::vector<InstallationRow>& InstallationRows();

}  // namespace schema
