// A job room: inside it the platform layer reaches every name from the job
// folder's own descriptor, never through a link, and only through folders
// the room made; a name someone else took fails the call instead.
#include <gtest/gtest.h>

#include <functional>

#include "platform/FileSystem.h"
#include "platform/FileWriter.h"
#include "platform/JobRoom.h"
#include "platform/TextReader.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

struct Room {
  TempDir dir;
  fs::path job = dir / "job";
  fs::path outside = dir / "outside";  // the victim's folder
  platform::JobRoom room;
  std::u16string In(const std::string& name) const { return U16((job / name).string()); }
  void Open() {
    fs::create_directories(job);
    fs::create_directories(outside);
    int error = 0;
    ASSERT_TRUE(room.Open(U16(job.string()), error)) << error;
  }
};

TEST(JobRoom, ReachesWhatItMadeAsPathsWould) {
  Room at;
  at.Open();
  ASSERT_TRUE(platform::MakeFolder(at.In("201305")));
  ASSERT_TRUE(platform::MakeFolder(at.In("201305/Photo")));
  EXPECT_TRUE(platform::IsDirectory(at.In("201305/Photo")));
  EXPECT_FALSE(platform::MakeFolder(at.In("201305/Photo")));  // taken
  platform::BinaryWriter photo;
  ASSERT_TRUE(photo.CreateWhole(at.In("201305/Photo/1.jpg")));
  ASSERT_TRUE(photo.Write("jpeg", 4));
  ASSERT_TRUE(photo.Commit());
  EXPECT_TRUE(platform::Exists(at.In("201305/Photo/1.jpg")));
  platform::TextReader reader;
  ASSERT_TRUE(reader.Open(at.In("201305/Photo/1.jpg")));
  reader.Close();
  ASSERT_TRUE(platform::MakeFolder(at.In(".201304.partial")));
  ASSERT_TRUE(platform::RenameFolder(at.In(".201304.partial"), at.In("201304")));
  EXPECT_TRUE(platform::IsDirectory(at.In("201304")));
  EXPECT_FALSE(platform::RenameFolder(at.In("201304"), at.In("201305")));  // never replaced
  EXPECT_TRUE(platform::RemoveFile(at.In("201305/Photo/1.jpg")));
  EXPECT_TRUE(platform::RemoveFolder(at.In("201305/Photo")));
  EXPECT_FALSE(fs::exists(at.job / "201305/Photo"));
}

struct Planted {
  const char* name;
  // Once the room has made 201305/Photo and written into it.
  std::function<void(const Room&)> plant;
};

const std::vector<Planted> kPlanted = {
    {"FolderSwappedForALink",
     [](const Room& at) {
       fs::rename(at.job / "201305", at.job / "moved");
       fs::create_directory_symlink(at.outside, at.job / "201305");
     }},
    {"FolderSwappedForAFolderOfSomeoneElse",
     [](const Room& at) {
       fs::rename(at.job / "201305", at.job / "moved");
       fs::create_directories(at.job / "201305/Photo");
     }},
    {"InnerFolderSwappedForALink",
     [](const Room& at) {
       fs::rename(at.job / "201305/Photo", at.job / "moved");
       fs::create_directory_symlink(at.outside, at.job / "201305/Photo");
     }},
};

class PlantedInARoom : public testing::TestWithParam<Planted> {};

TEST_P(PlantedInARoom, IsNeverEnteredNorFollowed) {
  Room at;
  at.Open();
  ASSERT_TRUE(platform::MakeFolder(at.In("201305")));
  ASSERT_TRUE(platform::MakeFolder(at.In("201305/Photo")));
  platform::BinaryWriter first;
  ASSERT_TRUE(first.CreateWhole(at.In("201305/Photo/0.jpg")));
  ASSERT_TRUE(first.Commit());
  // The folders the room holds open are not used once their names lead
  // elsewhere.
  GetParam().plant(at);
  platform::BinaryWriter whole;
  EXPECT_FALSE(whole.CreateWhole(at.In("201305/Photo/1.jpg")));
  platform::TextWriter work;
  EXPECT_FALSE(work.Create(at.In("201305/Photo/tmp.txt")));
  EXPECT_FALSE(platform::MakeFolder(at.In("201305/Photo/people")));
  EXPECT_FALSE(platform::Exists(at.In("201305/Photo/tmp.txt")));
  EXPECT_TRUE(fs::is_empty(at.outside));
}

INSTANTIATE_TEST_SUITE_P(JobRoom, PlantedInARoom, testing::ValuesIn(kPlanted),
                         [](const testing::TestParamInfo<Planted>& info) {
                           return std::string(info.param.name);
                         });

TEST(JobRoom, NamesTakenBySomeoneElseAreNotTheJobs) {
  Room at;
  at.Open();
  WriteFile(at.outside / "private.txt", "private");
  // A work file name already taken, by a second name of a file or by a
  // link: never emptied.
  fs::create_hard_link(at.outside / "private.txt", at.job / "tmp.txt");
  fs::create_symlink(at.outside / "private.txt", at.job / "link.txt");
  platform::TextWriter work;
  EXPECT_FALSE(work.Create(at.In("tmp.txt")));
  EXPECT_FALSE(work.Create(at.In("link.txt")));
  // Nor read as the job's own.
  platform::TextReader reader;
  EXPECT_FALSE(reader.Open(at.In("tmp.txt")));
  EXPECT_FALSE(reader.Open(at.In("link.txt")));
  EXPECT_EQ(ReadFile(at.outside / "private.txt"), "private");
  // A whole file replaces the link, never writes through it.
  platform::BinaryWriter whole;
  ASSERT_TRUE(whole.CreateWhole(at.In("link.txt")));
  ASSERT_TRUE(whole.Write("report", 6));
  ASSERT_TRUE(whole.Commit());
  EXPECT_FALSE(fs::is_symlink(at.job / "link.txt"));
  EXPECT_EQ(ReadFile(at.outside / "private.txt"), "private");
}

}  // namespace
