// The photo writers beside the worker change nothing anyone can see: the
// same events (statuses, progress, boxes) and the same files as the worker
// writing every photo itself (KORVEL_WRITERS=0), whole jobs, jobs stopped
// at every event, and jobs whose k-th photo cannot take its name. On a real
// full disk, where timing decides which photo fails, what is left still
// reads as a job written one photo after another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <unistd.h>

#include "faults/FaultJob.h"
#include "support/JobOutput.h"
#include "support/PrivateMount.h"
#include "support/RecordFiles.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// Sets the number of photo writers for the jobs of one scope.
class Writers {
 public:
  explicit Writers(const char* count) {
    if (const char* before = std::getenv("KORVEL_WRITERS")) before_ = before;
    setenv("KORVEL_WRITERS", count, 1);
  }
  ~Writers() {
    if (before_.has_value()) {
      setenv("KORVEL_WRITERS", before_->c_str(), 1);
    } else {
      unsetenv("KORVEL_WRITERS");
    }
  }
  Writers(const Writers&) = delete;
  Writers& operator=(const Writers&) = delete;

 private:
  std::optional<std::string> before_;
};

constexpr const char* kSerial = "0";
constexpr const char* kSeveral = "3";

// A photo text of its own for each record: n groups of four characters.
std::string PhotoText(int record, int groups) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (int i = 0; i < 4 * groups; ++i) text += alphabet[(record * 7 + i) % 64];
  return text;
}

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

struct Fixture {
  std::vector<AccessRecord> records;    // newest first, as the reports list them
  std::vector<std::string> photoPaths;  // of the newest month, in that order
};

// May 2013 with `may` records a minute apart, a photo on every other one
// (or on each, with everyPhoto), two of them sharing their second, and
// April with ten.
Fixture MakeFixture(int may, bool everyPhoto, int photoGroups) {
  Fixture fixture;
  for (int i = 0; i < may; ++i) {
    const int minute = 59 - i % 60;
    const int hour = 23 - i / 60;
    const std::string time = "2013-05-30 " + TwoDigits(hour) + ":" + TwoDigits(minute) + ":00";
    const bool photo = everyPhoto || i % 2 == 0;
    fixture.records.push_back({time, std::to_string(1000 + i), "Name" + std::to_string(i),
                               photo ? PhotoText(i, photoGroups) : std::string()});
    if (photo) {
      fixture.photoPaths.push_back("TIME0001/201305/Photo/20130530" + TwoDigits(hour) +
                                   TwoDigits(minute) + "00.jpg");
    }
  }
  if (!everyPhoto) {
    // The same second again: its photo is numbered, never written over.
    fixture.records.push_back({fixture.records[2].time, "2002", "Twin", PhotoText(99, 40)});
  }
  for (int i = 0; i < 10; ++i) {
    fixture.records.push_back(
        {"2013-04-0" + std::to_string(1 + i % 9) + " 08:00:0" + std::to_string(i % 10),
         std::to_string(3000 + i), "April" + std::to_string(i),
         i % 3 == 0 ? PhotoText(200 + i, 30) : std::string()});
  }
  return fixture;
}

// One job with `writers`, stopped right after event number stopAfter (or
// never), with a hook at each event; its events and the files it left.
std::string RunJob(const fs::path& record, const fs::path& save, const char* writers,
                   size_t stopAfter = SIZE_MAX, bool views = false,
                   const std::function<void(const std::string&)>& onEvent = {}) {
  Writers set(writers);
  fs::create_directories(save);
  ScriptedJob job;
  job.options.writeSpreadsheets = job.options.writePages = views;
  size_t seen = 0;
  job.stopWhen = [&](const std::string&) { return seen++ == stopAfter; };
  if (onEvent) job.onEvent = onEvent;
  JobOutcome outcome;
  outcome.result = job.Run(U16(record.string()), U16(save.string()));
  outcome.events = job.events;
  // The index names the time of its conversion, which two runs need not share.
  const fs::path index = save / "TIME0001" / "index.html";
  if (fs::exists(index)) {
    WriteFile(index, std::regex_replace(ReadFile(index), std::regex("<time[^>]*>[^<]*</time>"),
                                        "<time></time>"));
  }
  outcome.files = Snapshot(save);
  return Serialise(outcome);
}

class PhotoWritersTest : public testing::Test {
 protected:
  void SetUp() override {
    record_ = dir_ / "TIME0001.TXT";
    WriteFile(record_, AccessFile(fixture_.records));
  }
  fs::path Save(const std::string& name) { return dir_ / name; }

