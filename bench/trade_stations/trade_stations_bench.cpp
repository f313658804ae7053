// Eight counter stations of one shop, each a process of its own, save 50 sales
// and 50 purchases each through the sales and purchase windows at the same
// time, on one SQLite file and on PostgreSQL (when scripts/with-postgres.sh
// gives a server). The time is the wall time of the whole burst; the counters
// give the slowest single save, the saves refused (a message box) and what
// came out. A run in which a save was refused, a station failed, a document
// was lost or a series has a gap or a number twice fails, saying which.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/business_database.h"
#include "tests/support/table_rows.h"
#include "tests/support/trade_stations.h"

namespace {

constexpr int kStations = 8;
constexpr int kDocuments = 50;

// What the database holds after the burst: the documents of a kind and how
// many distinct numbers and lines they have.
std::string Outcome(ado::TADOConnection& connection, const std::string& headers, const std::string& lines) {
  return testsupport::QueryText(connection, "select count(*) from " + headers) + "/" +
         testsupport::QueryText(connection, "select count(distinct inv_no) from " + headers) + "/" +
         testsupport::QueryText(connection, "select count(*) from " + lines);
}

// The running part of the highest number less that of the lowest, plus one:
// the number of documents when the series has no gap.
long NumbersSpanned(ado::TADOConnection& connection, const std::string& headers) {
  const std::string lowest = testsupport::QueryText(connection, "select min(inv_no) from " + headers);
  const std::string highest = testsupport::QueryText(connection, "select max(inv_no) from " + headers);
  if (lowest.size() < 6 || highest.size() < 6) return 0;
  return std::stol(highest.substr(highest.size() - 6)) - std::stol(lowest.substr(lowest.size() - 6)) + 1;
}

void BM_EightStationsSaveSalesAndPurchases(benchmark::State& state, const char* kind) {
  double slowest = 0;
  int refusals = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string unavailable;
    const std::unique_ptr<testsupport::BusinessDatabase> database =
        testsupport::CreateBusinessDatabase(kind, unavailable);
    if (!database) {
      state.SkipWithError(unavailable.c_str());
      return;
    }
    const std::filesystem::path folder = testsupport::NewTestFolder("veltorent_stations_bench_");
    ado::TADOConnection connection;
    testsupport::PrepareTradeStations(connection, database->ConnectionString(), kind, folder);
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<testsupport::TradeStation>> stations;
    for (int n = 0; n < kStations; ++n) stations.push_back(std::make_unique<testsupport::TradeStation>(kDocuments));
    std::vector<testsupport::StationReport> reports;
    for (auto& station : stations) reports.push_back(station->Finish());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());

    state.PauseTiming();
    const std::string all = std::to_string(kStations * kDocuments);
    const std::string expected = all + "/" + all + "/" + all;
    std::string fault;
    for (const testsupport::StationReport& report : reports) {
      slowest = std::max(slowest, report.slowestSaveSeconds);
      refusals += static_cast<int>(report.messages.size());
      if (!report.ran) fault += "; a station failed: " + report.failure;
      if (report.salesSaved != kDocuments || report.purchasesSaved != kDocuments)
        fault += "; a station did not save all its documents" +
                 (report.messages.empty() ? std::string() : ": " + report.messages.front());
    }
    if (Outcome(connection, "invoice", "invoice1") != expected || Outcome(connection, "order0", "order1") != expected)
      fault += "; documents lost or numbered twice: sales " + Outcome(connection, "invoice", "invoice1") +
               ", purchases " + Outcome(connection, "order0", "order1");
    for (const char* headers : {"invoice", "order0"})
      if (NumbersSpanned(connection, headers) != kStations * kDocuments)
        fault += std::string("; the numbers of ") + headers + " are not contiguous";
    connection.Close();
    std::filesystem::remove_all(folder);
    state.ResumeTiming();
    if (!fault.empty()) {
      const std::string message = fault.substr(2);  // without the first "; "
      state.SkipWithError(message.c_str());
      return;
    }
  }
  state.counters["slowest_save_s"] = slowest;
  state.counters["refusals"] = refusals;
  state.counters["saves"] = kStations * kDocuments * 2;
}

BENCHMARK_CAPTURE(BM_EightStationsSaveSalesAndPurchases, SQLite, testsupport::kSQLiteKind)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_EightStationsSaveSalesAndPurchases, PostgreSQL, testsupport::kPostgreSQLKind)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
