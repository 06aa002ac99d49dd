// korvel-convert killed with SIGKILL at many points of a job, as a power cut
// or a closed session would end it: whatever it left, a photo, a report, a
// spreadsheet or a page under its own name is complete, byte for byte. Files still being written
// have no name yet, or a temporary name that says so.
//
// The kill points come from a seed, printed at the start; set
// KORVEL_KILL_SEED to run the same points again. Each point is "after the
// k-th output file has appeared, plus a random fraction of the time one
// file takes", so the points cover the whole job whatever the machine's
// speed. Every other job also writes the spreadsheets and pages. A second
// series writes the workbooks too, and checks that what stays is only what
// docs/after-a-failure.md names, and that index.html stands only beside a
// complete job.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>
#include <set>
#include <thread>

#include "support/JobOutput.h"
#include "support/Process.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

constexpr int kKills = 200;

uint32_t Seed() {
  if (const char* text = std::getenv("KORVEL_KILL_SEED"); text != nullptr && *text != '\0') {
    return static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
  }
  return std::random_device{}();
}

const std::vector<std::string> kNoViews;
const std::vector<std::string> kViews{"--csv", "--html"};
const std::vector<std::string> kAllViews{"--csv", "--html", "--xlsx"};

// What one kill left: how many outputs stood under their names, how many
// temporary files and work files, and what was wrong.
struct Left {
  int outputs = 0;
  int temporary = 0;
  int work = 0;
  int ahead = 0;    // photos of months prepared ahead, in their hidden folders
  int library = 0;  // the workbook library's own temporary files
  bool index = false;
  std::set<std::string> kinds;  // what the temporary files were of
  std::vector<std::string> wrong;
};

// The final name inside a temporary one (".201305.xlsx.4711-3.partial"
// gives "201305.xlsx"), or empty.
std::string FinalNameOf(const std::string& temporary) {
  const size_t end = temporary.rfind('.', temporary.size() - sizeof(".partial"));
  return end == std::string::npos || end < 1 ? std::string() : temporary.substr(1, end - 1);
}

// The workbook library's temporary file where it cannot be without a name:
// "tmp." and six letters or digits, in the job folder.
bool IsLibraryTemporary(const std::string& path) {
  if (path.size() != 10 || path.rfind("tmp.", 0) != 0) return false;
  return std::all_of(path.begin() + 4, path.end(), [](char c) { return std::isalnum(c) != 0; });
}

// The index names the time its job started, which no two runs share: it is
// set aside for the comparison.
std::string WithoutConversionTime(const std::string& path, std::string bytes) {
  if (path != "index.html") return bytes;
  const size_t start = bytes.find("<time");
  const size_t end = bytes.find("</time>");
  if (start != std::string::npos && end != std::string::npos && start < end) {
    bytes.erase(start, end - start);
  }
  return bytes;
}

// A month prepared ahead of the worker is written into .20YYMM.partial;
// the path its files would have in the month folder, or empty for any other.
std::string PathOfPreparedMonth(const std::string& path) {
  const size_t slash = path.find('/');
  const std::string folder = path.substr(0, slash);
  const std::string suffix = ".partial";
  if (slash == std::string::npos || folder.size() != 1 + 6 + suffix.size() || folder[0] != '.' ||
      !folder.ends_with(suffix)) {
    return {};
  }
  return folder.substr(1, 6) + path.substr(slash);
}

// The views' spills in the job folder, which docs/after-a-failure.md names.
const std::set<std::string> kViewSpills = {"people.spill", "summaries.spill", "index.spill",
                                           "days.spill", "workbook-days.spill"};

