#include "platform/posix/only_clock.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/posix/scratch_folder.h"
#include "tests/posix/unprivileged.h"

namespace tavorin::posix {
namespace {

using std::chrono_literals::operator""ms;

TEST(OnlyClockTest, OneClaimPerSessionAndAKnockReachesItsHolder) {
  const testing::ScratchFolder folder;
  const auto lock = folder.path() / "tavorin.lock";
  const auto socket = folder.path() / "tavorin.socket";
  OnlyClock first(lock, socket);
  OnlyClock second(lock, socket);
  OnlyClock otherSession(folder.path() / "other.lock", folder.path() / "other.socket");

  EXPECT_EQ(second.KnockOnHolder(0ms), Knock::kNobody);  // nobody holds it yet
  ASSERT_TRUE(first.Claim());
  EXPECT_FALSE(second.Claim());
  EXPECT_TRUE(otherSession.Claim());

  // A holder that does not take the knock (stopped, hung) is told as such; the knock
  // still waits for it.
  EXPECT_EQ(second.KnockOnHolder(20ms), Knock::kSilent);
  EXPECT_TRUE(first.AcceptKnock());
  EXPECT_FALSE(first.AcceptKnock());  // one knock, one reveal

  // A holder whose event loop takes the knock while the knock waits.
  std::thread holder([&first] {
    pollfd knocked{first.ListenFd(), POLLIN, 0};
    ::poll(&knocked, 1, -1);
    first.AcceptKnock();
  });
  EXPECT_EQ(second.KnockOnHolder(std::chrono::hours(1)), Knock::kAnswered);
  holder.join();
}

TEST(OnlyClockTest, AClaimEndsWithItsHolder) {
  const testing::ScratchFolder folder;
  const auto lock = folder.path() / "tavorin.lock";
  const auto socket = folder.path() / "tavorin.socket";
  {
    OnlyClock ended(lock, socket);
    ASSERT_TRUE(ended.Claim());
  }
  OnlyClock next(lock, socket);
  EXPECT_TRUE(next.Claim());  // the lock and the socket left behind are taken over
  EXPECT_NE(OnlyClock(lock, socket).KnockOnHolder(0ms), Knock::kNobody);
}

// Every spelling of one local display names one session; a TCP display may be
// another server (an ssh forward on "localhost:10") and keeps its host.
TEST(OnlyClockTest, OneLocalDisplayHasOneSessionName) {
  for (const char* local : {":60", ":60.0", ":60.1", "unix:60", "unix:60.0"}) {
    EXPECT_EQ(SessionOfDisplay(local), ":60") << local;
  }
  EXPECT_EQ(SessionOfDisplay("localhost:10.0"), "localhost:10");
  EXPECT_EQ(SessionOfDisplay("host.example:3"), "host.example:3");

  const testing::ScratchFolder runtime;
  ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  OnlyClock first = OnlyClock::ForSession(SessionOfDisplay(":60"));
  OnlyClock second = OnlyClock::ForSession(SessionOfDisplay("unix:60.0"));
  ::unsetenv("XDG_RUNTIME_DIR");
  ASSERT_TRUE(first.Claim());
  EXPECT_FALSE(second.Claim());
  EXPECT_NE(second.KnockOnHolder(0ms), Knock::kNobody);
}

// The claim's folder outside a runtime folder is made by the clock, for its user
// alone; one that another user made first, or that others may write in, holds no
// claim, and the clock says so (and runs: better two clocks than none).
TEST(OnlyClockTest, AFolderThatIsNotTheUsersAloneHoldsNoClaimAndSaysWhy) {
  const testing::ScratchFolder scratch;
  const std::filesystem::path made = scratch.path() / "tavorin-made";
  OnlyClock fresh = OnlyClock::InPrivateFolder(made, ":60");
  EXPECT_EQ(fresh.Problem(), "");
  struct stat info {};
  ASSERT_EQ(::lstat(made.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700U);
  EXPECT_TRUE(fresh.Claim());
  EXPECT_GE(fresh.ListenFd(), 0);

  const std::filesystem::path open = scratch.path() / "tavorin-open";
  std::filesystem::create_directory(open);
  ::chmod(open.c_str(), 0777);
  OnlyClock shared = OnlyClock::InPrivateFolder(open, ":60");
  EXPECT_EQ(shared.Problem(), "others may write in " + open.string());
  EXPECT_TRUE(shared.Claim());
  EXPECT_LT(shared.ListenFd(), 0);
  EXPECT_FALSE(std::filesystem::exists(open / "tavorin:60.lock"));

  if (::geteuid() != 0) {
    GTEST_SKIP() << "a folder of another user's needs root to make";
  }
  // Made by root first, found by "nobody".
  const std::filesystem::path taken = scratch.path() / "tavorin-taken";
  std::filesystem::create_directory(taken);
  ::chmod(taken.c_str(), 0755);
  testing::OpenToUnprivileged(scratch.path());
  const auto problem = testing::RunUnprivileged([&] {
    OnlyClock clock = OnlyClock::InPrivateFolder(taken, ":60");
    return clock.Claim() ? clock.Problem() : std::string("refused");
  });
  EXPECT_EQ(problem, taken.string() + " belongs to another user (uid 0)");
}

}  // namespace
}  // namespace tavorin::posix
