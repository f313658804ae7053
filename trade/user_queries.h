#pragma once
// The users of the system (`market`) as the trade windows' supervisor panel
// reads them: a user's row with its rights (ac1 to ac12, 1 granted). The
// name and password are bound as parameters.

#include <string>

namespace ado {
class TADOQuery;
}

namespace trade {

// Opens the row of the user `user` with the password `password`; empty when there is none.
void OpenUser(ado::TADOQuery& query, const std::string& user, const std::string& password);

}  // namespace trade
