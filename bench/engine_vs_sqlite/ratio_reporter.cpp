/*
 * Runs are gathered into one sorted map while the benchmarks go on, and nothing but the usual
 * console lines is printed until Finalize. ReportRuns splits each name into workload and side and
 * files times and counters under them; PrintTable later finds a workload's counters again by their
 * shared key prefix and reduces each list to its median. Tables and peak figures have to be added
 * before Finalize, which is the one place that prints them.
 */
#include "ratio_reporter.h"

#include <algorithm>
#include <cstdio>

namespace bench {
namespace {

// A negative size means the measurement failed; 1572864 bytes print as 1.5.
void PrintMegabytes(std::FILE* out, std::int64_t bytes) {
  if (bytes < 0)
    std::fprintf(out, " %14s", "failed");
  else
    std::fprintf(out, " %14.1f", static_cast<double>(bytes) / (1024.0 * 1024.0));
}

const std::string kBeside = "beside";

// -1 when there are none.
double Median(std::vector<double> times) {
  if (times.empty()) return -1;
  // The list is a copy because nth_element reorders it. For {4, 1, 3, 2} the middle is index 2,
  // which receives 3 with 1 and 2 in front of it; the largest of those, 2, is the other middle
  // value, so the median is 2.5.
  const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
  std::nth_element(times.begin(), middle, times.end());
  if (times.size() % 2 != 0) return *middle;
  return (*middle + *std::max_element(times.begin(), middle)) / 2;
}

void PrintTime(std::FILE* out, double time) {
  if (time < 0)
    std::fprintf(out, " %14s", "-");
  else
    std::fprintf(out, " %14.3f", time);
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // With repetitions the library also reports aggregates such as the mean, which would otherwise
    // count as further runs.
    if (run.run_type != Run::RT_Iteration) continue;
    const std::string name = run.run_name.function_name;
    // The last slash divides the name, so a workload may contain slashes itself: "a/b/engine" is
    // the engine's run of "a/b". A name without one appears in the console report alone.
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) continue;
    const std::string workload = name.substr(0, slash);
    const bool engine = name.substr(slash + 1) == "engine";
    Times& times = workloads_[workload];
    if (!run.error_occurred) {
      (engine ? times.Engine : times.Sqlite).push_back(run.GetAdjustedRealTime());
      for (const auto& [counter, value] : run.counters) {
        // Rates (items per second) restate the time.
        if ((value.flags & benchmark::Counter::kIsRate) != 0) continue;
        // The other side's figures of the same round join that side's lines: "beside" its
        // time, "beside mean" its mean.
        const bool beside = counter.rfind(kBeside, 0) == 0;
        // For an engine run of "scan", the counter "mean" goes to "scan mean" on the engine's
        // side. "beside mean" loses its first six characters and goes to the same key on SQLite's
        // side, while plain "beside" leaves nothing to append and joins the times of "scan". In a
        // SQLite run the sides swap, which is what engine != beside works out.
        Times& counted = workloads_[beside ? workload + counter.substr(kBeside.size()) : workload + " " + counter];
        (engine != beside ? counted.Engine : counted.Sqlite).push_back(value.value);
      }
    } else {
      std::string& error = engine ? times.EngineError : times.SqliteError;
      // The first message of a side is kept. An empty one becomes "failed", because PrintLine
      // takes an empty string to mean that nothing went wrong.
      if (error.empty()) error = run.error_message.empty() ? "failed" : run.error_message;
      if (std::find(failedWorkloads_.begin(), failedWorkloads_.end(), workload) == failedWorkloads_.end())
        failedWorkloads_.push_back(workload);
    }
  }
}

void RatioReporter::AddPeakMemory(const std::string& workload, std::int64_t engine, std::int64_t sqlite) {
  peaks_.push_back({workload, engine, sqlite});
}

void RatioReporter::PrintTable(std::FILE* out, const Table& table) {
  std::fprintf(out, "\n%s\n  engine: %s\n  sqlite: %s\n", table.Title.c_str(), table.EngineSettings.c_str(),
               table.SqliteSettings.c_str());
  std::fprintf(out, "%-30s %14s %14s %9s\n", "workload", "engine", "sqlite", "ratio");
  for (const std::string& workload : table.Workloads) {
    // The lookup adds an empty entry for a workload that never ran, so its line is still printed,
    // with dashes.
    PrintLine(out, workload, workloads_[workload]);
    const std::string counterPrefix = workload + " ";
    // Keys are sorted, so those with the prefix stand together from lower_bound on. The blank that
    // ends the prefix keeps "scan" from picking up "scans mean".
    for (auto counter = workloads_.lower_bound(counterPrefix);
         counter != workloads_.end() && counter->first.compare(0, counterPrefix.size(), counterPrefix) == 0; ++counter)
      PrintLine(out, counter->first, counter->second);
  }
}

void RatioReporter::PrintLine(std::FILE* out, const std::string& name, const Times& times) {
  const double engine = Median(times.Engine);
  const double sqlite = Median(times.Sqlite);
  std::fprintf(out, "%-30s", name.c_str());
  PrintTime(out, engine);
  PrintTime(out, sqlite);
  // Median gives -1 for a side without times, and a time of 0 cannot be divided by; both print a
  // dash. An engine time of 3 against 2 gives 1.50, so below 1 the engine is the faster.
  if (engine > 0 && sqlite > 0)
    std::fprintf(out, " %9.2f", engine / sqlite);
  else
    std::fprintf(out, " %9s", "-");
  if (!times.EngineError.empty()) std::fprintf(out, "  FAILED on the engine: %s", times.EngineError.c_str());
  if (!times.SqliteError.empty()) std::fprintf(out, "  FAILED on sqlite: %s", times.SqliteError.c_str());
  std::fprintf(out, "\n");
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::FILE* out = stdout;
  for (const Table& table : tables_) PrintTable(out, table);
  std::fprintf(out, "(median real time per iteration in the benchmark's unit, or the time a workload set for it;\n"
                    " under a workload, the median of each counter it set; a workload that times the other side\n"
                    " beside its own adds those rounds to the other side's; ratio = engine / sqlite)\n");
  if (AnyFailed()) {
    std::fprintf(out, "\nFAILED: %zu workload(s) could not run on both sides:", failedWorkloads_.size());
    for (const std::string& workload : failedWorkloads_) std::fprintf(out, " %s", workload.c_str());
    std::fprintf(out, "\n");
  }
  if (peaks_.empty()) return;
  std::fprintf(out, "\n%-22s %14s %14s\n", "peak memory, MB", "engine", "sqlite");
  for (const PeakMemory& peak : peaks_) {
    std::fprintf(out, "%-22s", peak.Workload.c_str());
    PrintMegabytes(out, peak.Engine);
    PrintMegabytes(out, peak.Sqlite);
    std::fprintf(out, "\n");
  }
  std::fprintf(out, "(peak resident size of a process of its own while it ran the workload, its data loaded)\n");
}

}  // namespace bench
