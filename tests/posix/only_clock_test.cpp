#include "platform/posix/only_clock.h"

#include <gtest/gtest.h>

#include "tests/posix/scratch_folder.h"

namespace tavorin::posix {
namespace {

TEST(OnlyClockTest, OneClaimPerSessionAndAKnockReachesItsHolder) {
  const testing::ScratchFolder folder;
  const auto lock = folder.path() / "tavorin.lock";
  const auto socket = folder.path() / "tavorin.socket";
  OnlyClock first(lock, socket);
  OnlyClock second(lock, socket);
  OnlyClock otherSession(folder.path() / "other.lock", folder.path() / "other.socket");

  EXPECT_FALSE(second.KnockOnHolder());  // nobody holds it yet
  ASSERT_TRUE(first.Claim());
  EXPECT_FALSE(second.Claim());
  EXPECT_TRUE(otherSession.Claim());

  EXPECT_TRUE(second.KnockOnHolder());
  EXPECT_TRUE(first.AcceptKnock());
  EXPECT_FALSE(first.AcceptKnock());  // one knock, one reveal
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
  EXPECT_TRUE(OnlyClock(lock, socket).KnockOnHolder());
}

}  // namespace
}  // namespace tavorin::posix