// files: every output other than the photos, as a complete run wrote it.
Left Inspect(const fs::path& jobFolder, const PhotoJob& job,
             const std::map<std::string, std::string>& files) {
  Left left;
  if (!fs::exists(jobFolder)) return left;
  for (const auto& [path, bytes] : ReadTree(jobFolder)) {
    if (path.back() == '/') continue;
    const std::string name = fs::path(path).filename().string();
    if (IsTemporaryName(name)) {
      ++left.temporary;
      // Only the temporary of an output of this job, or one of the views' spills.
      std::string final = (fs::path(path).parent_path() / FinalNameOf(name)).generic_string();
      if (const std::string prepared = PathOfPreparedMonth(final); !prepared.empty())
        final = prepared;
      left.kinds.insert(fs::path(final).extension().string());
      if (!kViewSpills.contains(final) && !job.photos.contains(final) && !files.contains(final)) {
        left.wrong.push_back(path + " is the temporary of no output of this job");
      }
    } else if (IsLibraryTemporary(path)) {
      ++left.library;
      left.kinds.insert("the library's tmp.*");
    } else if (const std::string prepared = PathOfPreparedMonth(path); !prepared.empty()) {
      // Work ahead holds whole photos only, never a report or a view.
      ++left.ahead;
      const auto photo = job.photos.find(prepared);
      if (photo == job.photos.end() || bytes != photo->second) {
        left.wrong.push_back(path + " is no whole photo of its month");
      }
    } else if (name == "tmp.txt") {
      ++left.work;
    } else if (const auto photo = job.photos.find(path); photo != job.photos.end()) {
      ++left.outputs;
      if (bytes != photo->second) {
        left.wrong.push_back(path + ": " + std::to_string(bytes.size()) + " bytes, not the " +
                             std::to_string(photo->second.size()) + " of its photo");
      }
    } else if (const auto file = files.find(path); file != files.end()) {
      ++left.outputs;
      left.index = left.index || path == "index.html";
      if (WithoutConversionTime(path, bytes) != WithoutConversionTime(path, file->second)) {
        left.wrong.push_back(path + " differs from a complete run's");
      }
    } else {
      left.wrong.push_back(path + " is no output of this job");
    }
  }
  return left;
}

// The seed of the kill points, said so that a failure can be repeated.
uint32_t AnnouncedSeed() {
  const uint32_t seed = Seed();
  std::cout << "kill points from seed " << seed << " (KORVEL_KILL_SEED=" << seed << " repeats them)"
            << std::endl;
  return seed;
}

// A complete run into folder: the outputs other than the photos, as it
// wrote them, and the time one output file took.
struct CompleteRun {
  std::map<std::string, std::string> files;
  std::chrono::steady_clock::duration perFile{};
};
CompleteRun RunToTheEnd(const fs::path& record, const fs::path& folder, const PhotoJob& job,
                        const std::vector<std::string>& options) {
  fs::create_directories(folder);
  const auto start = std::chrono::steady_clock::now();
  CompleteRun run;
  if (RunProcess(ConvertCommand(record, folder, options)).status != 0) return run;
  run.perFile = (std::chrono::steady_clock::now() - start) / static_cast<int>(job.order.size());
  for (const auto& [path, bytes] : ReadTree(folder / "TIME0001")) {
    if (path.back() != '/' && !job.photos.contains(path)) run.files[path] = bytes;
  }
  return run;
}

// A job into save, killed extra after the output file awaited has appeared
// (the job folder for after < 0).
void KillJob(const fs::path& record, const fs::path& save, const std::vector<std::string>& options,
             const PhotoJob& job, int after, std::chrono::microseconds extra) {
  fs::create_directories(save);
  const fs::path jobFolder = save / "TIME0001";
  ChildProcess child(ConvertCommand(record, save, options), {}, Streams::Capture);
  const fs::path awaited =
      after < 0 ? jobFolder : jobFolder / job.order[static_cast<size_t>(after)];
  while (!fs::exists(awaited) && child.IsRunning()) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  std::this_thread::sleep_for(extra);
  child.Kill(SIGKILL);
}

