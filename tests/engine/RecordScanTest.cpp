// The lines the index is built from: read ahead on a thread they are those
// read in place, file after file, whatever the files hold, and a scan given
// up midway stops its thread.
#include "engine/RecordScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "support/RecordFiles.h"
#include "support/TempDir.h"

using namespace testing_support;
using namespace std::string_literals;

namespace {

// Everything a scan gives, one text per item.
std::vector<std::string> Transcript(const std::vector<std::u16string>& paths, bool ahead) {
  RecordScan scan(paths, true, ahead);
  std::vector<std::string> items;
  for (size_t file = 0; file < paths.size(); ++file) {
    int error = 0;
    if (!scan.OpenNext(error)) {
      items.push_back("not opened, error " + std::to_string(error));
      continue;
    }
    FirstLine first;
    const bool read = scan.ReadFirstLine(first, error);
    items.push_back("first " + std::to_string(read) + " " + std::to_string(first.hasTotalKey) +
                    " " + std::to_string(first.total));
    for (ScannedLine line; scan.Next(line);) {
      if (line.kind == ScannedLine::Kind::PhotoKey) {
        items.emplace_back("photo");
      } else {
        items.push_back("time at " + std::to_string(line.offset) + " " +
                        std::string(line.digits, line.digits + 12) + " " +
                        std::to_string(line.hash));
      }
    }
    items.push_back("end " + std::to_string(scan.ReadFailed()) + " " +
                    std::to_string(scan.Error()));
  }
  return items;
}

std::vector<AccessRecord> ManyRecords(int count) {
  std::vector<AccessRecord> records;
  records.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    records.push_back(
        {"2013-05-" + std::to_string(10 + i % 20) + " 14:30:" + std::to_string(10 + i % 50),
         std::to_string(1000 + i), "Name", i % 3 == 0 ? "QUJD" : ""});
  }
  return records;
}

TEST(RecordScanAhead, GivesWhatReadingInPlaceGives) {
  TempDir dir;
  std::vector<std::u16string> paths;
  auto add = [&](const std::string& name, const std::string& contents) {
    WriteFile(dir / name, contents);
    paths.push_back(U16((dir / name).string()));
  };
  add("TIME0001.TXT", AccessFile(ManyRecords(5)));
  paths.push_back(U16((dir / "missing.TXT").string()));
  add("TIME0002.TXT", "");
  // Photo keys before any time line, a NUL line and the end mark.
  add("TIME0003.TXT",
      "total=\"3\"\nphoto=\"\n time=\"2013-05-21 14:30:00\"\nphoto=\"AB\"\n\0 x\"\n"s);
  add("TIME0004.TXT", "a\nb\"\n time=\"2013-05-21 14:30:00\"\x1A time=\"2013-05-22 14:30:00\"\n");
  // More lines than the thread may hold ahead, so it waits for room.
  add("TIME0005.TXT", AccessFile(ManyRecords(30000)));

  const std::vector<std::string> inPlace = Transcript(paths, false);
  EXPECT_EQ(Transcript(paths, true), inPlace);
  const std::string notOpened = "not opened, error " + std::to_string(ENOENT);
  EXPECT_NE(std::find(inPlace.begin(), inPlace.end(), notOpened), inPlace.end());
  EXPECT_EQ(std::count(inPlace.begin(), inPlace.end(), "photo"), 2 + 1 + 10000);
}

TEST(RecordScanAhead, GivenUpMidwayStopsItsThread) {
  TempDir dir;
  const auto path = dir / "TIME0001.TXT";
  WriteFile(path, AccessFile(ManyRecords(30000)));
  for (const int taken : {0, 1, 100, 20000}) {
    RecordScan scan({U16(path.string()), U16(path.string())}, true, true);
    int error = 0;
    ASSERT_TRUE(scan.OpenNext(error));
    FirstLine first;
    ASSERT_TRUE(scan.ReadFirstLine(first, error));
    ScannedLine line;
    for (int i = 0; i < taken; ++i) ASSERT_TRUE(scan.Next(line));
  }
}

}  // namespace
