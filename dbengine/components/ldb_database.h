#pragma once
// TLDBDatabase: one local database file under an alias. Datasets find it by the alias in
// their DatabaseName and open it when they need it; it holds the engine's session on the
// file (TLDBLocalSession) while it is connected, and offers transactions, creating,
// deleting, shrinking, copying and repairing the file, and the list of its tables.
//
// A file that refuses the password is asked about through OnPassword, or else through the
// engine's password prompt (ldb_password_prompt.h); each new password is tried, at most
// kPasswordRetries times, and then the wrong-password error (30445) passes to the caller.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/storage/crypto/page_encryption.h"
#include "dbengine/storage/integrity/file_integrity_walk.h"

namespace ldb {

class TLDBDataSet;
class TLDBLocalSession;
class TLDBSession;

class TLDBDatabase {
 public:
  using TLDBPasswordEvent = std::function<void(TLDBDatabase& sender, bool& continueOpen)>;
  using TLDBOnNeedRepairEvent = std::function<void(TLDBDatabase& sender, bool& doRepair)>;
  using TLDBProgressEvent = std::function<void(TLDBDatabase& sender, int percentDone, bool& continueWork)>;
  using TNotifyEvent = std::function<void(TLDBDatabase& sender)>;

  static constexpr int kPasswordRetries = 3;

  // A database of the default session.
  TLDBDatabase();
  // A temporary database that `session` makes for an alias no component carries.
  TLDBDatabase(TLDBSession& session, const std::string& alias);
  // Closes the database and leaves its session.
  ~TLDBDatabase();
  TLDBDatabase(const TLDBDatabase&) = delete;
  TLDBDatabase& operator=(const TLDBDatabase&) = delete;

  // The engine's version text.
  static std::string CurrentVersion() { return "4.81 "; }

  bool Connected() const { return handle_ != nullptr; }
  void SetConnected(bool connected);
  // Path of the file; a bare name is taken relative to the working directory. A different
  // name closes an open database first.
  const std::string& DatabaseFileName() const { return databaseFileName_; }
  void SetDatabaseFileName(std::string fileName);
  // The alias datasets find the database by ("control" for the control database). Refused
  // while open ("Cannot perform this operation on an open database"). A temporary database
  // the session made for the alias goes once nothing uses it. Windows that each carry a
  // component of the same alias share it: the alias leads to the first of them.
  const std::string& DatabaseName() const { return databaseName_; }
  void SetDatabaseName(const std::string& name);
  const std::string& Password() const { return password_.Password; }
  void SetPassword(std::string password) { password_.Password = std::move(password); }
  // The cipher of a file this component creates.
  CipherCode Cipher() const { return password_.Cipher; }
  void SetCipher(CipherCode cipher) { password_.Cipher = cipher; }
  bool Exclusive() const { return exclusive_; }
  void SetExclusive(bool exclusive) { exclusive_ = exclusive; }
  // Open without writing; once open, whether the file was opened read-only.
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // Lets another connected database of the same alias that also shares lend its session.
  bool HandleShared() const { return handleShared_; }
  void SetHandleShared(bool shared) { handleShared_ = shared; }
  // Stay open when the last dataset closes (default true); turning it off closes an unused
  // database.
  bool KeepConnection() const { return keepConnection_; }
  void SetKeepConnection(bool keep);
  int MaxConnections() const { return maxConnections_; }
  void SetMaxConnections(int maxConnections) { maxConnections_ = maxConnections; }
  bool MultiUser() const { return multiUser_; }
  void SetMultiUser(bool multiUser) { multiUser_ = multiUser; }
  std::int32_t PageSize() const { return pageSize_; }
  void SetPageSize(std::int32_t pageSize) { pageSize_ = pageSize; }
  std::int32_t PageCountInExtent() const { return pageCountInExtent_; }
  void SetPageCountInExtent(std::int32_t count) { pageCountInExtent_ = count; }
  // Empty means the default session. A changed name moves the database to that session.
  const std::string& SessionName() const { return sessionName_; }
  void SetSessionName(const std::string& name);
  // Never ask anything: no repair question and no file check for a temporary database.
  bool SilentMode() const { return silentMode_; }
  void SetSilentMode(bool silent) { silentMode_ = silent; }
  bool DisableTempFiles() const { return disableTempFiles_; }
  void SetDisableTempFiles(bool disable) { disableTempFiles_ = disable; }
  // Made by a session for an alias.
  bool Temporary() const { return temporary_; }

  TLDBPasswordEvent OnPassword;
  // Around and during a repair.
  TNotifyEvent BeforeRepair, AfterRepair;
  TLDBProgressEvent OnRepairProgress;
  // Whether to repair a file that was not closed cleanly; without it the user is asked.
  TLDBOnNeedRepairEvent OnNeedRepair;

  // Connects: "Database name missing" without an alias, "Database file '%s' does not exist"
  // for a missing file (unless temporary); a wrong password is asked about (see above).
  // A file that was not closed cleanly is offered for repair, unless SilentMode is on; a
  // repair that could not copy everything leaves the file as it was and its report is shown.
  void Open();
  // Closes the datasets on the database (queries first) and disconnects; closing a
  // database that is not connected does nothing.
  void Close();

