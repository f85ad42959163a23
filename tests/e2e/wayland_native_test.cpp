// The Linux clock on its native Wayland window, the layer shell, where nothing runs
// through XWayland: on sway headless (no XWayland at all), driven by a virtual pointer
// and judged by grim's screenshots and the stored settings. Rows are named by
// compositor: sway, KWin (nested in an Xvfb, without XWayland).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "core/face_layout.h"
#include "harness/configured_paths.h"
#include "pictures/face_composer.h"
#include "pictures/scaled_face.h"
#include "support/face_reader.h"
#include "support/kwin_native_desktop.h"
#include "support/stored_settings.h"
#include "support/sway_session.h"
#include "support/wait.h"

namespace tavorin::e2e {
namespace {

using support::Image;
using support::kEffectTimeout;
using support::kQuiet;
using support::kStartTimeout;
using support::NativeWaylandDesktop;
using support::Rgb;
using support::ScreenPoint;
using support::StoredSettings;
using support::WaitUntil;
using support::With;

// A stored place: twips, 15 to a pixel of the desktop.
std::string Twips(int pixels) { return std::to_string(pixels * 15); }

constexpr Rgb kPeerBlue{0x20, 0x60, 0xc0};
constexpr Rgb kPeerRed{0xc0, 0x40, 0x20};

class NativeWaylandTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (ConfiguredLinuxPaths().exe.empty()) {
      GTEST_SKIP() << "the Linux clock is not part of this build";
    }
    faces_ = std::make_unique<support::FaceReader>(ConfiguredLinuxPaths().assets);
  }

  void TearDown() override {
    if (HasFailure() && session_) {
      // The session's folder goes with it: keep its logs and the screen as the failure left it.
      const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
      std::string name = std::string(test->test_suite_name()) + "." + test->name();
      std::replace(name.begin(), name.end(), '/', '_');
      const std::filesystem::path kept = ConfiguredLinuxPaths().artifacts / name;
      std::filesystem::create_directories(kept);
      try {
        support::WritePpm(session_->Screenshot(), kept / "screen-at-failure.ppm");
      } catch (const std::exception&) {
      }
      if (clock_) {
        clock_->Stop();
      }
      for (const char* log : {"sway.log", "clock.log", "pointer.log", "peer.log"}) {
        std::error_code ignored;
        std::filesystem::copy_file(session_->folder() / log, kept / log,
                                   std::filesystem::copy_options::overwrite_existing, ignored);
      }
      std::cout << "evidence kept in " << kept << "\n";
    }
    if (clock_) {
      clock_->Stop();
    }
    clock_.reset();
    session_.reset();
  }

  NativeWaylandDesktop& Session(double scale = 1) {
    if (!session_) {
      const support::WaylandTools tools{TAVORIN_E2E_VIRTUAL_POINTER, TAVORIN_E2E_PEER_WINDOW};
      if (std::string(GetParam()) == "sway") {
        session_ = std::make_unique<support::SwaySession>(tools, scale);
      } else {
        session_ = std::make_unique<support::KwinNativeDesktop>(tools, scale);
      }
    }
    return *session_;
  }

  std::filesystem::path SettingsPath() {
    return Session().home() / ".config" / "tavorin" / "tavorin.conf";
  }

  void Store(const StoredSettings& settings) {
    std::string text = "[Settings]\n";
    for (const auto& [key, value] : settings) {
      text.append(key).append("=").append(value).append("\n");
    }
    Session().WriteUserFile(SettingsPath(), text);
  }

  std::string Stored(const std::string& key) {
    std::ifstream in(SettingsPath());
    std::string line;
    while (std::getline(in, line)) {
      if (line.starts_with(key + "=")) {
        return line.substr(key.size() + 1);
      }
    }
    return "<missing>";
  }

  bool StoredBecomes(const std::string& key, const std::string& value) {
    return WaitUntil([&] { return Stored(key) == value; }, kEffectTimeout);
  }

