#pragma once
// The character locale the ODBC drivers convert text through. The PostgreSQL
// driver turns the program's wide text into multibyte text with the C
// library, under the process's character locale, which it takes anew from
// the environment at every connection. A process started without a locale in
// its environment (a minimal system, a service, a cron job) has the C locale,
// which holds no Thai, and every statement with Thai text fails.

#include <string>

namespace ado {

// Makes the process's character locale (LC_CTYPE) a UTF-8 one, if it is not
// already: the environment's, when that names a UTF-8 locale; else C.UTF-8,
// set in the environment too (LC_CTYPE, or LC_ALL when that is set), so that
// whatever takes the locale from the environment later gets it as well.
// Returns the character locale in force afterwards.
std::string UseUtf8CharacterLocale();

}  // namespace ado