  TempDir dir_;
  Fixture fixture_ = MakeFixture(60, false, 40);
  fs::path record_;
};

TEST_F(PhotoWritersTest, WholeJobsAreTheSerialJob) {
  for (const bool views : {false, true}) {
    SCOPED_TRACE(views ? "with the views" : "reports and photos");
    const std::string serial =
        RunJob(record_, Save("serial" + std::to_string(views)), kSerial, SIZE_MAX, views);
    for (const char* writers : {"1", kSeveral}) {
      SCOPED_TRACE(std::string("writers ") + writers);
      EXPECT_EQ(RunJob(record_, Save(std::string("w") + writers + std::to_string(views)), writers,
                       SIZE_MAX, views),
                serial);
    }
    EXPECT_NE(serial.find("201305/Photo/20130530235700-2.jpg"), std::string::npos) << serial;
  }
}

// A stop after each event of the conversion lands where it lands when one
// photo is written after another, and leaves the same files.
TEST_F(PhotoWritersTest, StopAtEveryEventLeavesTheSerialJob) {
  const JobOutcome whole = Parse(RunJob(record_, Save("whole"), kSerial));
  size_t first = 0;
  while (first < whole.events.size() && whole.events[first] != "status 33") ++first;
  ASSERT_LT(first, whole.events.size());
  for (size_t stop = first; stop < whole.events.size(); ++stop) {
    SCOPED_TRACE("stopped after " + whole.events[stop] + " (event " + std::to_string(stop) + ")");
    const std::string serial = RunJob(record_, Save("s" + std::to_string(stop)), kSerial, stop);
    const std::string several = RunJob(record_, Save("p" + std::to_string(stop)), kSeveral, stop);
    ASSERT_EQ(several, serial);
  }
}

// A folder where the k-th photo of May is to go: that photo fails with its
// message, and what is left (tmp.txt included) is the serial path's.
TEST_F(PhotoWritersTest, PhotoThatCannotTakeItsNameLeavesTheSerialJob) {
  for (const size_t k : {size_t{1}, size_t{2}, size_t{9}, fixture_.photoPaths.size() - 1}) {
    SCOPED_TRACE("photo " + std::to_string(k) + ": " + fixture_.photoPaths[k]);
    std::string outcomes[2];
    for (const int run : {0, 1}) {
      const fs::path save = Save("k" + std::to_string(k) + "-" + std::to_string(run));
      // The month's Photo folder exists once the first record is written.
      bool converting = false;
      bool planted = false;
      const auto plant = [&](const std::string& event) {
        converting = converting || event == "status 33";
        if (!converting || planted || event.rfind("progress", 0) != 0 || event == "progress 0") {
          return;
        }
        planted = fs::create_directory(save / fixture_.photoPaths[k]);
      };
      outcomes[run] = RunJob(record_, save, run == 0 ? kSerial : kSeveral, SIZE_MAX, false, plant);
      ASSERT_TRUE(planted);
    }
    EXPECT_EQ(outcomes[1], outcomes[0]);
    const JobOutcome outcome = Parse(outcomes[1]);
    EXPECT_EQ(outcome.result, JobResult::Failed);
    EXPECT_EQ(outcome.events.end()[-2], "box 25 error");
    // The photos before it stay, none after it has a name, nothing temporary.
    for (size_t i = 0; i < fixture_.photoPaths.size(); ++i) {
      if (i == k) continue;
      EXPECT_EQ(outcome.files.count(fixture_.photoPaths[i]), i < k ? 1u : 0u)
          << fixture_.photoPaths[i];
    }
    for (const auto& [path, state] : outcome.files) {
      EXPECT_FALSE(IsTemporaryName(fs::path(path).filename().string())) << path;
    }
  }
}

// A photo text that is no photo, the k-th of May: its message comes where
// it comes on the serial path, with the same files left.
TEST_F(PhotoWritersTest, RefusedPhotoTextLeavesTheSerialJob) {
  for (const size_t k : {size_t{0}, size_t{5}, fixture_.photoPaths.size() - 1}) {
    SCOPED_TRACE("photo " + std::to_string(k));
    Fixture broken = fixture_;
    size_t photo = 0;
    for (AccessRecord& record : broken.records) {
      if (!record.photo.empty() && photo++ == k) record.photo.replace(4, 4, "QU-D");
    }
    const fs::path record = dir_ / ("broken" + std::to_string(k)) / "TIME0001.TXT";
    fs::create_directories(record.parent_path());
    WriteFile(record, AccessFile(broken.records));
    const std::string serial = RunJob(record, Save("rs" + std::to_string(k)), kSerial);
    EXPECT_EQ(RunJob(record, Save("rp" + std::to_string(k)), kSeveral), serial);
    EXPECT_EQ(Parse(serial).events.end()[-2], "box 24 error");
  }
}