  // Each needs an open database ("Cannot perform this operation on a closed database").
  // StartTransaction raises "Database already in transaction" inside one.
  void StartTransaction();
  void Commit(bool flush);
  void Rollback();
  bool InTransaction() const;

  // Each needs a closed database ("Cannot perform this operation on an open database").
  // CreateDatabase makes an empty file with the password, cipher, page settings and
  // connection limit of the component.
  void CreateDatabase();
  void DeleteDatabase();
  // Gives the file's unused trailing pages back to the file system.
  void ShrinkFile();
  // Copies every row that can still be read into a new file of the same page size, reading
  // damaged pages as far as they can be read, and puts the copy in place of the database
  // file in one step; the file it replaces is kept beside it with ".bak" added to its name.
  // A kill at any moment leaves a file under the name that opens with its rows. The text returned names the tables and
  // rows that could not be copied (empty when nothing was lost). A copy that cannot be made
  // or is stopped leaves the file as it was; the text then says why.
  std::string RepairDatabase();

  // What a copy of the database makes.
  struct CopySettings {
    int MaxConnections = 500;
    std::int32_t PageCountInExtent = 8;
    std::int32_t PageSize = 4096;
    // The copy takes the page size, pages per extent and connections of the file it copies
    // instead of the three above: a repair's copy must hold every record the file held.
    bool LayoutOfSource = false;
    TLDBPassword Password;
    // A table or record that cannot be copied is noted in the log and the copy goes on;
    // without it the first failure raises (20199).
    bool IgnoreErrors = false;
    TNotifyEvent Before, After;
    TLDBProgressEvent Progress;
    // By table name, what the integrity walk named as damaged, kept out of the copy: a
    // repair's copy holds no value the file's own rules show wrong.
    const std::map<std::string, DamagedTableValues>* KeptOut = nullptr;
  };
  // Copies every table with its indexes and records into a new file; the database must be
  // closed. `log` lists what could not be copied; the result is false when the copy was
  // stopped, or when something could not be copied and errors are not ignored. A destination
  // that cannot be made raises ELDBException 30449 "Create database error: '%s'" unless
  // errors are ignored.
  bool CopyDatabase(const std::string& destinationFileName, std::string& log, const CopySettings& settings);

  // The names of the tables in the file; connects for it when needed. A failure leaves the
  // list as far as it got.
  void GetTableNames(std::vector<std::string>& names);
  // Connects when needed (and stays connected).
  bool TableExists(const std::string& tableName);

  // Disconnects every dataset that holds the database: queries first, then the others from
  // the last to the first.
  void CloseDataSets();

  // ---- for the session and the datasets ----
  TLDBLocalSession* Handle() const { return handle_; }
  TLDBSession& Session() const { return *session_; }
  void AddDataSet(TLDBDataSet& dataSet);
  void RemoveDataSet(TLDBDataSet& dataSet);
  const std::vector<TLDBDataSet*>& DataSets() const { return dataSets_; }
  // Set while the database closes its datasets or is being freed.
  bool Closing() const { return closing_; }
  int UserCount() const { return userCount_; }
  void AddUser() { ++userCount_; }
  void RemoveUser() {
    if (userCount_ > 0) --userCount_;
  }
  // The session the database belonged to is going: the database closes and joins the
  // default session.
  void SessionFreed();

 private:
  // Disconnects the dataset and makes it let go of the database.
  void Disconnect(TLDBDataSet& dataSet);
  void CheckDatabaseName() const;
  void CheckActive() const;
  void CheckInactive() const;
  // Joins the session SessionName names (20002 when there is none) and activates it.
  void AttachToSession();
  void MoveToSession(TLDBSession& session);
  // Frees the temporary databases of the alias in `session` that nothing uses.
  void FreeUnusedTemporaries(TLDBSession& session, const std::string& name) const;
  bool BorrowSharedHandle();
  std::unique_ptr<TLDBLocalSession> MakeHandle() const;
  // Connects a new handle, asking for another password while the file refuses it.
  void ConnectHandle();
  bool DoPassword();
  bool DoNeedRepair();
  // After connecting: offers the repair of a file that was not closed cleanly.
  void CheckClosedCleanly();
  CopySettings RepairSettings();

  TLDBSession* session_ = nullptr;
  std::unique_ptr<TLDBLocalSession> ownHandle_;
  TLDBLocalSession* handle_ = nullptr;  // own, or lent by a database of the same alias
  std::vector<TLDBDataSet*> dataSets_;
  int userCount_ = 0;
  bool temporary_ = false;
  bool repairing_ = false;
  bool closing_ = false;

  std::string databaseFileName_;
  std::string databaseName_;
  TLDBPassword password_;
  bool exclusive_ = false;
  bool readOnly_ = false;
  bool handleShared_ = false;
  bool keepConnection_ = true;
  int maxConnections_ = 500;
  bool multiUser_ = false;
  std::int32_t pageSize_ = 4096;
  std::int32_t pageCountInExtent_ = 8;
  std::string sessionName_;
  bool silentMode_ = false;
  bool disableTempFiles_ = false;
};

}  // namespace ldb
