#include "platform/posix/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "tests/posix/scratch_folder.h"

namespace tavorin::posix {
namespace {

using std::string_literals::operator""s;
using testing::FullDisk;
using testing::ReadFile;
using testing::ScratchFolder;
using testing::WriteFile;

class SettingsFileTest : public ::testing::Test {
 protected:
  ScratchFolder folder_;
  std::filesystem::path file_ = folder_.path() / "tavorin" / "tavorin.conf";
};

TEST_F(SettingsFileTest, SavedValuesReadBackInTheSettingsGroup) {
  SettingsFile store(file_);
  EXPECT_FALSE(store.Get("Left"));
  EXPECT_TRUE(store.Set("Left", "-1500"));
  EXPECT_TRUE(store.Set("AmerEuro", "False"));
  EXPECT_FALSE(store.Set("Left", "-1500"));  // unchanged
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadFile(file_), "[Settings]\nLeft=-1500\nAmerEuro=False\n");
  const SettingsFile again(file_);
  EXPECT_EQ(again.Get("Left"), "-1500");
  EXPECT_EQ(again.Get("AmerEuro"), "False");
}

struct StoredText {
  const char* name;
  friend void PrintTo(const StoredText& c, std::ostream* out) { *out << c.name; }
  std::string contents;
  std::optional<std::string> left;  // what "Left" reads as
};

class HostileSettingsFile : public SettingsFileTest,
                            public ::testing::WithParamInterface<StoredText> {};

TEST_P(HostileSettingsFile, ReadsOnlyWellFormedValuesOfItsGroup) {
  WriteFile(file_, GetParam().contents);
  EXPECT_EQ(SettingsFile(file_).Get("Left"), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, HostileSettingsFile,
    ::testing::Values(
        StoredText{"Empty", "", std::nullopt}, StoredText{"NoGroup", "Left=5\n", std::nullopt},
        StoredText{"OtherGroup", "[Other]\nLeft=5\n", std::nullopt},
        StoredText{"UnclosedGroup", "[Settings\nLeft=5\n", std::nullopt},
        StoredText{"NulInValue", "[Settings]\nLeft=5\0x\n"s, std::nullopt},
        StoredText{"Binary", "\xff\xfe\0\x01[\x80]\n=\n"s, std::nullopt},
        StoredText{"Oversized", "[Settings]\nLeft=5\n" + std::string(SettingsFile::kSizeLimit, '#'),
                   std::nullopt},
        StoredText{"WindowsLineEnds", "[Settings]\r\nLeft=5\r\n", "5"},
        StoredText{"Blanks", "  [Settings]  \n  Left  =  7  \n", "7"},
        StoredText{"RepeatedKeyLastWins", "[Settings]\nLeft=1\nLeft=2\n", "2"},
        StoredText{"Comments", "# note\n[Settings]\n; Left=9\nLeft=3\n", "3"},
        StoredText{"NoEquals", "[Settings]\nLeft\n", std::nullopt},
        StoredText{"GroupAgainLater", "[Settings]\nTop=1\n[Other]\nX=1\n[Settings]\nLeft=4\n",
                   "4"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, SomethingOtherThanAFileReadsAsEmpty) {
  std::filesystem::create_directories(file_);
  EXPECT_FALSE(SettingsFile(file_).Get("Left"));
  std::filesystem::remove(file_);
  // A pipe would block a plain read forever.
  ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
  EXPECT_FALSE(SettingsFile(file_).Get("Left"));
}

TEST_F(SettingsFileTest, AValueThatWouldAddALineIsRefused) {
  SettingsFile store(file_);
  EXPECT_FALSE(store.Set("Left", "1\nTopMost=False"));
  EXPECT_FALSE(store.Set("To=p", "1"));
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadFile(file_), "[Settings]\n");
}

TEST_F(SettingsFileTest, ABrokenFileIsReplacedWhole) {
  WriteFile(file_, "\0garbage[Settings]"s);
  SettingsFile store(file_);
  store.Set("Top", "0");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadFile(file_), "[Settings]\nTop=0\n");
}

// A write that cannot finish leaves the old file as it was, and no temporary
// file beside it.
TEST_F(SettingsFileTest, AFailedWriteKeepsTheOldFile) {
  const std::string old = "[Settings]\nLeft=15\n";
  WriteFile(file_, old);
  SettingsFile store(file_);
  store.Set("Top", "30");

  bool saved_ok = true;
  {
    const FullDisk full;
    saved_ok = store.Save();
  }
  EXPECT_FALSE(saved_ok);
  EXPECT_EQ(ReadFile(file_), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file_.parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace tavorin::posix