  // Starts the clock, choosing its window system itself (unless `environment` says), on
  // what is stored now.
  void StartClock(const std::map<std::string, std::string>& environment = {}) {
    clock_ = std::make_unique<support::ChildProcess>(Session().AsUser(
        {ConfiguredLinuxPaths().exe.string()}, environment, Session().folder() / "clock.log"));
  }

  // Whether the whole face shows with its top-left corner at `face` (logical pixels,
  // at 100 %).
  bool FaceShowsAt(ScreenPoint face) { return faces_->Complete(Session().Screenshot(), face); }
  bool FaceComesAt(ScreenPoint face, std::chrono::milliseconds timeout = kEffectTimeout) {
    return WaitUntil([&] { return FaceShowsAt(face); }, timeout);
  }

  void StartAndWaitFor(ScreenPoint face) {
    StartClock();
    ASSERT_TRUE(FaceComesAt(face, kStartTimeout)) << "no face at " << face.x << "," << face.y;
  }

  void ClickCell(ScreenPoint face, int cell) {
    const ScreenPoint centre = support::CellCentre(face, cell);
    Session().Click(centre.x, centre.y);
    Session().MovePointer(NativeWaylandDesktop::kWidth - 1, NativeWaylandDesktop::kHeight - 1);
  }

  // Presses the left end cap of the face at `face` and waits for the face to go; when it
  // was pressed.
  std::chrono::steady_clock::time_point HideFor10Seconds(ScreenPoint face) {
    ClickCell(face, kHideCell);
    const auto hiddenAt = std::chrono::steady_clock::now();
    EXPECT_TRUE(WaitUntil([&] { return !FaceShowsAt(face); }, kEffectTimeout))
        << "the face did not go";
    return hiddenAt;
  }

  // Whether a note shows in rows [top, bottom) across the face's width: enough of them
  // differ from the desktop's own colour beside them.
  bool NoteShowsInRows(int top, int bottom) {
    const Image now = Session().Screenshot();
    const Rgb desktop = now.At(NativeWaylandDesktop::kWidth - 1, 60);
    int differing = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < kFaceWidth; ++x) {
        differing += now.At(x, y) == desktop ? 0 : 1;
      }
    }
    return differing > 200;
  }

  // A pixel of the face's rectangle that the pictures leave pure white (see-through),
  // relative to the face's corner: in the rounded left end cap.
  static ScreenPoint SeeThroughPixel() {
    const pictures::FacePictureSet set = pictures::MakeFacePictureSet(pictures::kDesignScale);
    for (int y = 0; y < set.left_cap.height(); ++y) {
      for (int x = 0; x < set.left_cap.width(); ++x) {
        const auto pixel = set.left_cap.At(x, y);
        if (pixel.r == 255 && pixel.g == 255 && pixel.b == 255) {
          return {x, y};
        }
      }
    }
    return {-1, -1};
  }

  std::unique_ptr<support::FaceReader> faces_;
  std::unique_ptr<NativeWaylandDesktop> session_;
  std::unique_ptr<support::ChildProcess> clock_;
};

TEST_P(NativeWaylandTest, TheStoredPlaceIsWhereTheFaceShowsAndTheRightEndCapEndsIt) {
  Store(With(kQuiet, {{"Left", Twips(200)}, {"Top", Twips(150)}}));
  ASSERT_NO_FATAL_FAILURE(StartAndWaitFor({200, 150}));
  EXPECT_EQ(Stored("Left"), Twips(200));
  EXPECT_EQ(Stored("Top"), Twips(150));
  ClickCell({200, 150}, kExitCell);
  EXPECT_TRUE(clock_->WaitForExit(kEffectTimeout).has_value()) << "the clock still runs";
}

