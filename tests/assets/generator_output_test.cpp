// The committed pictures must be exactly what the generator draws, on every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "committed_assets.h"

namespace tavorin::asset_tests {
namespace {

namespace fs = std::filesystem;

// Owns one temporary directory for its lifetime. Copying is disabled because two owners would both
// delete the same path.
class ScratchDir {
 public:
  ScratchDir() {
    // mkdtemp overwrites the XXXXXX in place, so it needs a writable buffer, and path_ can only be
    // taken from it afterwards.
    std::string pattern = (fs::temp_directory_path() / "tavorin_assets_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make a scratch directory");
    }
    path_ = pattern;
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  ~ScratchDir() {
    // The error_code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Single-quoted for the shell; the build and temp paths hold no quotes themselves.
std::string Quoted(const fs::path& path) {
  std::string quoted(1, '\'');
  quoted.append(path.string());
  quoted.push_back('\'');
  return quoted;
}

// The arguments go to the shell as given, so callers must quote paths themselves. The result is
// the raw status from std::system, which the tests only compare with zero.
int RunGenerator(const std::string& arguments) {
  std::string command = Quoted(GeneratorExecutable());
  command.append(" ").append(arguments);
  return std::system(command.c_str());
}

int RunGeneratorInto(const fs::path& dir) { return RunGenerator(Quoted(dir)); }

// Directory order is unspecified; a set makes the comparison independent of it.
std::set<std::string> FileNamesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

TEST(GeneratorOutput, MatchesTheCommittedFilesByteForByteOnEveryRun) {
  const std::set<std::string> expected_names(AssetFileNames().begin(), AssetFileNames().end());
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    // Created inside the loop, so the second run starts empty and cannot pass on files left by the
    // first.
    const ScratchDir scratch;
    ASSERT_EQ(RunGeneratorInto(scratch.path()), 0);
    // Comparing whole sets catches extra files as well as absent ones.
    EXPECT_EQ(FileNamesIn(scratch.path()), expected_names);
    for (const std::string& name : AssetFileNames()) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(fs::exists(CommittedAssetsDir() / name)) << "not committed under assets/";
      EXPECT_TRUE(support::ReadBytes(scratch.path() / name) ==
                  support::ReadBytes(CommittedAssetsDir() / name))
          << "differs from the committed file; rerun the generator into assets/";
    }
  }
}

TEST(GeneratorOutput, FailsWithoutAnOutputDirectory) { EXPECT_NE(RunGenerator(""), 0); }

}  // namespace
}  // namespace tavorin::asset_tests
