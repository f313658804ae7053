#pragma once
// The engine's password prompt: what TLDBDatabase asks through when a file refuses its
// password and no OnPassword handler is set. The engine's password dialog installs itself
// here; with no prompt installed nothing is asked and the wrong-password error passes to
// the caller.

#include <functional>
#include <string>

namespace ldb {

class TLDBDatabase;

// Shows the prompt for `database` with the name text; on OK it stores the typed password in
// the database and answers true, on Cancel it leaves the password and answers false.
using TLDBPasswordPrompt = std::function<bool(TLDBDatabase& database, const std::string& nameText)>;

// Installs the prompt; returns the one installed before.
TLDBPasswordPrompt SetDatabasePasswordPrompt(TLDBPasswordPrompt prompt);
// Asks through the installed prompt; false when none is installed.
bool AskDatabasePassword(TLDBDatabase& database, const std::string& nameText);

}  // namespace ldb