TEST_P(NativeWaylandTest, DragInTheMoveCellMovesTheFaceAndTheStoreSaysWhere) {
  Store(With(kQuiet, {{"Left", Twips(100)}, {"Top", Twips(100)}}));
  ASSERT_NO_FATAL_FAILURE(StartAndWaitFor({100, 100}));
  const ScreenPoint grip = support::CellCentre({100, 100}, kMoveCell);
  Session().MovePointer(grip.x, grip.y);
  Session().Button(1, true);
  constexpr int kSteps = 15;
  constexpr int kRight = 240, kDown = 130;
  for (int step = 1; step <= kSteps; ++step) {
    Session().MovePointer(grip.x + kRight * step / kSteps, grip.y + kDown * step / kSteps);
  }
  Session().Button(1, false);
  Session().MovePointer(NativeWaylandDesktop::kWidth - 1, NativeWaylandDesktop::kHeight - 1);
  EXPECT_TRUE(FaceComesAt({100 + kRight, 100 + kDown})) << "the face did not follow the pointer";
  EXPECT_TRUE(StoredBecomes("Left", Twips(100 + kRight))) << Stored("Left");
  EXPECT_TRUE(StoredBecomes("Top", Twips(100 + kDown))) << Stored("Top");
}

TEST_P(NativeWaylandTest, KeepAboveOnStandsOverWindowsAndItsColonPutsTheFaceUnderThem) {
  Store(With(kQuiet, {{"Left", Twips(300)}, {"Top", Twips(200)}}));
  Session().StartPeerWindow();
  ASSERT_TRUE(
      WaitUntil([&] { return Session().Screenshot().At(10, 400) == kPeerBlue; }, kStartTimeout))
      << "the other window did not show";
  ASSERT_NO_FATAL_FAILURE(StartAndWaitFor({300, 200}));
  ClickCell({300, 200}, kTopMostCell);
  EXPECT_TRUE(StoredBecomes("TopMost", "False"));
  EXPECT_TRUE(WaitUntil(
      [&] {
        return !FaceShowsAt({300, 200});
      },
      kEffectTimeout))
      << "the face still stands over the other window";
  const ScreenPoint face = {300, 200};
  EXPECT_EQ(Session().Screenshot().At(face.x + kFaceWidth / 2, face.y + kFaceHeight / 2),
            kPeerBlue);
}

TEST_P(NativeWaylandTest, KeepAboveOffStaysUnderWindowsUntilItsColonPutsItOver) {
  Store(With(kQuiet, {{"Left", Twips(300)}, {"Top", Twips(200)}, {"TopMost", "False"}}));
  ASSERT_NO_FATAL_FAILURE(StartAndWaitFor({300, 200}));
  Session().StartPeerWindow();
  EXPECT_TRUE(
      WaitUntil([&] { return Session().Screenshot().At(10, 400) == kPeerBlue; }, kStartTimeout));
  EXPECT_TRUE(WaitUntil(
      [&] {
        return !FaceShowsAt({300, 200});
      },
      kEffectTimeout))
      << "the face stands over the other window with keep-above off";
  // Keep-above on again (the window is closed to reach the colon), then the window back.
  session_->StopPeerWindow();
  ASSERT_TRUE(FaceComesAt({300, 200}));
  ClickCell({300, 200}, kTopMostCell);
  EXPECT_TRUE(StoredBecomes("TopMost", "True"));
  Session().StartPeerWindow();
  EXPECT_TRUE(
      WaitUntil([&] { return Session().Screenshot().At(10, 400) == kPeerBlue; }, kStartTimeout));
  EXPECT_TRUE(FaceShowsAt({300, 200})) << "the face went under the window with keep-above on";
}

TEST_P(NativeWaylandTest, WhiteLetsPressesThroughAndTheFaceTakesThem) {
  Store(With(kQuiet, {{"Left", Twips(300)}, {"Top", Twips(200)}}));
  Session().StartPeerWindow();
  ASSERT_TRUE(
      WaitUntil([&] { return Session().Screenshot().At(10, 400) == kPeerBlue; }, kStartTimeout));
  ASSERT_NO_FATAL_FAILURE(StartAndWaitFor({300, 200}));
  const ScreenPoint white = SeeThroughPixel();
  ASSERT_GE(white.x, 0) << "the left end cap has no see-through pixel";
  // On the face (the Move cell, where a click does nothing): the window below hears nothing.
  const ScreenPoint grip = support::CellCentre({300, 200}, kMoveCell);
  Session().Click(grip.x, grip.y);
  Session().MovePointer(10, 700);
  EXPECT_FALSE(WaitUntil([&] { return Session().Screenshot().At(10, 400) == kPeerRed; },
                         std::chrono::milliseconds(1500)))
      << "a press on the face reached the window below";
  // On its white: the window below takes it.
  Session().Click(300 + white.x, 200 + white.y);
  EXPECT_TRUE(
      WaitUntil([&] { return Session().Screenshot().At(10, 400) == kPeerRed; }, kEffectTimeout))
      << "a press on the see-through white did not reach the window below";
}

