/*
 * Takes the program from a ready application object to its exit code. RunProgram calls
 * StartProgram, which registers the windows, installs the database engine's dialogs and creates
 * the main window, and then runs the message loop.
 */
#include "shell/program.h"

#include "dbengine/components/frm_wait.h"
#include "dbengine/components/ldb_pass_dialog.h"
#include "platform/vcl/application.h"
#include "shell/about_me.h"
#include "shell/admin_report.h"
#include "shell/choose_database.h"
#include "shell/cut_mornick.h"
#include "shell/main.h"
#include "shell/password_advance.h"
#include "shell/ref_branch.h"
#include "shell/ref_office_sql.h"
#include "shell/ref_print.h"
#include "shell/ref_rent_sys.h"
#include "shell/ref_sys_sql.h"
#include "shell/send_report.h"
#include "shell/view_report.h"

namespace shell {

// Each window is registered under its class name written as text, so a renamed class needs both
// changed.
void RegisterShellForms(vcl::TApplication& application) {
  application.RegisterForm<TMAIN>("TMAIN");
  application.RegisterForm<Tpassword_advance>("Tpassword_advance");
  application.RegisterForm<TAboutMe>("TAboutMe");
  application.RegisterForm<TRef_rent_sys>("TRef_rent_sys");
  application.RegisterForm<TRef_Sys_Sql>("TRef_Sys_Sql");
  application.RegisterForm<TCut_Mornick>("TCut_Mornick");
  application.RegisterForm<TRef_Office_Sql>("TRef_Office_Sql");
  application.RegisterForm<TRef_Print>("TRef_Print");
  application.RegisterForm<TChoose_Database>("TChoose_Database");
  application.RegisterForm<TRef_Branch>("TRef_Branch");
  application.RegisterForm<Tadmin_report>("Tadmin_report");
  application.RegisterForm<Tsend_report>("Tsend_report");
  application.RegisterForm<Tview_report>("Tview_report");
}

TMAIN& StartProgram(vcl::TApplication& application) {
  RegisterShellForms(application);
  // A local database file that refuses its password asks the user, and the
  // engine's long table work shows its progress.
  ldb::InstallDatabasePasswordDialog(application);
  ldb::InstallWaitDialog(application);
  application.SetTitle(kApplicationTitle);
  return *application.CreateMainForm<TMAIN>();
}

int RunProgram(vcl::TApplication& application) {
  // The result is read before the loop starts, so it does not depend on the main window still
  // existing when the loop has ended.
  const bool startedUp = StartProgram(application).StartedUp();
  application.Run();
  return startedUp ? 0 : 1;
}

}  // namespace shell