// The record lines of a report, in order.
std::vector<std::string> RecordLines(const std::string& report) {
  std::vector<std::string> lines;
  std::istringstream in(report);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(" @ | ", 0) == 0 || line.rfind("   | ", 0) == 0) lines.push_back(line + "\n");
  }
  return lines;
}

// A real tmpfs running out of space while three writers are at work: which
// photo fails first is up to timing, but the job reports it, keeps every
// photo before it whole, names none after it, leaves no temporary file, and
// its tmp.txt ends with that photo's line.
TEST(PhotoWritersOnAFullDisk, WhatIsLeftReadsAsASerialJob) {
  const std::string unavailable = PrivateMountsUnavailable();
  if (!unavailable.empty()) GTEST_SKIP() << unavailable;
  if (sysconf(_SC_PAGESIZE) != 4096) GTEST_SKIP() << "the pages of this system are not 4 KiB";
  TempDir dir;
  const Fixture fixture = MakeFixture(120, true, 1500);  // 4500 bytes: two pages a photo
  const fs::path record = dir / "in" / "TIME0001.TXT";
  fs::create_directories(record.parent_path());
  WriteFile(record, AccessFile(fixture.records));
  const fs::path reference = dir / "reference";
  RunJob(record, reference, kSerial);
  const Tree expected = Snapshot(reference);
  const std::vector<std::string> lines =
      RecordLines(ReadFile(reference / "TIME0001/201305/201305.txt"));
  ASSERT_EQ(lines.size(), 120u);

  const fs::path volume = dir / "volume";
  fs::create_directories(volume);
  const ChildResult child = RunWithPrivateMounts([&] {
    const std::string failed = MountTmpfs(volume.string(), "size=4m,nr_inodes=1024");
    if (!failed.empty()) return "setup " + failed + "\n";
    const fs::path fill = volume / "fill";
    fs::create_directories(fill);
    // 81 pages left for the job: the photos run out of space a third of
    // the way through May. The odd page goes to a photo that cannot be
    // finished, so once the photos in flight are given up tmp.txt has room.
    const auto leaveRoom = [&](const std::string& event) {
      if (event != "status 33") return;
      const std::string ballast(4096, '\0');
      FILE* file = std::fopen((fill / "data").c_str(), "wb");
      while (file != nullptr && std::fwrite(ballast.data(), 1, 4096, file) == 4096 &&
             std::fflush(file) == 0) {
      }
      if (file != nullptr) std::fclose(file);
      fs::resize_file(fill / "data", fs::file_size(fill / "data") - std::uintmax_t{81} * 4096);
    };
    return RunJob(record, volume / "save", kSeveral, SIZE_MAX, false, leaveRoom);
  });
  ASSERT_TRUE(child.ran) << child.error;
  const JobOutcome outcome = Parse(child.output);
  ASSERT_EQ(outcome.setupError, "");
  ASSERT_EQ(outcome.result, JobResult::Failed);
  EXPECT_EQ(outcome.events.end()[-2], "box 25 error");

  size_t named = 0;
  while (named < fixture.photoPaths.size() && outcome.files.count(fixture.photoPaths[named]) > 0) {
    ++named;
  }
  ASSERT_LT(named, fixture.photoPaths.size()) << "the disk never ran out";
  for (const auto& [path, state] : outcome.files) {
    const std::string name = fs::path(path).filename().string();
    EXPECT_FALSE(IsTemporaryName(name)) << path << " was left behind";
    if (path.ends_with(".jpg")) {
      ASSERT_EQ(expected.count(path), 1u) << path;
      EXPECT_EQ(state, expected.at(path)) << path << " is not whole";
      const auto at = std::find(fixture.photoPaths.begin(), fixture.photoPaths.end(), path);
      EXPECT_LT(static_cast<size_t>(at - fixture.photoPaths.begin()), named)
          << path << " was named after a photo that failed";
    }
  }
  const auto work = outcome.files.find("TIME0001/201305/tmp.txt");
  ASSERT_NE(work, outcome.files.end());
  std::string written;
  for (size_t i = 0; i <= named; ++i) written += lines[i];
  EXPECT_EQ(work->second.size, written.size());
  EXPECT_EQ(work->second.hash, HashBytes(written));
}

}  // namespace