TEST(KilledJob, LeavesOnlyWholeFilesUnderTheirNames) {
  const uint32_t seed = AnnouncedSeed();
  RecordProperty("seed", std::to_string(seed));

  TempDir dir;
  const PhotoJob job = MakePhotoJob(4, 30, 20140101);
  const fs::path record = dir / "TIME0001.TXT";
  WriteFile(record, job.records);

  // Complete runs without and with the views: the files to compare with,
  // and the time one output file takes.
  const fs::path complete = dir / "complete";
  const CompleteRun plain = RunToTheEnd(record, complete, job, kNoViews);
  const std::map<std::string, std::string>& reports = plain.files;
  ASSERT_EQ(reports.size(), job.reports.size());
  const auto perFile = plain.perFile;
  const fs::path completeViews = dir / "complete-views";
  const std::map<std::string, std::string> withViews =
      RunToTheEnd(record, completeViews, job, kViews).files;
  ASSERT_GT(withViews.size(), reports.size());
  for (const bool views : {false, true}) {
    const std::map<std::string, std::string>& files = views ? withViews : reports;
    const Left whole = Inspect((views ? completeViews : complete) / "TIME0001", job, files);
    ASSERT_EQ(whole.wrong, std::vector<std::string>{});
    ASSERT_EQ(whole.outputs, static_cast<int>(job.photos.size() + files.size()));
    ASSERT_EQ(whole.temporary + whole.work + whole.ahead, 0);
  }

  std::mt19937 random(seed);
  int partial = 0;
  int temporary = 0;
  int ahead = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    // -1: before the first output file.
    const int after = static_cast<int>(random() % (job.order.size() + 1)) - 1;
    const auto extra = std::chrono::duration_cast<std::chrono::microseconds>(
        perFile * static_cast<double>(random() % 1000) / 1000.0);
    const bool views = kill % 2 == 1;
    const std::map<std::string, std::string>& files = views ? withViews : reports;
    const fs::path save = dir / ("kill" + std::to_string(kill));
    const fs::path jobFolder = save / "TIME0001";
    KillJob(record, save, views ? kViews : kNoViews, job, after, extra);
    const Left left = Inspect(jobFolder, job, files);
    EXPECT_EQ(left.wrong, std::vector<std::string>{})
        << "killed after output " << after << " and " << extra.count() << " µs"
        << (views ? " with the views" : "") << " (seed " << seed << ")";
    if (left.outputs < static_cast<int>(job.photos.size() + files.size())) ++partial;
    if (left.temporary > 0) ++temporary;
    if (left.ahead > 0) ++ahead;
    fs::remove_all(save);
  }
  std::cout << kKills << " kills: " << partial << " left the job partway, " << temporary
            << " left a temporary file, " << ahead << " a month prepared ahead" << std::endl;
}

// Every view on, workbooks too: whatever a kill leaves is a whole output,
// a temporary file of one, a work file or the library's temporary file; and
// index.html, the last file, only ever stands in a complete job.
TEST(KilledJob, WithEveryViewLeavesOnlyWhatTheDocumentNames) {
  constexpr int kViewKills = 50;
  const uint32_t seed = AnnouncedSeed();
  TempDir dir;
  const PhotoJob job = MakePhotoJob(4, 30, 20140101);
  const fs::path record = dir / "TIME0001.TXT";
  WriteFile(record, job.records);
  const CompleteRun run = RunToTheEnd(record, dir / "complete", job, kAllViews);
  const std::map<std::string, std::string>& files = run.files;
  const auto perFile = run.perFile;
  ASSERT_TRUE(files.contains("all.xlsx"));
  const int outputs = static_cast<int>(job.photos.size() + files.size());

  std::mt19937 random(seed);
  int partial = 0;
  int leftovers = 0;
  int indexes = 0;
  std::set<std::string> kinds;
  for (int kill = 0; kill < kViewKills; ++kill) {
    // Every other kill lands after the last report, within a quarter of the job's
    // time: the people pages, all.xlsx and index.html are written then.
    const bool tail = kill % 2 == 1;
    const int after = tail ? static_cast<int>(job.order.size()) - 1
                           : static_cast<int>(random() % (job.order.size() + 1)) - 1;
    const double share = static_cast<double>(random() % 1000) / 1000.0;
    const auto extra = std::chrono::duration_cast<std::chrono::microseconds>(
        tail ? perFile * static_cast<double>(job.order.size()) * share / 4 : perFile * share);
    const fs::path save = dir / ("kill" + std::to_string(kill));
    const fs::path jobFolder = save / "TIME0001";
    KillJob(record, save, kAllViews, job, after, extra);
    const Left left = Inspect(jobFolder, job, files);
    const std::string where = "killed after output " + std::to_string(after) + " and " +
                              std::to_string(extra.count()) + " µs (seed " + std::to_string(seed) +
                              ")";
    EXPECT_EQ(left.wrong, std::vector<std::string>{}) << where;
    if (left.index) {
      ++indexes;
      EXPECT_EQ(left.outputs, outputs) << "index.html beside an incomplete job, " << where;
      EXPECT_EQ(left.temporary + left.work + left.library, 0) << where;
    }
    if (left.outputs < outputs) ++partial;
    if (left.temporary + left.library > 0) ++leftovers;
    kinds.insert(left.kinds.begin(), left.kinds.end());
    fs::remove_all(save);
  }
  std::string kindList;
  for (const std::string& kind : kinds) kindList += " " + kind;
  std::cout << kViewKills << " kills: " << partial << " left the job partway, " << leftovers
            << " left a temporary file (of:" << kindList << "), " << indexes
            << " came after index.html" << std::endl;
}

}  // namespace
