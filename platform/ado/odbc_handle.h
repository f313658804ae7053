#pragma once
// RAII ownership of ODBC handles and the one place where ODBC return codes are
// turned into exceptions. Internal to the ADO layer: the public headers keep
// the ODBC headers (and their macros) away from the rest of the system.

#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <string>
#include <string_view>

namespace ado {

// How the text arguments of ODBC calls (statements, column names, messages,
// connection strings) travel. Each driver gets the form it implements, so the
// driver manager never converts them: it would convert through the process
// locale, which loses Thai text under the C locale. Data values always travel
// as UTF-16 buffers, which every driver converts itself.
enum class OdbcTextForm { Utf8, Utf16 };

// One allocated ODBC handle of a given type, freed when the object dies.
class OdbcHandle {
 public:
  // Allocates a handle of `type` under `parent` (SQL_NULL_HANDLE for an
  // environment); a statement takes the text form of its connection.
  OdbcHandle(SQLSMALLINT type, SQLHANDLE parent, OdbcTextForm textForm = OdbcTextForm::Utf8);
  ~OdbcHandle();
  OdbcHandle(const OdbcHandle&) = delete;
  OdbcHandle& operator=(const OdbcHandle&) = delete;

  SQLHANDLE get() const { return handle_; }
  SQLSMALLINT type() const { return type_; }
  OdbcTextForm textForm() const { return textForm_; }
  void setTextForm(OdbcTextForm form) { textForm_ = form; }

 private:
  SQLSMALLINT type_;
  OdbcTextForm textForm_;
  SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

// The environment shared by every connection of the process, set to ODBC 3
// behaviour. Connections hold a reference so it outlives them. Each call
// first makes the character locale UTF-8 (character_locale.h), so that every
// connection of the program and of its tests can carry Thai text.
std::shared_ptr<OdbcHandle> SharedEnvironment();

// Raises EADOError carrying the handle's diagnostics unless `rc` succeeded.
// `action` names what was attempted, for the rare driver that leaves no message.
void CheckOdbc(SQLRETURN rc, const OdbcHandle& handle, std::string_view action);

// UTF-16 text as the wide ODBC calls take it.
inline SQLWCHAR* WideText(std::u16string& text) { return reinterpret_cast<SQLWCHAR*>(text.data()); }

inline bool OdbcSucceeded(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

}  // namespace ado
