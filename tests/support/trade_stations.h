#pragma once
// Counter stations of one shop on one business database, each a process of
// its own, saving sales and purchases through the real windows as the clerks
// would. Tests and benchmarks start several at once to see that the stations
// neither stall each other nor lose or double a document.
//
//   PrepareTradeStations(connection, connectionString, kind, folder);
//   TradeStation first(25), second(25);   // both run from here on
//   const StationReport a = first.Finish(), b = second.Finish();

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ado/ado_connection.h"
#include "tests/support/forked_process.h"

namespace testsupport {

// What the stations sell and buy, and to whom.
inline constexpr char kStationCustomer[] = "C0001";
inline constexpr char kStationSupplier[] = "S0001";
inline constexpr char kStationProduct[] = "P1";

// Gives the database at `connectionString` every business table, customer
// kStationCustomer, supplier kStationSupplier, staff "S01" and product
// kStationProduct with ample stock, makes a data folder in `folder`, and sets
// the program's settings the windows read. The stations started afterwards
// inherit the settings.
void PrepareTradeStations(ado::TADOConnection& connection, const std::string& connectionString,
                          const std::string& kind, const std::filesystem::path& folder);

// What one station did.
struct StationReport {
  int salesSaved = 0;      // a new sale with its line
  int purchasesSaved = 0;  // a new purchase with its line
  double slowestSaveSeconds = 0;  // of one header or one line
  std::vector<std::string> messages;  // the boxes shown other than the windows' questions
  bool ran = false;  // the process ran to its end
  std::string failure;  // what the station raised when it did not
};

// A station started by fork(): it opens the sales and the purchase window and
// saves `documents` sales and as many purchases, one after the other, each a
// new document of one line of kStationProduct.
class TradeStation {
 public:
  explicit TradeStation(int documents);

  // Waits for the station's end and reads its report.
  StationReport Finish();

 private:
  ForkedProcess process_;
};

}  // namespace testsupport
