// A long run against damage, not part of the tests. Two modes:
//
//   engine_damage_fuzz damage <files> [seed] [folder]
//     Copies of a small database (indexes, MEMO and BLOB values compressed and not; plain and
//     encrypted by turns) get random byte changes, truncations or a page copied over another;
//     a child process opens each and runs queries over every table and index. It tells the
//     right rows, an error, rows missing or added without an error, or changed values without
//     an error; a child ended by a signal is a crash, one that runs out of time a hang. The
//     child then walks the file for its integrity and repairs it: a file whose read fails (an
//     error, rows missing or added) must not be called sound, and a repair of a file the walk
//     must hold no row that is not a row of the undamaged file, but a row changed just as the
//     damaged file reads it, which the walk does not name: bytes of a value no rule of the file
//     covers (an unindexed field, an uncompressed BLOB of a plain file) read as they are. Those
//     are counted apart, with the changed values of files the walk calls sound.
//
//   engine_damage_fuzz killed-writer <trials> [seed] [folder]
//     A child adds 200 rows in one commit (opening the file alone or shared, by turns) and is
//     killed with SIGKILL at a random moment; the file must then open and hold the rows before
//     the commit or all rows after it. Before the open, the integrity walk must find no
//     damage: an unfinished batch, lost space or an extent map out of step are what a stopped
//     writer leaves.
//
//   engine_damage_fuzz explain <file> [password]
//     For a closer look at a kept file: what the integrity walk finds in it, and the log of a
//     repair of a copy of it.
//
// Build it with the sanitizers (VELTORENT_SANITIZE) so that a bad read shows as a crash.
// Files that crashed, hung or read wrong are kept in the folder for a closer look.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "damage_fuzz_database.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using damage_fuzz::ReadOutcome;

constexpr std::size_t kStartArea = 380;
constexpr std::size_t kPageSize = 4096;
constexpr unsigned kChildSeconds = 30;
// The child's exit code: the read's outcome, and what the walk and the repair made of the file.
constexpr int kOutcomeBits = 7;
constexpr int kSound = 8;
constexpr int kRepaired = 16;
constexpr int kForeignRows = 32;
constexpr int kUnruledRows = 64;
const char* const kJournalEnding = ".ldbjournal";

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// One changed byte: where, and the bits flipped.
using ByteChange = std::pair<std::size_t, std::uint8_t>;

Bytes WithChanges(const Bytes& seed, const std::vector<ByteChange>& changes) {
  Bytes bytes = seed;
  for (const auto& [at, bits] : changes) bytes[at] = static_cast<std::uint8_t>(bytes[at] ^ bits);
  return bytes;
}

// Damages a copy of `seed` one of three ways; says how, and lists the bytes changed.
Bytes Damage(const Bytes& seed, std::mt19937& random, std::string& how, std::vector<ByteChange>& changed) {
  Bytes bytes = seed;
  const std::size_t pages = (seed.size() - kStartArea) / kPageSize;
  const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  switch (pick(10)) {
    case 0:
    case 1: {
      const std::size_t length = pick(seed.size());
      bytes.resize(length);
      how = "truncated to " + std::to_string(length);
      break;
    }
    case 2:
    case 3: {
      const std::size_t from = pick(pages);
      std::size_t to = pick(pages);
      if (to == from) to = (to + 1) % pages;
      std::copy_n(seed.begin() + static_cast<std::ptrdiff_t>(kStartArea + from * kPageSize), kPageSize,
                  bytes.begin() + static_cast<std::ptrdiff_t>(kStartArea + to * kPageSize));
      how = "page " + std::to_string(from) + " copied over page " + std::to_string(to);
      break;
    }
    default: {
      const std::size_t changes = 1 + pick(3);
      how = "bytes changed:";
      for (std::size_t n = 0; n < changes; ++n) {
        // Page headers and the first bytes of the data (slot bitmaps, B-tree page headers,
        // BLOB headers) hold most of the numbers; the rest of a page is hit too.
        const std::size_t page = pick(pages);
        const std::size_t offset = pick(3) == 0 ? pick(kPageSize) : pick(96);
        changed.emplace_back(kStartArea + page * kPageSize + offset, static_cast<std::uint8_t>(1 + pick(255)));
        how += " " + std::to_string(page) + "+" + std::to_string(offset);
      }
      bytes = WithChanges(seed, changed);
    }
  }
  return bytes;
}

