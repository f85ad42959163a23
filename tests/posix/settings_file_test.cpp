#include "platform/posix/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/posix/atomic_file.h"
#include "tests/posix/scratch_folder.h"
#include "tests/posix/unprivileged.h"

namespace tavorin::posix {
namespace {

using std::string_literals::operator""s;
using testing::FullDisk;
using testing::OpenToUnprivileged;
using testing::ReadFile;
using testing::RunUnprivileged;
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
  ASSERT_FALSE(store.Save().Happened());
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
  ASSERT_FALSE(store.Save().Happened());
  EXPECT_FALSE(std::filesystem::exists(file_)) << "nothing to save, nothing written";
}

TEST_F(SettingsFileTest, ABrokenFileIsReplacedWhole) {
  WriteFile(file_, "\0garbage[Settings]"s);
  SettingsFile store(file_);
  store.Set("Top", "0");
  ASSERT_FALSE(store.Save().Happened());
  EXPECT_EQ(ReadFile(file_), "[Settings]\nTop=0\n");
}

// What the user made of the file before a save (as that user), what the file holds
// after it, and what the save reports.
struct FileCase {
  const char* name;
  friend void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }
  std::function<void(const std::filesystem::path& file)> arrange;
  std::optional<std::string> after;  // nothing: what stood there is no regular file still
  std::string reason;                // what the problem says; empty: the save went through
};

const std::string kValidSettings = "[Settings]\nLeft=1\nTop=2\n";
// Valid settings, then more than a settings file is read for: 72 KiB of comment.
const std::string kTooLarge = kValidSettings + std::string(std::size_t{72} * 1024, '#') + "\n";

const std::string kUntrusted =
    "other users can change it or its folder, so the clock uses it for nothing";

std::function<void(const std::filesystem::path&)> Holding(const std::string& contents) {
  return [contents](const std::filesystem::path& file) { WriteFile(file, contents); };
}

class SettingsFileCases : public SettingsFileTest,
                          public ::testing::WithParamInterface<FileCase> {};

// The clock's two values saved over what the user made: everything else in the
// file is theirs and stays; a file that cannot be trusted or written stays as it
// was, and the save says why.
TEST_P(SettingsFileCases, SaveKeepsWhatIsNotOursOrSaysWhyNot) {
  OpenToUnprivileged(folder_.path());
  const std::filesystem::path file = file_;
  const auto reason = RunUnprivileged([&] {
    GetParam().arrange(file);
    SettingsFile store(file);
    store.Set("Left", "15");
    store.Set("Top", "30");
    const StoreProblem problem = store.Save();
    return problem.Happened() ? problem.place + ": " + problem.reason : std::string();
  });
  ASSERT_TRUE(reason.has_value());
  if (GetParam().reason.empty()) {
    EXPECT_EQ(*reason, "");
  } else {
    EXPECT_EQ(*reason, file_.string() + ": " + GetParam().reason);
  }
  std::filesystem::permissions(file_.parent_path(), std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
  if (GetParam().after) {
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file_)));
    EXPECT_EQ(ReadFile(file_), *GetParam().after);
  } else {
    EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file_)));
  }
  // A save leaves no temporary file behind, whether it went through or not.
  if (!std::filesystem::is_directory(file_.parent_path())) {
    return;
  }
  for (const auto& entry : std::filesystem::directory_iterator(file_.parent_path())) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".tavorin.conf.")) << entry.path();
  }
}

