/*
 * Connects a database component to its engine session and runs the open, close, copy and repair of
 * its file. Being connected means that `handle_` is set; `ownHandle_` is set as well when this
 * component made the session, and stays empty when it borrowed one. Open joins the named session,
 * borrows or connects a handle, then may start a repair, which goes through CopyDatabase and so
 * through Open again with the database closed in between. The component's settings go into each
 * new handle through MakeHandle, and Open reads back what the file really uses. Close works in the
 * reverse order: datasets, borrowers, then the handle.
 */
#include "dbengine/components/ldb_database.h"

#include <algorithm>
#include <filesystem>

#include "dbengine/components/ldb_database_copy.h"
#include "dbengine/components/ldb_dataset.h"
#include "dbengine/components/ldb_password_prompt.h"
#include "dbengine/components/ldb_query.h"
#include "dbengine/components/ldb_session.h"
#include "dbengine/components/ldb_session_list.h"
#include "dbengine/sql/session/local_session.h"
#include "dbengine/storage/disk/disk_database_data.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/lock_scope.h"
#include "dbengine/storage/file/durable_file_names.h"
#include "dbengine/storage/integrity/file_integrity_walk.h"
#include "platform/data/errors.h"
#include "platform/text/ascii_case.h"
#include "platform/vcl/dialogs.h"

