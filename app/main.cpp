// The program's entry: makes a new data folder or the business tables on a
// server on request, and otherwise starts the program on the desktop.

#include <QApplication>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "app/engine_idle_memory.h"
#include "gui/front_end.h"
#include "platform/vcl/application.h"
#include "registers/register_forms.h"
#include "rental/rental_forms.h"
#include "rental_print/reports/rental_report_forms.h"
#include "reports/report_forms.h"
#include "shell/data_folder.h"
#include "shell/program.h"
#include "shell/server_address.h"
#include "shell/server_database.h"
#include "trade/trade_forms.h"

namespace {

// main tries each command's form in turn and returns the result of the first that matches; an
// argument list that matches none goes to RunProgram, which starts Qt, registers the form classes
// and hands control to the shell. The commands get the current directory and the output streams
// from main, which makes no application object for them. Exit code 2 marks arguments that could
// not be used, and the same usage text serves the help and both error messages.
constexpr std::string_view kUsage =
    "Usage: veltorent\n"
    "  Starts the program in the current directory, which holds app_path.txt.\n"
    "Usage: veltorent --new-data-folder <folder>\n"
    "  Makes a new data folder with an SQLite business database and its control\n"
    "  database, and writes app_path.txt, data_velto.ldb and data_tranfer.ldb into\n"
    "  the current directory, app_path.txt pointing at the folder.\n"
    "Usage: veltorent --new-server-database [<sqlite-file>]\n"
    "  Run in the working directory. Makes the business tables in the empty\n"
    "  PostgreSQL database that the data folder's control database names for\n"
    "  database kind 4, after giving that database its limits on sessions (one\n"
    "  left idle in a transaction, one whose station vanished) by the data\n"
    "  folder's server answer wait (App_ServerWait.txt). Without a file: with the rows a new database comes with,\n"
    "  and prints the administrator's login. With the SQLite business database\n"
    "  (data/veltorent.s3db): copies its rows, compares both sides, and switches\n"
    "  the data folder's database kind (App_Database.txt) to 4, printing a line\n"
    "  per table as it goes. Refused while the program runs on the data folder\n"
    "  or another program has the SQLite file open, on a file that is missing,\n"
    "  no SQLite database or damaged, and on a database that holds business\n"
    "  tables already.\n"
    "Usage: veltorent --database-server <kind> <host> [<port>]\n"
    "  Run in the working directory. Names the server of the data folder's\n"
    "  database kind 4 (PostgreSQL) or 2 (SQL Server) in its control database:\n"
    "  the host name or address of the server's machine, and its port (without\n"
    "  one, 5432 for kind 4 and 1433 for kind 2). The driver and the database\n"
    "  stay as they were. Refused, changing nothing, on a host or port that is\n"
    "  none, a data folder without a control database, and while the program\n"
    "  runs on the data folder.\n"
    "A start-up that fails ends the program with exit code 1.\n"
    "The program shows its messages in message boxes on its windows; the\n"
    "--new-... commands print theirs in the terminal.\n";

// Locals are destroyed in reverse order, so the front end and the application go first, then the
// idle-memory watcher, and Qt's application object last, after everything that relies on it.
int RunProgram(int argc, char* argv[]) {
  // argc is taken by reference and lowered: with "-platform offscreen" it drops from 3 to 1, so
  // the check below sees only what Qt did not know.
  QApplication qt(argc, argv);  // takes Qt's own options out of argv
  // Has to come after the QApplication, because its constructor connects to the event dispatcher,
  // which exists only once there is an application object.
  const EngineIdleMemory idleMemory;
  // A command with the wrong number of arguments lands here too: "--new-data-folder" without a
  // folder matches nothing in main and is reported as unknown.
  if (argc > 1) {
    std::cerr << "veltorent: unknown argument \"" << argv[1] << "\"\n" << kUsage;
    return 2;
  }
  vcl::TApplication application;
  gui::FrontEnd frontEnd(application);
  // Windows of the layers above the shell, which its menu opens by class name.
  registers::RegisterRegisterForms(application);
  rental::RegisterRentalForms(application);
  rental_reports::RegisterRentalReportForms(application);
  reports::RegisterReportForms(application);
  trade::RegisterTradeForms(application);
  return shell::RunProgram(application);
}

}  // namespace

int main(int argc, char* argv[]) {
  // The views point into argv and own nothing; the program's name is left out, so args[0] is the
  // first real argument.
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--new-data-folder") {
    return shell::NewDataFolderCommand(args[1], std::filesystem::current_path(), std::cout,
                                       std::cerr);
  }
  if ((args.size() == 1 || args.size() == 2) && args[0] == "--new-server-database") {
    // An empty optional asks for a database with the rows a new one comes with; a path asks for
    // that SQLite file's rows to be copied.
    const std::optional<std::filesystem::path> sqliteFile =
        args.size() == 2 ? std::optional<std::filesystem::path>(args[1]) : std::nullopt;
    return shell::NewServerDatabaseCommand(std::filesystem::current_path(), sqliteFile, std::cout, std::cerr);
  }
  // The name alone selects this branch, so a wrong count gets a message of its own instead of
  // "unknown argument".
  if (!args.empty() && args[0] == "--database-server") {
    if (args.size() != 3 && args.size() != 4) {
      std::cerr << "veltorent --database-server: give the database kind and the server's host, and its port\n"
                << "when it is not the kind's usual one\n"
                << kUsage;
      return 2;
    }
    // "--database-server 4 dbhost" makes three arguments and leaves the port empty; a fourth, such
    // as 5433, is passed on as text, unchecked here like the kind.
    const std::optional<std::string> port = args.size() == 4 ? std::optional<std::string>(args[3]) : std::nullopt;
    return shell::DatabaseServerCommand(std::filesystem::current_path(), std::string(args[1]), std::string(args[2]),
                                        port, std::cout, std::cerr);
  }
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  // Passes the original argc and argv rather than the views, since Qt edits them in place.
  return RunProgram(argc, argv);
}
