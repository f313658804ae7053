// The engine's password dialog: what a database asks through when its file
// refuses the password, as a person answers it.

#include "dbengine/components/ldb_pass_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_password_prompt.h"
#include "platform/vcl/driver.h"
#include "support/database_folder.h"
#include "tests/support/engine_error.h"

namespace ldb::components_test {
namespace {

// Thai letters make this a multi-byte text, so the typed characters must pass unchanged from the
// edit box to the password check.
constexpr const char* kRightPassword = "ร้าน-2026";

// The file is created with the right password, but the database is described with a wrong one, so
// the first Open has to ask. The prompt outlives a single test: the destructor closes the database
// and puts the earlier prompt back before the driver, whose application the dialog uses, is
// destroyed.
class PasswordDialogTest : public DatabaseFolder {
 protected:
  PasswordDialogTest() {
    CreateFile("shop_file", PathOf("shop.ldb"), kRightPassword, "create table t (a integer)");
    // Passing nullptr is the way to get hold of the earlier prompt, so this has to come before the
    // dialog installs its own.
    previousPrompt_ = SetDatabasePasswordPrompt(nullptr);
    InstallDatabasePasswordDialog(driver.App());
    Describe(database, "shop", PathOf("shop.ldb"), "wrong");
  }
  ~PasswordDialogTest() override {
    database.Close();
    SetDatabasePasswordPrompt(previousPrompt_);
  }

  // Answers the next dialog: types the text and presses OK, or presses Cancel.
  void Answer(const std::string& typed, bool ok, int& asked) {
    // Must be called before Open, which does not return until the dialog is answered. The text and
    // the choice are copied into the handler, but the counter is held by reference and has to live
    // until Open returns.
    driver.WhenModal<TLDBPassDialog>([this, typed, ok, &asked](TLDBPassDialog& dialog) {
      ++asked;
      EXPECT_EQ(dialog.Caption(), "ฐานข้อมูลต้องการรหัสผ่าน");
      EXPECT_EQ(dialog.Pass->Text(), "") << "the dialog starts empty";
      EXPECT_EQ(dialog.Pass->PasswordChar(), U'*');
      driver.Type(*dialog.Pass, typed);
      driver.Click(ok ? *dialog.cbOk : *dialog.cbCancel);
    });
  }

  vcl::TestDriver driver;
  TLDBDatabase database;

 private:
  TLDBPasswordPrompt previousPrompt_;
};

// After a successful open the database keeps the typed password in place of the wrong one it was
// given.
TEST_F(PasswordDialogTest, TheRightPasswordTypedInTheDialogOpensTheFile) {
  int asked = 0;
  Answer(kRightPassword, true, asked);
  database.Open();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(database.Connected());
  EXPECT_EQ(database.Password(), kRightPassword);
}

TEST_F(PasswordDialogTest, CancelLeavesThePasswordAndTheWrongPasswordErrorPassesOut) {
  int asked = 0;
  Answer("typed but cancelled", false, asked);
  EXPECT_EQ(EngineCodeOf([&] { database.Open(); }), EngineError::IncorrectPassword);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(database.Connected());
  EXPECT_EQ(database.Password(), "wrong");
}

// One answer more than the limit is queued, so a dialog too many would be answered and counted,
// and the comparison with kPasswordRetries would fail.
TEST_F(PasswordDialogTest, WrongPasswordsAreAskedForAFewTimesOnly) {
  int asked = 0;
  for (int i = 0; i < TLDBDatabase::kPasswordRetries + 1; ++i) Answer("still wrong", true, asked);
  EXPECT_EQ(EngineCodeOf([&] { database.Open(); }), EngineError::IncorrectPassword);
  EXPECT_EQ(asked, TLDBDatabase::kPasswordRetries);
  EXPECT_FALSE(database.Connected());
}

// The dialog speaks the program's language: Thai, or English.
TEST_F(PasswordDialogTest, TheDialogSpeaksTheProgramsLanguage) {
  struct Case {
    vcl::TLanguage language;
    std::vector<std::string> captions;  // title, label, OK, Cancel
  };
  for (const Case& c : {Case{vcl::TLanguage::Thai, {"ฐานข้อมูลต้องการรหัสผ่าน", "รหัสผ่าน :", "ตกลง", "ยกเลิก"}},
                        Case{vcl::TLanguage::English, {"Database authentication", "Password:", "OK", "Cancel"}}}) {
    // The language is set before Open, so the dialog takes its captions in that language when it
    // is shown.
    driver.App().SetLanguage(c.language);
    // Starts empty on each round: if no dialog appeared, the comparison with the captions would
    // fail.
    std::vector<std::string> shown;
    driver.WhenModal<TLDBPassDialog>([&](TLDBPassDialog& dialog) {
      shown = {dialog.Caption(), dialog.Label1->Caption(), dialog.cbOk->Caption(), dialog.cbCancel->Caption()};
      driver.Click(*dialog.cbCancel);
    });
    EXPECT_EQ(EngineCodeOf([&] { database.Open(); }), EngineError::IncorrectPassword);
    EXPECT_EQ(shown, c.captions);
  }
  driver.App().SetLanguage(vcl::TLanguage::Thai);
}

}  // namespace
}  // namespace ldb::components_test