struct ChildResult {
  bool crashed = false;
  bool hung = false;
  int code = 0;
  int signal = 0;
};

template <class Work>
ChildResult RunInChild(Work&& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(kChildSeconds);
    ::_exit(work());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ChildResult result;
  if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
    result.hung = result.signal == SIGALRM;
    result.crashed = !result.hung;
  } else {
    result.code = WEXITSTATUS(status);
  }
  return result;
}

// The plain and the encrypted seed database made afresh in `folder` (their names start with
// `prefix`), and the bytes of each.
void MakeSeeds(const std::filesystem::path& folder, const std::string& prefix,
               std::vector<damage_fuzz::SeedDatabase>& seeds, std::vector<Bytes>& seedBytes) {
  for (const std::string password : {"", "pw"}) {
    const std::string path = (folder / (prefix + (password.empty() ? "-plain.ldb" : "-encrypted.ldb"))).string();
    std::filesystem::remove(path);
    seeds.push_back(damage_fuzz::MakeSeedDatabase(path, password));
    seedBytes.push_back(ReadBytes(path));
  }
}

int RunDamage(int files, std::uint32_t seedValue, const std::filesystem::path& folder) {
  std::vector<damage_fuzz::SeedDatabase> seeds;
  std::vector<Bytes> seedBytes;
  MakeSeeds(folder, "seed", seeds, seedBytes);
  std::mt19937 random(seedValue);
  std::map<std::string, int> counts;
  const std::string path = (folder / "damaged.ldb").string();
  for (int n = 0; n < files; ++n) {
    const std::size_t which = static_cast<std::size_t>(n % 2);
    const char* kind = which == 0 ? "plain" : "encrypted";
    std::string how;
    std::vector<ByteChange> changed;
    const Bytes damaged = Damage(seedBytes[which], random, how, changed);
    const std::string detailPath = (folder / "detail.txt").string();
    // Reads, walks and repairs the bytes in a child; its exit code says what came of it.
    const auto readWalkRepair = [&](const Bytes& bytes) {
      WriteBytes(path, bytes);
      for (const char* ending : {kJournalEnding, ".bak", ".tmp"}) std::filesystem::remove(path + ending);
      std::filesystem::remove(detailPath);
      return RunInChild([&] {
        std::string detail;
        const ReadOutcome outcome = damage_fuzz::ReadAndCompare(seeds[which], path, detail);
        const damage_fuzz::CheckAndRepair checked = damage_fuzz::WalkAndRepair(seeds[which], path);
        std::ofstream(detailPath) << detail << (checked.detail.empty() ? "" : "; ") << checked.detail;
        return static_cast<int>(outcome) | (checked.sound ? kSound : 0) | (checked.repaired ? kRepaired : 0) |
               (checked.foreignRows ? kForeignRows : 0) | (checked.unruledRows ? kUnruledRows : 0);
      });
    };
    ChildResult result = readWalkRepair(damaged);
    // Of several byte changes some may be ones no rule of the file shows (bytes of an
    // uncompressed value): with only those the walk finds damage in, the repair must hold no
    // foreign row.
    bool foreignFromUnruled = false;
    if ((result.code & kForeignRows) != 0 && (result.code & kSound) == 0 && changed.size() > 1) {
      std::vector<ByteChange> ruled;
      for (const ByteChange& one : changed)
        if ((readWalkRepair(WithChanges(seedBytes[which], {one})).code & kSound) == 0) ruled.push_back(one);
      foreignFromUnruled = ruled.size() < changed.size() &&
                           (readWalkRepair(WithChanges(seedBytes[which], ruled)).code & kForeignRows) == 0;
      const ChildResult again = readWalkRepair(damaged);  // the detail of the file itself again
      result.code = again.code;
    }
    const int read = result.code & kOutcomeBits;
    const bool sound = (result.code & kSound) != 0;
    std::string outcome;
    if (result.crashed) outcome = "crash";
    else if (result.hung) outcome = "hang";
    else if (read == static_cast<int>(ReadOutcome::kRightRows)) outcome = "right rows";
    else if (read == static_cast<int>(ReadOutcome::kEngineError)) outcome = "error";
    else if (read == static_cast<int>(ReadOutcome::kWrongRows)) outcome = "wrong rows";
    else if (read == static_cast<int>(ReadOutcome::kChangedValues)) outcome = "changed values";
    else outcome = "other failure";
    ++counts[outcome];
    ++counts[std::string(kind) + " " + outcome];
    std::string check;
    if (!result.crashed && !result.hung) {
      std::vector<std::string> checks;
      if (sound && (outcome == "error" || outcome == "wrong rows")) checks.push_back("read failure called sound");
      if (sound && outcome == "changed values") checks.push_back("changed values called sound");
      if ((result.code & kForeignRows) != 0)
        checks.push_back(foreignFromUnruled ? "repair with foreign rows from the changes no rule shows"
                                            : "repair with foreign rows");
      if ((result.code & kUnruledRows) != 0) checks.push_back("repair with changed rows as the file reads them");
      if ((result.code & kRepaired) != 0) ++counts[std::string(kind) + " repaired"];
      for (const std::string& one : checks) {
        ++counts["!" + std::string(kind) + " " + one];
        check += (check.empty() ? "" : ", ") + one;
      }
    }
    if ((outcome != "right rows" && outcome != "error") || !check.empty()) {
      const std::string kept = (folder / ("kept-" + std::to_string(n) + "-" + kind + ".ldb")).string();
      WriteBytes(kept, damaged);
      const Bytes detail = ReadBytes(detailPath);
      const std::string signalText = result.signal != 0 ? " signal " + std::to_string(result.signal) : "";
      std::printf("file %d (%s, %s): %s%s%s%s; %s\n", n, kind, how.c_str(), outcome.c_str(), signalText.c_str(),
                  check.empty() ? "" : ", ", check.c_str(), std::string(detail.begin(), detail.end()).c_str());
      std::fflush(stdout);
    }
  }
  std::printf("files %d\n", files);
  for (const auto& [what, count] : counts) std::printf("  %s: %d\n", what.c_str(), count);
  const int unsound = counts["!plain read failure called sound"] + counts["!encrypted read failure called sound"] +
                      counts["!plain repair with foreign rows"] + counts["!encrypted repair with foreign rows"];
  return counts["crash"] + counts["hang"] + counts["other failure"] + unsound == 0 ? 0 : 1;
}

