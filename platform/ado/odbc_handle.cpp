#include "platform/ado/odbc_handle.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ado/ado_error.h"
#include "platform/ado/character_locale.h"
#include "platform/ado/utf16.h"
#include "platform/text/utf8.h"

namespace ado {

OdbcHandle::OdbcHandle(SQLSMALLINT type, SQLHANDLE parent, OdbcTextForm textForm)
    : type_(type), textForm_(textForm) {
  const SQLRETURN rc = SQLAllocHandle(type, parent, &handle_);
  if (!OdbcSucceeded(rc)) {
    handle_ = SQL_NULL_HANDLE;
    throw EADOError("The ODBC driver manager could not allocate a handle");
  }
}

OdbcHandle::~OdbcHandle() {
  if (handle_ != SQL_NULL_HANDLE) SQLFreeHandle(type_, handle_);
}

std::shared_ptr<OdbcHandle> SharedEnvironment() {
  // Created on first use; a weak reference lets it go once the last
  // connection is gone, and comes back on demand.
  static std::mutex guard;
  static std::weak_ptr<OdbcHandle> shared;
  const std::lock_guard lock(guard);
  // Checked for every connection, not once: a later setlocale of the process
  // (Qt's application object takes the environment's locale when made) may
  // have put the C locale back.
  UseUtf8CharacterLocale();
  if (auto env = shared.lock()) return env;
  auto env = std::make_shared<OdbcHandle>(SQL_HANDLE_ENV, SQLHANDLE{SQL_NULL_HANDLE});
  CheckOdbc(SQLSetEnvAttr(env->get(), SQL_ATTR_ODBC_VERSION,
                          reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
            *env, "setting the ODBC version");
  shared = env;
  return env;
}

namespace {

// The message of one diagnostic record, read in the handle's text form.
// Returns false when there is no such record.
bool ReadDiagnostic(const OdbcHandle& handle, SQLSMALLINT record, std::string& state,
                    long& native, std::string& message) {
  SQLINTEGER nativeCode = 0;
  SQLSMALLINT length = 0;
  if (handle.textForm() == OdbcTextForm::Utf16) {
    SQLWCHAR wideState[6] = {};
    if (!OdbcSucceeded(SQLGetDiagRecW(handle.type(), handle.get(), record, wideState,
                                      &nativeCode, nullptr, 0, &length)))
      return false;
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    if (!OdbcSucceeded(SQLGetDiagRecW(handle.type(), handle.get(), record, wideState,
                                      &nativeCode, WideText(text),
                                      static_cast<SQLSMALLINT>(text.size()), &length)))
      return false;
    text.resize(std::min(text.size() - 1, static_cast<size_t>(length)));
    state = Utf16ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(wideState), 5));
    message = Utf16ToUtf8(text);
  } else {
    SQLCHAR narrowState[6] = {};
    if (!OdbcSucceeded(SQLGetDiagRec(handle.type(), handle.get(), record, narrowState,
                                     &nativeCode, nullptr, 0, &length)))
      return false;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    if (!OdbcSucceeded(SQLGetDiagRec(handle.type(), handle.get(), record, narrowState,
                                     &nativeCode, reinterpret_cast<SQLCHAR*>(text.data()),
                                     static_cast<SQLSMALLINT>(text.size()), &length)))
      return false;
    text.resize(std::min(text.size() - 1, static_cast<size_t>(length)));
    state.assign(reinterpret_cast<const char*>(narrowState), 5);
    message = std::move(text);
  }
  native = nativeCode;
  return true;
}

// The cause a diagnostic record states, as a person reads it: each line
// without the blanks around it (the client library indents the lines that
// go on with its sentence by a tab), and without empty lines. The PostgreSQL
// driver follows the cause with ";" and a line of its own on what it was
// doing ("Error while executing the query"), which adds nothing: dropped.
std::string StatedCause(std::string_view record) {
  const size_t driverLine = record.find(";\n");
  if (driverLine != std::string_view::npos && !text::Trim(record.substr(0, driverLine)).empty())
    record = record.substr(0, driverLine);
  std::string cause;
  while (!record.empty()) {
    const size_t end = record.find('\n');
    const std::string line = text::Trim(record.substr(0, end));
    if (!line.empty()) cause += (cause.empty() ? "" : "\n") + line;
    record = end == std::string_view::npos ? std::string_view() : record.substr(end + 1);
  }
  return cause;
}

// Collects the causes the diagnostic records of the handle state, each once,
// one per line; the first record gives the SQLSTATE and native code.
EADOError DiagnosticsError(const OdbcHandle& handle, std::string_view action) {
  std::string message;
  std::vector<std::string> causes;
  std::string firstState;
  long firstNative = 0;
  std::string state, text;
  long native = 0;
  for (SQLSMALLINT record = 1; ReadDiagnostic(handle, record, state, native, text); ++record) {
    if (record == 1) {
      firstState = state;
      firstNative = native;
    }
    std::string cause = StatedCause(text);
    if (cause.empty() || std::find(causes.begin(), causes.end(), cause) != causes.end()) continue;
    if (!message.empty()) message += '\n';
    message += cause;
    causes.push_back(std::move(cause));
  }
  if (message.empty()) message = "ODBC call failed while " + std::string(action);
  return EADOError(message, firstState, firstNative);
}

}  // namespace

void CheckOdbc(SQLRETURN rc, const OdbcHandle& handle, std::string_view action) {
  if (!OdbcSucceeded(rc)) throw DiagnosticsError(handle, action);
}

}  // namespace ado
