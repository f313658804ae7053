// Four counter stations of one shop, each a process of its own, save 25 sales
// and 25 purchases each through the sales and purchase windows at the same
// time, on one SQLite file and on PostgreSQL (when scripts/with-postgres.sh
// gives a server). The time is the wall time of the whole day's burst; the
// counters give the slowest single save and what came out. A run in which a
// save was refused, a document was lost or a number was issued twice fails.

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

constexpr int kStations = 4;
constexpr int kDocuments = 25;

// What the database holds after the burst: the documents of a kind and how
// many distinct numbers and lines they have.
std::string Outcome(ado::TADOConnection& connection, const std::string& headers, const std::string& lines) {
  return testsupport::QueryText(connection, "select count(*) from " + headers) + "/" +
         testsupport::QueryText(connection, "select count(distinct inv_no) from " + headers) + "/" +
         testsupport::QueryText(connection, "select count(*) from " + lines);
}

void BM_FourStationsSaveSalesAndPurchases(benchmark::State& state, const char* kind) {
  double slowest = 0;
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
      if (!report.ran || report.salesSaved != kDocuments || report.purchasesSaved != kDocuments)
        fault = "a station did not save all its documents" +
                (report.messages.empty() ? std::string() : ": " + report.messages.front());
    }
    if (Outcome(connection, "invoice", "invoice1") != expected || Outcome(connection, "order0", "order1") != expected)
      fault += "; documents lost or numbered twice: sales " + Outcome(connection, "invoice", "invoice1") +
              ", purchases " + Outcome(connection, "order0", "order1");
    connection.Close();
    std::filesystem::remove_all(folder);
    state.ResumeTiming();
    if (!fault.empty()) {
      state.SkipWithError(fault.c_str());
      return;
    }
  }
  state.counters["slowest_save_s"] = slowest;
  state.counters["saves"] = kStations * kDocuments * 2;
}

BENCHMARK_CAPTURE(BM_FourStationsSaveSalesAndPurchases, SQLite, testsupport::kSQLiteKind)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FourStationsSaveSalesAndPurchases, PostgreSQL, testsupport::kPostgreSQLKind)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