// A child process that adds `count` items in one commit and exits (1 on an engine error).
pid_t ForkWriter(const std::string& path, const std::string& password, std::int64_t firstId, int count,
                 bool multiUser) {
  const pid_t child = ::fork();
  if (child == 0) {
    try {
      damage_fuzz::AddItemsInOneCommit(path, password, firstId, count, multiUser);
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  return child;
}

int RunKilledWriter(int trials, std::uint32_t seedValue, const std::filesystem::path& folder) {
  constexpr std::int64_t kFirstNewId = 1001;
  constexpr int kNewRows = 200;
  std::vector<damage_fuzz::SeedDatabase> seeds;
  std::vector<Bytes> seedBytes;
  MakeSeeds(folder, "writer", seeds, seedBytes);
  const std::string path = (folder / "killed.ldb").string();
  // How long a whole run of a forked child takes, from the fork to its end, so that the kills
  // fall all over it: a child starts slower than the same work in this process.
  std::vector<double> spanMs;
  for (std::size_t which = 0; which < 2; ++which) {
    WriteBytes(path, seedBytes[which]);
    std::filesystem::remove(path + kJournalEnding);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ForkWriter(path, seeds[which].password, kFirstNewId, kNewRows, false);
    int status = 0;
    ::waitpid(child, &status, 0);
    spanMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::mt19937 random(seedValue);
  std::map<std::string, int> counts;
  for (int n = 0; n < trials; ++n) {
    const std::size_t which = static_cast<std::size_t>(n % 2);
    const char* kind = which == 0 ? "plain" : "encrypted";
    WriteBytes(path, seedBytes[which]);
    std::filesystem::remove(path + kJournalEnding);
    const double delayMs = std::uniform_real_distribution<double>(0, spanMs[which] * 1.1)(random);
    // Writers open the file alone and shared with other programs, by turns of two.
    const bool multiUser = n % 4 >= 2;
    const pid_t child = ForkWriter(path, seeds[which].password, kFirstNewId, kNewRows, multiUser);
    ::usleep(static_cast<useconds_t>(delayMs * 1000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    ChildResult result = RunInChild([&] {
      // What the walk finds before a writer's open puts back the journal and mends the maps.
      const int walked = static_cast<int>(damage_fuzz::WalkKilled(path, seeds[which].password)) << 3;
      std::string detail;
      const auto ids = damage_fuzz::ItemIds(path, seeds[which].password, detail);
      if (!ids) return 3 | walked;
      if (ids->size() == 400 && ids->back() == 400) return 0 | walked;
      if (ids->size() == 400 + kNewRows && ids->back() == kFirstNewId + kNewRows - 1) return 1 | walked;
      return 2 | walked;
    });
    const auto walked = static_cast<damage_fuzz::KilledWalk>(result.code >> 3);
    if (!result.crashed && !result.hung) {
      const char* names[] = {"walk: sound", "walk: an unfinished batch", "walk: lost space or extent map out of step",
                             "walk: DAMAGE"};
      ++counts[names[static_cast<int>(walked)]];
    }
    result.code &= 7;
    std::string outcome;
    if (result.crashed || result.hung) outcome = "reader crashed or hung";
    else if (result.code == 0) outcome = "rows before the commit";
    else if (result.code == 1) outcome = finished ? "commit finished before the kill" : "rows after the commit";
    else if (result.code == 2) outcome = "wrong rows";
    else outcome = "file unreadable";
    ++counts[outcome];
    ++counts[std::string(kind) + " " + outcome];
    if (result.code >= 2 || result.crashed || result.hung || walked == damage_fuzz::KilledWalk::kDamage) {
      WriteBytes((folder / ("killed-" + std::to_string(n) + "-" + kind + ".ldb")).string(), ReadBytes(path));
      std::printf("trial %d (%s, kill after %.1f ms): %s\n", n, kind, delayMs, outcome.c_str());
      std::fflush(stdout);
    }
  }
  std::printf("trials %d (a whole run takes %.0f ms plain, %.0f ms encrypted)\n", trials, spanMs[0], spanMs[1]);
  for (const auto& [what, count] : counts) std::printf("  %s: %d\n", what.c_str(), count);
  return counts["wrong rows"] + counts["file unreadable"] + counts["reader crashed or hung"] + counts["walk: DAMAGE"] == 0
             ? 0
             : 1;
}

int Explain(const std::string& file, const std::string& password) {
  const std::string copy = file + ".explained";
  std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
  std::printf("%s", damage_fuzz::Explain(copy, password).c_str());
  for (const char* ending : {"", ".bak", ".tmp"}) std::filesystem::remove(copy + ending);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s damage|killed-writer <count> [seed] [folder]\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  if (mode == "explain") return Explain(argv[2], argc > 3 ? argv[3] : "");
  const int count = std::atoi(argv[2]);
  const auto seed = static_cast<std::uint32_t>(argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 20261212);
  const std::filesystem::path folder =
      argc > 4 ? std::filesystem::path(argv[4]) : std::filesystem::temp_directory_path() / ("engine-damage-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  if (mode == "damage") return RunDamage(count, seed, folder);
  if (mode == "killed-writer") return RunKilledWriter(count, seed, folder);
  std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
  return 2;
}