namespace ldb {
namespace {

constexpr const char* kOpenDatabase = "Cannot perform this operation on an open database";
constexpr const char* kClosedDatabase = "Cannot perform this operation on a closed database";

// Holds a session's lock for a scope.
using SessionLockScope = TLDBLockScope<TLDBSession, &TLDBSession::LockSession, &TLDBSession::UnlockSession>;

}  // namespace

TLDBDatabase::TLDBDatabase() : session_(&Sessions().DefaultSession()) {
  sessionName_ = session_->SessionName();
  session_->RegisterDatabase(*this);
}

// A database made this way has no file name, so Open skips its file check for it, and silent mode
// keeps the repair question away.
TLDBDatabase::TLDBDatabase(TLDBSession& session, const std::string& alias)
    : session_(&session), temporary_(true), databaseName_(alias), silentMode_(true) {
  sessionName_ = session.SessionName();
  session_->RegisterDatabase(*this);
}

TLDBDatabase::~TLDBDatabase() {
  Close();
  // Datasets that still name the database must not reach it once it is gone.
  closing_ = true;
  while (!dataSets_.empty()) Disconnect(*dataSets_.back());
  // This comes last because the steps before it can still walk the session's list of databases.
  session_->UnregisterDatabase(*this);
}

void TLDBDatabase::SetConnected(bool connected) {
  if (connected == Connected()) return;
  if (connected) {
    Open();
  } else {
    Close();
  }
}

void TLDBDatabase::SetDatabaseFileName(std::string fileName) {
  // Setting the same name again returns here, before the Close that would disconnect the datasets.
  if (fileName == databaseFileName_) return;
  Close();
  databaseFileName_ = std::move(fileName);
}

void TLDBDatabase::SetDatabaseName(const std::string& name) {
  if (name == databaseName_) return;
  CheckInactive();
  // Unused temporaries of the new name go before this database takes it, so that they do not
  // compete with it for the alias.
  FreeUnusedTemporaries(*session_, name);
  databaseName_ = name;
}

void TLDBDatabase::SetKeepConnection(bool keep) {
  keepConnection_ = keep;
  // While users remain, the setting is just stored and the database stays open.
  if (!keep && userCount_ == 0) Close();
}

void TLDBDatabase::SetSessionName(const std::string& name) {
  if (name == sessionName_) return;
  CheckInactive();
  // A name without a session is not an error here: it is stored, and AttachToSession looks it up
  // again when the database is next used.
  TLDBSession* session = Sessions().FindSession(name);
  sessionName_ = name;
  if (session != nullptr && session != session_) MoveToSession(*session);
}

void TLDBDatabase::FreeUnusedTemporaries(TLDBSession& session, const std::string& name) const {
  if (name.empty()) return;
  // The loop walks a copy, since freeing a database can change the session's own list.
  for (TLDBDatabase* other : std::vector<TLDBDatabase*>(session.Databases())) {
    if (other != this && other->temporary_ && other->userCount_ == 0 && text::SameText(other->databaseName_, name)) {
      session.FreeTemporary(*other);
    }
  }
}

void TLDBDatabase::MoveToSession(TLDBSession& session) {
  session_->UnregisterDatabase(*this);
  session_ = &session;
  session_->RegisterDatabase(*this);
  FreeUnusedTemporaries(session, databaseName_);
}

void TLDBDatabase::AttachToSession() {
  TLDBSession& session = Sessions().GetSession(sessionName_);
  if (&session != session_) MoveToSession(session);
  session.SetActive(true);
}

void TLDBDatabase::SessionFreed() {
  // Close must run before the move, because it looks for borrowers of the handle in the list of
  // the old session.
  Close();
  sessionName_.clear();
  MoveToSession(Sessions().DefaultSession());
}

void TLDBDatabase::CheckDatabaseName() const {
  if (databaseName_.empty() && !temporary_) throw data::EDatabaseError("Database name missing");
}

void TLDBDatabase::CheckActive() const {
  if (!Connected()) throw data::EDatabaseError(kClosedDatabase);
}

void TLDBDatabase::CheckInactive() const {
  if (Connected()) throw data::EDatabaseError(kOpenDatabase);
}

// Builds an unconnected engine session from the current settings. ConnectHandle calls it anew for
// each attempt, which is how a password changed by the prompt takes effect.
std::unique_ptr<TLDBLocalSession> TLDBDatabase::MakeHandle() const {
  auto handle = std::make_unique<TLDBLocalSession>();
  handle->DatabaseName = databaseName_;
  handle->DatabaseFileName = databaseFileName_;
  handle->Password = password_;
  handle->PageSize = pageSize_;
  handle->PageCountInExtent = pageCountInExtent_;
  handle->MaxConnections = maxConnections_;
  handle->ReadOnly = readOnly_;
  handle->Exclusive = exclusive_;
  handle->MultiUser = multiUser_;
  return handle;
}

// Both databases must allow sharing. The borrower gets the pointer without ownership, so its own
// Close drops the pointer and leaves the session connected for the lender.
bool TLDBDatabase::BorrowSharedHandle() {
  if (!handleShared_) return false;
  for (TLDBDatabase* other : session_->Databases()) {
    if (other != this && other->handleShared_ && other->Connected() &&
        text::SameText(other->databaseName_, databaseName_)) {
      handle_ = other->handle_;
      return true;
    }
  }
  return false;
}

void TLDBDatabase::Open() {
  if (Connected()) return;
  CheckDatabaseName();
  AttachToSession();
  if (BorrowSharedHandle()) return;
  // The lock is held to the end of Open, repair included. The repair's nested Open takes it again
  // on the same thread, so it must be a lock that allows this.
  SessionLockScope lock(*session_);
  if (!temporary_ && !std::filesystem::exists(databaseFileName_)) {
    throw data::EDatabaseError("Database file '" + databaseFileName_ + "' does not exist");
  }
  ConnectHandle();
  CheckClosedCleanly();
  readOnly_ = handle_->ReadOnly;
  password_.Cipher = handle_->Password.Cipher;
  // Zero or less means the handle has nothing to report and the setting stays. With 4096 set and a
  // file of 8192-byte pages, `pageSize_` becomes 8192, which CopyDatabase relies on when it keeps
  // the source's layout.
  if (handle_->PageSize > 0) pageSize_ = handle_->PageSize;
  if (handle_->PageCountInExtent > 0) pageCountInExtent_ = handle_->PageCountInExtent;
  if (handle_->MaxConnections > 0) maxConnections_ = handle_->MaxConnections;
}

// The first attempt is number 0, so with three retries a file is tried at most four times; the
// fourth refusal is thrown without another question. The members are set after a successful
// connection, so a failure leaves the database unconnected.
void TLDBDatabase::ConnectHandle() {
  for (int retries = 0;; ++retries) {
    std::unique_ptr<TLDBLocalSession> handle = MakeHandle();
    try {
      handle->SetConnected(true);
      ownHandle_ = std::move(handle);
      handle_ = ownHandle_.get();
      return;
    } catch (const ELDBException& error) {
      // A prompt that keeps answering OK must not keep the program here for ever.
      if (error.Error() != EngineError::IncorrectPassword || retries == kPasswordRetries || !DoPassword()) throw;
    }
  }
}

bool TLDBDatabase::DoPassword() {
  if (OnPassword) {
    // A handler that leaves the flag alone declines, and the wrong-password error passes out.
    bool continueOpen = false;
    OnPassword(*this, continueOpen);
    return continueOpen;
  }
  return AskDatabasePassword(*this, "");
}

bool TLDBDatabase::DoNeedRepair() {
  if (OnNeedRepair) {
    bool doRepair = false;
    OnNeedRepair(*this, doRepair);
    return doRepair;
  }
  return vcl::MessageDlg("Database file was not correctly closed last time. Do you want to repair it?",
                         vcl::TMsgDlgType::mtConfirmation, vcl::TMsgDlgButtons::mbYesNo) == vcl::mrYes;
}

void TLDBDatabase::CheckClosedCleanly() {
  // A repair opens the file it repairs; it must not be offered again meanwhile.
  if (!handle_->NotClosedCleanly || silentMode_ || repairing_ || !DoNeedRepair()) return;
  // The repair needs the database closed: CopyDatabase starts with CheckInactive and opens the
  // file itself. `ownHandle_` is set here because this runs right after ConnectHandle.
  ownHandle_->SetConnected(false);
  ownHandle_.reset();
  handle_ = nullptr;
  repairing_ = true;
  try {
    const std::string problems = RepairDatabase();
    if (!problems.empty()) vcl::MessageDlg(problems, vcl::TMsgDlgType::mtWarning, vcl::TMsgDlgButtons::mbOK);
  } catch (const std::exception& error) {
    repairing_ = false;
    throw ELDBException(
        EngineError::CannotConvertDatabaseFormat,
        std::string("Cannot convert database to the new format. Please report this problem: ") + error.what());
  }
  repairing_ = false;
  // The clean-close mark is not looked at again after this connection, so a file whose repair came
  // to nothing opens as it is, without a second question.
  ConnectHandle();
}

TLDBDatabase::CopySettings TLDBDatabase::RepairSettings() {
  CopySettings settings;
  settings.LayoutOfSource = true;
  settings.Password = password_;
  // Damaged tables and records are then noted in the log while the copy goes on with the rest.
  settings.IgnoreErrors = true;
  settings.Before = BeforeRepair;
  settings.After = AfterRepair;
  settings.Progress = OnRepairProgress;
  return settings;
}

namespace {

// What the file breaks of its own rules, as the integrity walk finds it: a line each; the
// findings into `findings`.
std::string FileCheckReport(const std::string& fileName, const TLDBPassword& password,
                            FileIntegrityFindings& findings) {
  std::string report;
  try {
    findings = WalkFileIntegrity(fileName, password);
    for (const std::string& finding : findings.Sentences()) report += "File check: " + finding + "\n";
  } catch (const ELDBException& error) {
    // The findings stay empty in this case, so the copy that follows keeps nothing out because of
    // them.
    report = "File check: the file cannot be opened: " + error.Message() + "\n";
  }
  return report;
}

}  // namespace

std::string TLDBDatabase::RepairDatabase() {
  const std::string target = databaseFileName_ + ".tmp";
  std::error_code ignored;
  // The report says first what is wrong with the file, then what the copy could not keep.
  FileIntegrityFindings findings;
  const std::string found = FileCheckReport(databaseFileName_, password_, findings);
  CopySettings settings = RepairSettings();
  // The settings point into the local `findings`, which must outlive the call of CopyDatabase.
  settings.KeptOut = &findings.DamagedValues;
  std::string log;
  bool copied = false;
  try {
    copied = CopyDatabase(target, log, settings);
  } catch (...) {
    // The error code form does not throw, so the error that stopped the copy is the one the caller
    // sees.
    std::filesystem::remove(target, ignored);
    throw;
  }
  if (!copied) {
    // A copy that was stopped or could not be made must not take the file's place.
    std::filesystem::remove(target, ignored);
    // A copy stopped by the progress handler may leave an empty log; the text must not be empty
    // then, as that would mean a repair without losses.
    return found + (log.empty() ? "Unknown error" : log);
  }
  // The copy holds every row that could still be read; the log names what could not. The
  // original stays beside it.
  ReplaceFileKeepingBackup(target, databaseFileName_, databaseFileName_ + ".bak");
  return found + log;
}

// Opens the source exclusively, creates the destination as a second component, copies between
// their two handles and closes both. `exclusive_` and `silentMode_` are changed for this and
// restored on success and failure alike, before After is called.
bool TLDBDatabase::CopyDatabase(const std::string& destinationFileName, std::string& log,
                                const CopySettings& settings) {
  CheckDatabaseName();
  AttachToSession();
  CheckInactive();
  if (settings.Before) settings.Before(*this);
  log.clear();
  const bool exclusive = exclusive_;
  const bool silent = silentMode_;
  bool copied = false;
  TLDBDatabase destination;
  try {
    exclusive_ = true;
    // Silent mode covers the opening alone, so that a source not closed cleanly raises no repair
    // question in the middle of a copy.
    silentMode_ = true;
    Open();
    silentMode_ = silent;
    destination.SetDatabaseFileName(destinationFileName);
    destination.SetDatabaseName(GenerateUniqueName("TempDatabase"));
    destination.password_ = settings.Password;
    // Opening read the source's layout back into this component.
    destination.pageSize_ = settings.LayoutOfSource ? pageSize_ : settings.PageSize;
    destination.pageCountInExtent_ = settings.LayoutOfSource ? pageCountInExtent_ : settings.PageCountInExtent;
    destination.maxConnections_ = settings.LayoutOfSource ? maxConnections_ : settings.MaxConnections;
    try {
      destination.CreateDatabase();
      // CreateDatabase leaves the component closed, so the new file has to be opened separately.
      destination.Open();
    } catch (const std::exception& error) {
      log = std::string("Create database error: '") + error.what() + "'";
      if (!settings.IgnoreErrors) throw ELDBException(EngineError::DatabaseCopyFailed, log);
      // With errors ignored, this goes to the outer handler, which finds the log filled and
      // returns false instead of throwing.
      throw;
    }
    // Set after the source is open and before the first table is read, so that damaged pages are
    // read as far as they go. A failure needs no reset, because Close discards the handle.
    handle_->SetSkipPageChecks(true);
    const auto progress = [&](int percent) {
      bool goOn = true;
      if (settings.Progress) settings.Progress(*this, percent, goOn);
      return goOn;
    };
    TLDBDatabaseCopy copy(*handle_, *destination.handle_, settings.IgnoreErrors, progress, settings.KeptOut);
    bool finished = false;
    try {
      finished = copy.CopyTables();
    } catch (...) {
      // The log belongs to `copy`, which is destroyed as the exception leaves this block, so it is
      // saved first.
      log = copy.Log();
      throw;
    }
    log = copy.Log();
    handle_->SetSkipPageChecks(false);
    Close();
    // The answer is ignored here, since all tables are already copied and there is nothing left to
    // stop.
    if (finished) progress(100);
    destination.Close();
    // ShrinkFile refuses an open database and connects by itself, hence the Close before it.
    destination.ShrinkFile();
    // A finished copy with one noted record counts as copied when errors are ignored, and as not
    // copied otherwise.
    copied = finished && (settings.IgnoreErrors || log.empty());
  } catch (const std::exception&) {
    Close();
    exclusive_ = exclusive;
    silentMode_ = silent;
    if (settings.After) settings.After(*this);
    // An ignored error becomes false when the log can explain it; with an empty log the exception
    // is the sole explanation and goes on.
    if (!settings.IgnoreErrors || log.empty()) throw;
    return false;
  }
  exclusive_ = exclusive;
  silentMode_ = silent;
  if (settings.After) settings.After(*this);
  return copied;
}

void TLDBDatabase::Close() {
  if (!Connected() || closing_) return;
  // The flag makes a Close that comes back from a dataset while it disconnects return at once. If
  // a dataset fails, the flag is cleared and the database stays connected, so Close can be called
  // again.
  closing_ = true;
  try {
    CloseDataSets();
  } catch (...) {
    closing_ = false;
    throw;
  }
  closing_ = false;
  if (ownHandle_) {
    // Databases that borrowed the session cannot keep it.
    for (TLDBDatabase* other : std::vector<TLDBDatabase*>(session_->Databases())) {
      // Borrowers hold the bare pointer, so they must let go before the handle is destroyed. They
      // own no handle, so their Close does not disconnect it.
      if (other != this && other->handle_ == handle_) other->Close();
    }
    ownHandle_->SetConnected(false);
    ownHandle_.reset();
  }
  handle_ = nullptr;
  userCount_ = 0;
}

void TLDBDatabase::CloseDataSets() {
  for (;;) {
    // The search starts afresh each time, because Disconnect erases from the list and invalidates
    // its iterators.
    const auto query = std::find_if(dataSets_.begin(), dataSets_.end(), [](TLDBDataSet* dataSet) {
      return dynamic_cast<TLDBQuery*>(dataSet) != nullptr;
    });
    if (query == dataSets_.end()) break;
    Disconnect(**query);
  }
  while (!dataSets_.empty()) Disconnect(*dataSets_.back());
}

void TLDBDatabase::Disconnect(TLDBDataSet& dataSet) {
  dataSet.Disconnect();
  // Whatever else still held the database lets go of it with the connection.
  if (dataSet.Database() == this) dataSet.DropDatabase();
  // This runs even if the dataset has already removed itself; erasing a missing entry does
  // nothing. The loops that empty the list depend on it to end.
  RemoveDataSet(dataSet);
}

void TLDBDatabase::AddDataSet(TLDBDataSet& dataSet) {
  if (std::find(dataSets_.begin(), dataSets_.end(), &dataSet) == dataSets_.end()) dataSets_.push_back(&dataSet);
}

void TLDBDatabase::RemoveDataSet(TLDBDataSet& dataSet) { std::erase(dataSets_, &dataSet); }

void TLDBDatabase::StartTransaction() {
  CheckActive();
  if (handle_->InTransaction) throw data::EDatabaseError("Database already in transaction");
  handle_->StartTransaction();
}

void TLDBDatabase::Commit(bool flush) {
  CheckActive();
  handle_->Commit(flush);
}

void TLDBDatabase::Rollback() {
  CheckActive();
  handle_->Rollback();
}

bool TLDBDatabase::InTransaction() const { return Connected() && handle_->InTransaction; }

void TLDBDatabase::CreateDatabase() {
  CheckDatabaseName();
  AttachToSession();
  CheckInactive();
  SessionLockScope lock(*session_);
  std::unique_ptr<TLDBLocalSession> handle = MakeHandle();
  handle->CreateDatabase();
}

void TLDBDatabase::DeleteDatabase() {
  CheckDatabaseName();
  AttachToSession();
  CheckInactive();
  // A file that does not exist is no error; other failures of the file system throw.
  std::filesystem::remove(databaseFileName_);
}

void TLDBDatabase::ShrinkFile() {
  CheckDatabaseName();
  AttachToSession();
  CheckInactive();
  const bool exclusive = exclusive_;
  exclusive_ = true;
  try {
    Open();
    // Other kinds of storage have no file to cut, and the cast skips them.
    if (auto* file = dynamic_cast<TLDBDiskDatabaseData*>(handle_->DatabaseData)) file->TruncateFreePages();
    Close();
  } catch (...) {
    Close();
    exclusive_ = exclusive;
    throw;
  }
  exclusive_ = exclusive;
}

void TLDBDatabase::GetTableNames(std::vector<std::string>& names) {
  names.clear();
  const bool wasConnected = Connected();
  try {
    Open();
    handle_->GetTablesList(names);
  } catch (const std::exception&) {
    // The list keeps what was read before the failure.
  }
  // A database that was closed is closed again, also after a failure.
  if (!wasConnected) Close();
}

bool TLDBDatabase::TableExists(const std::string& tableName) {
  Open();
  return handle_->TableExists(tableName);
}

}  // namespace ldb
