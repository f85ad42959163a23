#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>

#include "platform/posix/clock_jump_watch.h"
#include "platform/posix/time_zone_watch.h"
#include "tests/posix/scratch_folder.h"

namespace tavorin::posix {
namespace {

namespace fs = std::filesystem;

bool Readable(int fd, int waitMs) {
  pollfd watched{fd, POLLIN, 0};
  return ::poll(&watched, 1, waitMs) == 1 && (watched.revents & POLLIN) != 0;
}

// A zone folder as a system has it: zone files, and `localtime` linking to one.
class TimeZoneWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WriteFile(zones() / "Europe" / "Oslo", "TZif oslo");
    testing::WriteFile(zones() / "Asia" / "Tokyo", "TZif tokyo");
    fs::create_symlink(zones() / "Europe" / "Oslo", localTime());
  }

  [[nodiscard]] fs::path zones() const { return folder_.path() / "zoneinfo"; }
  [[nodiscard]] fs::path localTime() const { return folder_.path() / "localtime"; }
  [[nodiscard]] const fs::path& etc() const { return folder_.path(); }

  // As tzdata and timedatectl do: a new entry beside it, renamed over it.
  void ReplaceLink(const fs::path& target) const {
    const fs::path fresh = etc() / ".localtime.new";
    fs::create_symlink(target, fresh);
    fs::rename(fresh, localTime());
  }

  // The watch has a notice (within a second) and what Consume makes of it;
  // afterwards the descriptor must be quiet, or the event loop would spin.
  static bool NoticedAndConsumed(TimeZoneWatch& watch) {
    EXPECT_TRUE(Readable(watch.Fd(), 1000));
    const bool changed = watch.Consume();
    EXPECT_FALSE(Readable(watch.Fd(), 0));
    return changed;
  }

 private:
  testing::ScratchFolder folder_;
};

TEST_F(TimeZoneWatchTest, ALinkRenamedOverTheOldOneIsANewZone) {
  TimeZoneWatch watch(etc());
  ASSERT_GE(watch.Fd(), 0);
  EXPECT_FALSE(Readable(watch.Fd(), 0));

  ReplaceLink(zones() / "Asia" / "Tokyo");
  EXPECT_TRUE(NoticedAndConsumed(watch));

  ReplaceLink(zones() / "Europe" / "Oslo");  // and back: the second change is seen too
  EXPECT_TRUE(NoticedAndConsumed(watch));
}

TEST_F(TimeZoneWatchTest, TheFolderChangingAroundAnUnchangedZoneIsNoNewZone) {
  TimeZoneWatch watch(etc());
  ASSERT_GE(watch.Fd(), 0);

  testing::WriteFile(etc() / "hostname", "desk\n");
  EXPECT_FALSE(NoticedAndConsumed(watch));

  ReplaceLink(zones() / "Europe" / "Oslo");  // relinked to the zone it already was
  EXPECT_FALSE(NoticedAndConsumed(watch));
}

TEST_F(TimeZoneWatchTest, ACopiedZoneFileReplacedOrRemovedIsANewZone) {
  // Some systems copy the zone file instead of linking it.
  fs::remove(localTime());
  fs::copy_file(zones() / "Europe" / "Oslo", localTime());
  TimeZoneWatch watch(etc());
  ASSERT_GE(watch.Fd(), 0);

  const fs::path fresh = etc() / ".localtime.new";
  fs::copy_file(zones() / "Asia" / "Tokyo", fresh);
  fs::rename(fresh, localTime());
  EXPECT_TRUE(NoticedAndConsumed(watch));

  fs::remove(localTime());  // no zone file at all: UTC
  EXPECT_TRUE(NoticedAndConsumed(watch));
}

TEST_F(TimeZoneWatchTest, AFolderThatCannotBeWatchedGivesNoDescriptor) {
  const TimeZoneWatch watch(etc() / "missing");
  EXPECT_EQ(watch.Fd(), -1);
}

TEST(ClockJumpWatchTest, IsArmedFarAheadAndQuietUntilTheClockIsSet) {
  ClockJumpWatch watch;
  ASSERT_GE(watch.Fd(), 0);
  // Cancel-on-set needs an armed timer; a disarmed one would never wake.
  itimerspec left{};
  ASSERT_EQ(::timerfd_gettime(watch.Fd(), &left), 0);
  constexpr auto kTenYears = std::chrono::hours(24 * 365 * 10);
  EXPECT_GT(left.it_value.tv_sec, std::chrono::seconds(kTenYears).count());
  EXPECT_FALSE(Readable(watch.Fd(), 0));

  // A wake-up with nothing to read is no jump, does not block, and leaves it armed.
  EXPECT_FALSE(watch.Consume());
  ASSERT_EQ(::timerfd_gettime(watch.Fd(), &left), 0);
  EXPECT_GT(left.it_value.tv_sec, std::chrono::seconds(kTenYears).count());
}

// Setting the wall clock is the only way to make the kernel cancel the timer, and
// tests must not set this machine's clock: what each read result means is checked
// here instead.
TEST(ClockJumpWatchTest, ReadResultsMeanASetClockOnlyWhenCancelledOrExpired) {
  struct Case {
    ssize_t got;
    int error;
    bool set;
  };
  const Case cases[] = {
      {-1, ECANCELED, true},                                   // the clock was set
      {static_cast<ssize_t>(sizeof(std::uint64_t)), 0, true},  // the far date came
      {-1, EAGAIN, false},                                     // nothing happened
      {-1, EINTR, false},
      {-1, EBADF, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClockJumpWatch::ClockWasSet(c.got, c.error), c.set)
        << "got " << c.got << ", errno " << c.error;
  }
}

}  // namespace
}  // namespace tavorin::posix
