// Which program a shared end-to-end case runs against, and the program itself: the
// Windows build under Wine, the Linux build, or the core on the simulated desktop.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "support/clock_program.h"

namespace tavorin::e2e {

enum class Build { Windows, Linux, Simulated };

// The programs this build makes, each a row of every table both programs share: the Windows
// one only where the build has its half (TAVORIN_E2E_WINDOWS, set by tests/e2e), so that a
// build without MinGW and Wine still runs every Linux row.
#if TAVORIN_E2E_WINDOWS
inline constexpr Build kBuiltPrograms[] = {Build::Windows, Build::Linux};
#else
inline constexpr Build kBuiltPrograms[] = {Build::Linux};
#endif
// The same and the simulated desktop, in this process (TAVORIN_E2E_SIMULATED: where the
// build has the core, not when tests/e2e is configured on its own): the table of
// scenarios runs against all three.
#if TAVORIN_E2E_SIMULATED && TAVORIN_E2E_WINDOWS
inline constexpr Build kEveryProgram[] = {Build::Windows, Build::Linux, Build::Simulated};
#elif TAVORIN_E2E_SIMULATED
inline constexpr Build kEveryProgram[] = {Build::Linux, Build::Simulated};
#else
inline constexpr const auto& kEveryProgram = kBuiltPrograms;
#endif

// "windows", "linux" or "simulated", for test names.
const char* BuildName(Build build);
// How gtest and ctest show the parameter: by its name, not its bytes.
inline void PrintTo(Build build, std::ostream* out) { *out << BuildName(build); }

// The program for `build`, its evidence named after `testName`; nothing where this
// build of the project has no such program (`whyNot` then says so).
std::unique_ptr<support::ClockProgram> MakeProgram(
    Build build, const std::string& testName, std::string& whyNot,
    const support::ScreenLayout& layout = support::OneMonitor());

// The fixture of a case both programs share: the Build in its parameter, a tuple,
// picks the program; the evidence of a failure is kept.
template <typename... Rest>
class ProgramTest : public ::testing::TestWithParam<std::tuple<Build, Rest...>> {
 public:
  support::ClockProgram& program() { return *program_; }

 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string whyNot;
    program_ = MakeProgram(std::get<Build>(this->GetParam()),
                           std::string(test->test_suite_name()) + "." + test->name(), whyNot);
    if (!program_) {
      GTEST_SKIP() << whyNot;
    }
  }

  void TearDown() override {
    if (program_) {
      program_->Finish(this->HasFailure());
    }
    program_.reset();
  }

 private:
  std::unique_ptr<support::ClockProgram> program_;
};

}  // namespace tavorin::e2e