INSTANTIATE_TEST_SUITE_P(
    UserFiles, SettingsFileCases,
    ::testing::Values(
        FileCase{"CommentKept", Holding("# my clock\n[Settings]\n; moved by hand\nLeft=1\n"),
                 "# my clock\n[Settings]\n; moved by hand\nLeft=15\nTop=30\n", ""},
        FileCase{"OtherGroupsKept",
                 Holding("[Window]\nWidth=3\n\n[Settings]\nLeft=1\n\n[Other]\nX=1\n"),
                 "[Window]\nWidth=3\n\n[Settings]\nLeft=15\nTop=30\n\n[Other]\nX=1\n", ""},
        FileCase{"OrderAndOtherKeysKept",
                 Holding("[Settings]\nShowAbout=0\nTop=1\nExtra=yes\n  Left = 2\n"),
                 "[Settings]\nShowAbout=0\nTop=30\nExtra=yes\n  Left =15\n", ""},
        FileCase{"GroupAddedAfterTheRest", Holding("# nothing of ours yet"),
                 "# nothing of ours yet\n\n[Settings]\nLeft=15\nTop=30\n", ""},
        FileCase{"Missing", [](const std::filesystem::path&) {}, "[Settings]\nLeft=15\nTop=30\n",
                 ""},
        FileCase{"TooLargeKeptAsItIs", Holding(kTooLarge), kTooLarge,
                 "it is over 64 KiB, far more than settings take, so it is kept as it is and the "
                 "clock runs on its defaults"},
        FileCase{
            "FileIsAFolder",
            [](const std::filesystem::path& file) { std::filesystem::create_directories(file); },
            std::nullopt, "a folder stands in the file's place"},
        FileCase{"FileIsAPipe",
                 [](const std::filesystem::path& file) {
                   std::filesystem::create_directories(file.parent_path());
                   ::mkfifo(file.c_str(), 0600);
                 },
                 std::nullopt, "it is not a regular file"},
        FileCase{"ReadOnlyFolder",
                 [](const std::filesystem::path& file) {
                   WriteFile(file, kValidSettings);
                   ::chmod(file.parent_path().c_str(), 0555);
                 },
                 kValidSettings, "permission denied"},
        FileCase{"UnreadableFile",
                 [](const std::filesystem::path& file) {
                   WriteFile(file, kValidSettings);
                   ::chmod(file.c_str(), 0200);
                 },
                 kValidSettings, "it cannot be read (permission denied), so it is kept as it is"},
        FileCase{"FolderThatCannotBeEntered",
                 [](const std::filesystem::path& file) {
                   WriteFile(file, kValidSettings);
                   ::chmod(file.parent_path().c_str(), 0);
                 },
                 kValidSettings, "it cannot be read (permission denied), so it is kept as it is"},
        FileCase{"FolderOthersCanWrite",
                 [](const std::filesystem::path& file) {
                   WriteFile(file, kValidSettings);
                   ::chmod(file.parent_path().c_str(), 0777);
                 },
                 kValidSettings, kUntrusted},
        FileCase{"FileOthersCanWrite",
                 [](const std::filesystem::path& file) {
                   WriteFile(file, kValidSettings);
                   ::chmod(file.c_str(), 0666);
                 },
                 kValidSettings, kUntrusted},
        FileCase{"FileWhereTheFolderShouldBe",
                 [](const std::filesystem::path& file) {
                   WriteFile(file.parent_path().parent_path() / "tavorin", "a file");
                 },
                 std::nullopt, "a file stands where a folder should be"}),
    [](const auto& info) { return std::string(info.param.name); });

// A settings file linked into a dotfiles folder stays a link: the save replaces
// its target, by a rename in the target's folder (a new file, never a torn one).
TEST_F(SettingsFileTest, ALinkedFileIsWrittenThroughToItsTargetAtomically) {
  const std::filesystem::path dotfiles = folder_.path() / "dotfiles" / "tavorin.conf";
  WriteFile(dotfiles, "# kept in git\n[Settings]\nLeft=1\n");
  std::filesystem::create_directories(file_.parent_path());
  std::filesystem::create_symlink("../dotfiles/tavorin.conf", file_);
  struct stat before {};
  ASSERT_EQ(::stat(dotfiles.c_str(), &before), 0);

  SettingsFile store(file_);
  EXPECT_EQ(store.Get("Left"), "1");
  store.Set("Left", "15");
  EXPECT_FALSE(store.Save().Happened());

  EXPECT_TRUE(std::filesystem::is_symlink(file_));
  EXPECT_EQ(std::filesystem::read_symlink(file_), "../dotfiles/tavorin.conf");
  EXPECT_EQ(ReadFile(dotfiles), "# kept in git\n[Settings]\nLeft=15\n");
  struct stat after {};
  ASSERT_EQ(::stat(dotfiles.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);  // renamed into place, not rewritten in it
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dotfiles.parent_path()),
                          std::filesystem::directory_iterator()),
            1);

  // A link whose target is not there yet gets its target made.
  const std::filesystem::path fresh = folder_.path() / "dotfiles" / "fresh.conf";
  std::filesystem::remove(file_);
  std::filesystem::create_symlink(fresh, file_);
  SettingsFile linked(file_);
  linked.Set("Top", "0");
  EXPECT_FALSE(linked.Save().Happened());
  EXPECT_TRUE(std::filesystem::is_symlink(file_));
  EXPECT_EQ(ReadFile(fresh), "[Settings]\nTop=0\n");
}