// A settings file every user may write is refused: the clock starts on its defaults (at
// 0,0) and says so in its note, a popup below its face, which a click puts away.
TEST_P(NativeWaylandTest, AStoreProblemShowsItsNoteBelowTheFaceUntilClicked) {
  Store(kQuiet);
  std::filesystem::permissions(
      SettingsPath(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                          std::filesystem::perms::group_all | std::filesystem::perms::others_all);
  ASSERT_NO_FATAL_FAILURE(StartAndWaitFor({0, 0}));
  // The rows just below the face, against the desktop's own colour beside them.
  const auto noteShows = [&] { return NoteShowsInRows(kFaceHeight + 2, kFaceHeight + 20); };
  ClickCell({0, 0}, kSwapCell);  // a change to store, should the start have said nothing
  ASSERT_TRUE(WaitUntil(noteShows, kEffectTimeout)) << "no note below the face";
  Session().Click(10, kFaceHeight + 10);
  Session().MovePointer(NativeWaylandDesktop::kWidth - 1, NativeWaylandDesktop::kHeight - 1);
  EXPECT_TRUE(WaitUntil([&] { return !noteShows(); }, kEffectTimeout))
      << "the note stayed after a click on it";
}

// At the foot of the output the note has no room below the face: it stands above it, as
// the core places it, the compositor told where through the popup's anchor.
TEST_P(NativeWaylandTest, AtTheFootOfTheOutputTheNoteStandsAboveTheFace) {
  const int foot = NativeWaylandDesktop::kHeight - kFaceHeight;
  Store(With(kQuiet, {{"Left", Twips(0)}, {"Top", Twips(foot)}}));
  ASSERT_NO_FATAL_FAILURE(StartAndWaitFor({0, foot}));
  // From now on every user may write the file: the clock refuses to save into it.
  std::filesystem::permissions(
      SettingsPath(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                          std::filesystem::perms::group_all | std::filesystem::perms::others_all);
  ClickCell({0, foot}, kSwapCell);
  const auto noteAbove = [&] { return NoteShowsInRows(foot - 20, foot - 2); };
  EXPECT_TRUE(WaitUntil(noteAbove, kEffectTimeout)) << "no note above the face";
}

TEST_P(NativeWaylandTest, ATooltipShowsBelowTheCellPointedAt) {
  Store(With(kQuiet, {{"Left", Twips(300)}, {"Top", Twips(200)}}));
  ASSERT_NO_FATAL_FAILURE(StartAndWaitFor({300, 200}));
  const Image before = Session().Screenshot();
  const ScreenPoint grip = support::CellCentre({300, 200}, kMoveCell);
  Session().MovePointer(grip.x, grip.y);
  // The popup's text stands just below the cell.
  const auto belowChanged = [&] {
    const Image now = Session().Screenshot();
    for (int y = 200 + kFaceHeight + 1; y < 200 + kFaceHeight + 16; ++y) {
      for (int x = grip.x - 8; x < grip.x + 40; ++x) {
        if (!(now.At(x, y) == before.At(x, y))) {
          return true;
        }
      }
    }
    return false;
  };
  EXPECT_TRUE(WaitUntil(belowChanged, kEffectTimeout)) << "no tooltip below the Move cell";
  Session().MovePointer(NativeWaylandDesktop::kWidth - 1, NativeWaylandDesktop::kHeight - 1);
  EXPECT_TRUE(WaitUntil([&] { return !belowChanged(); }, kEffectTimeout))
      << "the tooltip stayed once the pointer left";
}

// TAVORIN_WINDOW_SYSTEM=x11 takes X11 where the layer shell is offered: with no XWayland in
// this session, the clock says what it lacks and ends.
TEST_P(NativeWaylandTest, AskedForX11TheClockLeavesTheLayerShellAlone) {
  Store(kQuiet);
  StartClock({{"TAVORIN_WINDOW_SYSTEM", "x11"}});
  const std::optional<int> exitCode = clock_->WaitForExit(kStartTimeout);
  ASSERT_TRUE(exitCode.has_value()) << "the clock runs";
  EXPECT_EQ(*exitCode, 1);
  std::ifstream log(Session().folder() / "clock.log");
  const std::string said((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(said.find("DISPLAY"), std::string::npos) << said;
  EXPECT_FALSE(FaceShowsAt({0, 0}));
}

TEST_P(NativeWaylandTest, TheLeftEndCapHidesTheFaceForTenSeconds) {
  Store(With(kQuiet, {{"Left", Twips(300)}, {"Top", Twips(200)}}));
  ASSERT_NO_FATAL_FAILURE(StartAndWaitFor({300, 200}));
  const auto hiddenAt = HideFor10Seconds({300, 200});
  EXPECT_TRUE(FaceComesAt({300, 200}, std::chrono::seconds(25))) << "the face did not come back";
  const auto hidden = std::chrono::steady_clock::now() - hiddenAt;
  EXPECT_GE(hidden, std::chrono::milliseconds(9500)) << "back before its ten seconds";
}

// A second start is the user's way back to a hidden clock: the face returns at once, long
// before its ten seconds, and the second start ends as a good one. The layer surface takes
// no keyboard, so the keyboard route that opens ends at once and the pointer works as before.
TEST_P(NativeWaylandTest, ASecondStartBringsTheHiddenFaceBackAndEnds) {
  Store(With(kQuiet, {{"Left", Twips(300)}, {"Top", Twips(200)}}));
  ASSERT_NO_FATAL_FAILURE(StartAndWaitFor({300, 200}));
  const auto hiddenAt = HideFor10Seconds({300, 200});
  support::ChildProcess second(Session().AsUser({ConfiguredLinuxPaths().exe.string()}, {},
                                                Session().folder() / "second.log"));
  const std::optional<int> exitCode = second.WaitForExit(kStartTimeout);
  ASSERT_TRUE(exitCode.has_value()) << "the second start runs on";
  EXPECT_EQ(*exitCode, 0);
  EXPECT_TRUE(FaceComesAt({300, 200})) << "the face did not come back";
  EXPECT_LT(std::chrono::steady_clock::now() - hiddenAt, std::chrono::milliseconds(9000))
      << "back only as its ten seconds ended";
  ClickCell({300, 200}, kSwapCell);
  EXPECT_TRUE(StoredBecomes("AmerEuro", "False")) << "the face took no press after the return";
}

// The help window is an ordinary window through Qt's own Wayland plugin: a press on the
// second slash shows it, the face staying where it is.
TEST_P(NativeWaylandTest, TheSecondSlashOpensTheHelpWindow) {
  Store(With(kQuiet, {{"Left", Twips(0)}, {"Top", Twips(0)}}));
  ASSERT_NO_FATAL_FAILURE(StartAndWaitFor({0, 0}));
  const Image before = Session().Screenshot();
  ClickCell({0, 0}, kHelpCell);
  // A window of a few hundred pixels each way, below the face's rows.
  const auto helpShows = [&] {
    const Image now = Session().Screenshot();
    int changed = 0;
    for (int y = 2 * kFaceHeight; y < now.height; y += 2) {
      for (int x = 0; x < now.width; x += 2) {
        changed += now.At(x, y) == before.At(x, y) ? 0 : 1;
      }
    }
    return changed > 10000;
  };
  EXPECT_TRUE(WaitUntil(helpShows, kStartTimeout)) << "no help window";
  EXPECT_TRUE(FaceShowsAt({0, 0}));
}

// The share of the end caps' own pixels (their see-through white left out) that the screen
// shows within `tolerance` of each channel, the face drawn at `percent` with its corner at
// `face` in the screen's pixels.
double CapsShownAt(const Image& screen, int percent, ScreenPoint face, int tolerance) {
  const pictures::Scale scale(percent);
  const pictures::FacePictureSet set = pictures::MakeFacePictureSet(scale);
  const int rightCapLeft = pictures::ScaledCellByIndex(kExitCell, scale).left;
  int compared = 0;
  int matching = 0;
  const auto compare = [&](const pictures::RgbImage& cap, int left) {
    for (int y = 0; y < cap.height(); ++y) {
      for (int x = 0; x < cap.width(); ++x) {
        const auto want = cap.At(x, y);
        if (want.r == 255 && want.g == 255 && want.b == 255) {
          continue;
        }
        const Rgb shown = screen.At(face.x + left + x, face.y + y);
        ++compared;
        matching += std::abs(shown.r - want.r) <= tolerance &&
                            std::abs(shown.g - want.g) <= tolerance &&
                            std::abs(shown.b - want.b) <= tolerance
                        ? 1
                        : 0;
      }
    }
  };
  compare(set.left_cap, 0);
  compare(set.right_cap, rightCapLeft);
  return compared > 0 ? static_cast<double>(matching) / compared : 0;
}

// At 200 % the face is drawn from the pictures at 200 %, pixel for pixel on the output's
// own pixels, at the stored place in those pixels.
TEST_P(NativeWaylandTest, AtTwoHundredPercentTheFaceIsCrispAtTheStoredPlace) {
  Session(2);
  Store(With(kQuiet, {{"Left", Twips(400)}, {"Top", Twips(300)}}));
  StartClock();
  EXPECT_TRUE(WaitUntil(
      [&] {
        return CapsShownAt(Session().Screenshot(), 200, {400, 300}, 0) == 1.0;
      },
      kStartTimeout))
      << "the end caps at 200 % are not where the store says, pixel for pixel";
  EXPECT_EQ(Stored("Left"), Twips(400));
}

// At 150 % (a fractional scale) the face is drawn from the pictures at 150 % and shown at
// the output's own pixels through a viewport, not a 100 % or 200 % face scaled by the
// compositor.
TEST_P(NativeWaylandTest, AtOneHundredFiftyPercentTheFaceIsDrawnForIt) {
  Session(1.5);
  Store(With(kQuiet, {{"Left", Twips(300)}, {"Top", Twips(150)}}));
  StartClock();
  double best = 0;
  WaitUntil(
      [&] {
        best = std::max(best, CapsShownAt(Session().Screenshot(), 150, {300, 150}, 8));
        return best >= 0.9;
      },
      kStartTimeout);
  EXPECT_GE(best, 0.9) << "the end caps at 150 % are not the 150 % pictures at the stored place";
  EXPECT_EQ(Stored("Left"), Twips(300));
}

// Two outputs side by side: a place on the second is its margins there, and the same Left and
// Top as on any desktop. (sway 1.7 headless cannot take an output away: an output that goes is
// not tried here.)
TEST_P(NativeWaylandTest, APlaceOnASecondOutputIsTheSameStoredPlace) {
  if (std::string(GetParam()) != "sway") {
    GTEST_SKIP() << "KWin nested in an Xvfb has one output here";
  }
  auto& sway = static_cast<support::SwaySession&>(Session());
  ASSERT_TRUE(sway.Swaymsg({"create_output"}));
  ASSERT_TRUE(
      sway.Swaymsg({"output", "HEADLESS-2", "resolution", "1024x768", "position", "1024", "0"}));
  Store(With(kQuiet, {{"Left", Twips(1200)}, {"Top", Twips(100)}}));
  ASSERT_NO_FATAL_FAILURE(StartAndWaitFor({1200, 100}));
  EXPECT_EQ(Stored("Left"), Twips(1200));
}

INSTANTIATE_TEST_SUITE_P(Compositors, NativeWaylandTest, ::testing::Values("sway", "kwin"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tavorin::e2e