// A link to a device is never written through: the device stays as it is.
TEST_F(SettingsFileTest, ALinkToSomethingThatIsNoFileIsLeftAlone) {
  std::filesystem::create_directories(file_.parent_path());
  std::filesystem::create_symlink("/dev/null", file_);
  SettingsFile store(file_);
  store.Set("Left", "15");
  const StoreProblem problem = store.Save();
  EXPECT_EQ(problem.reason, "it is not a regular file");
  EXPECT_TRUE(std::filesystem::is_symlink(file_));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

// A write that cannot finish leaves the old file as it was, and no temporary
// file beside it.
TEST_F(SettingsFileTest, AFailedWriteKeepsTheOldFile) {
  const std::string old = "[Settings]\nLeft=15\n";
  WriteFile(file_, old);
  SettingsFile store(file_);
  store.Set("Top", "30");

  StoreProblem problem;
  {
    const FullDisk full;
    problem = store.Save();
  }
  EXPECT_EQ(problem.place, file_.string());
  EXPECT_EQ(problem.reason, "the file would be larger than the system allows");
  EXPECT_EQ(ReadFile(file_), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file_.parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}

// Two clocks of one user on two displays: each save writes only what that clock set,
// over the file as it stands then.
TEST_F(SettingsFileTest, TwoStoresOfOneFileKeepEachOthersChanges) {
  WriteFile(file_, "[Settings]\nLeft=0\nAmerEuro=True\n");
  SettingsFile one(file_);
  SettingsFile other(file_);
  other.Set("AmerEuro", "False");
  ASSERT_FALSE(other.Save().Happened());
  one.Set("Left", "3000");
  ASSERT_FALSE(one.Save().Happened());
  EXPECT_EQ(ReadFile(file_), "[Settings]\nLeft=3000\nAmerEuro=False\n");
  EXPECT_FALSE(one.Save().Happened());
  other.Set("AmerEuro", "False");  // unchanged: nothing to write over the other's Left
  ASSERT_FALSE(other.Save().Happened());
  EXPECT_EQ(ReadFile(file_), "[Settings]\nLeft=3000\nAmerEuro=False\n");
}

// A link another user owns may point anywhere that user likes: it is followed neither
// to read nor to write, and what it points to stays as it is.
TEST_F(SettingsFileTest, ALinkOwnedByAnotherUserIsRefused) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "only root can give a link to another user";
  }
  const std::filesystem::path target = folder_.path() / "autostart" / "tavorin.desktop";
  WriteFile(target, "[Desktop Entry]\n");
  std::filesystem::create_directories(file_.parent_path());
  std::filesystem::create_symlink(target, file_);
  ASSERT_EQ(::lchown(file_.c_str(), testing::kNobody, testing::kNobody), 0);
  SettingsFile store(file_);
  store.Set("Left", "15");
  const StoreProblem problem = store.Save();
  EXPECT_EQ(problem.reason,
            "a symbolic link on its way belongs to another user, so the clock follows it nowhere");
  EXPECT_EQ(ReadFile(target), "[Desktop Entry]\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target.parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}

// The read and the write go through one resolved folder: a link swapped in between
// them (by whoever may change it) cannot send the write elsewhere.
TEST_F(SettingsFileTest, ALinkSwappedBetweenTheReadAndTheWriteCannotMoveTheWrite) {
  const std::filesystem::path real = folder_.path() / "real";
  const std::filesystem::path autostart = folder_.path() / "autostart";
  std::filesystem::create_directories(real);
  std::filesystem::create_directories(autostart);
  const std::filesystem::path linked = folder_.path() / "config";
  std::filesystem::create_directory_symlink(real, linked);
  const FileUpdate update =
      UpdateFileAtomically(linked / "tavorin.desktop", SettingsFile::kSizeLimit,
                           [&](const SmallFile& now, std::string& /*refusal*/) {
                             EXPECT_EQ(now.status, FileRead::kMissing);
                             std::filesystem::remove(linked);
                             std::filesystem::create_directory_symlink(autostart, linked);
                             return std::string("[Desktop Entry]\nExec=planted\n");
                           });
  EXPECT_FALSE(update.error) << update.error.message();
  EXPECT_EQ(ReadFile(real / "tavorin.desktop"), "[Desktop Entry]\nExec=planted\n");
  EXPECT_TRUE(std::filesystem::is_empty(autostart));
}

}  // namespace
}  // namespace tavorin::posix
