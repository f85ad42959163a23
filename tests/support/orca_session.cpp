/*
 * Runs the Orca screen reader for a test and recovers what it says from its debug log. The
 * constructor starts the speech service, then Orca, and returns once the log shows Orca's
 * greeting. Said parses the whole log afresh on each call; the other readers work on its list from
 * an index, so a test can note Said().size() before an action and pass it as `from` to hear just
 * what followed.
 */
#include "support/orca_session.h"

#include <sys/stat.h>

#include <fstream>
#include <map>
#include <stdexcept>

#include "support/wait.h"

namespace tavorin::support {

namespace {

// Ends with the opening quote, so the spoken words begin right after the mark.
constexpr char kSpeechMark[] = " - SPEECH OUTPUT: '";

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

OrcaSession::OrcaSession(const std::string& display, const std::string& sessionBus,
                         const std::filesystem::path& work, const std::filesystem::path& evidence)
    : debugFile_(evidence / "orca-debug.log") {
  const std::filesystem::path home = work / "orca-home";
  const std::filesystem::path runtime = work / "orca-runtime";
  std::filesystem::create_directories(home);
  // A runtime folder is meant for its user alone, hence the 0700 that follows.
  std::filesystem::create_directories(runtime);
  ::chmod(runtime.c_str(), 0700);
  // Speech to espeak-ng, and sound to a device that plays nothing.
  WriteFile(home / ".config" / "speech-dispatcher" / "speechd.conf",
            "AudioOutputMethod \"alsa\"\n"
            "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
            "DefaultModule espeak-ng\n");
  WriteFile(home / ".asoundrc", "pcm.!default { type null }\n");
  // Both programs get the same values. The shared runtime folder matters most: speech-dispatcher
  // puts its socket there, and Orca looks for it there.
  const std::map<std::string, std::string> environment{
      {"DISPLAY", display},
      {"DBUS_SESSION_BUS_ADDRESS", sessionBus},
      {"HOME", home.string()},
      {"XDG_CONFIG_HOME", (home / ".config").string()},
      {"XDG_DATA_HOME", (home / ".local" / "share").string()},
      {"XDG_RUNTIME_DIR", runtime.string()},
  };
  // Its modules are its children: ended with it as a group.
  speech_ = std::make_unique<ChildProcess>(Command{{"speech-dispatcher", "-s", "-t", "0"},
                                                   environment,
                                                   evidence / "speech-dispatcher.log",
                                                   {},
                                                   true});
  orca_ = std::make_unique<ChildProcess>(
      Command{{"/usr/bin/python3", TAVORIN_ORCA_LAUNCHER, "-u", (home / "orca").string(),
               "--debug-file", debugFile_.string()},
              environment,
              evidence / "orca.log",
              {},
              true});
  // Waits for the words in the log, since a running process alone does not show that Orca is ready
  // to speak.
  if (!Hears("Screen reader on", 0, kStartTimeout)) {
    throw std::runtime_error("Orca did not say it started; see " + debugFile_.string());
  }
}

// Orca goes first, as it is the client of the speech service.
OrcaSession::~OrcaSession() {
  // Orca ignores SIGTERM: no grace.
  orca_->Stop(std::chrono::milliseconds(0));
  speech_->Stop();
}

// One element per speech line, in log order. A log that does not exist yet gives an empty list, so
// polling may begin early.
std::vector<std::string> OrcaSession::Said() const {
  std::vector<std::string> said;
  std::ifstream in(debugFile_);
  std::string line;
  while (std::getline(in, line)) {
    const auto mark = line.find(kSpeechMark);
    if (mark == std::string::npos) {
      continue;
    }
    // "... SPEECH OUTPUT: 'words.'{'established': False}" (or "'words '" with a space
    // before its voice's settings): the words between the quotes.
    const std::string rest = line.substr(mark + sizeof kSpeechMark - 1);
    // Searched from the right, so quotes and braces within the words survive. "Hello.'{'rate':
    // 50}" is cut at "'{" and gives "Hello."; "Hello' {'rate': 50}" is cut at " {" and leaves
    // "Hello'". With neither, the last quote is the end.
    const auto settings = rest.rfind("'{");
    const auto end = settings != std::string::npos ? settings : rest.rfind(" {");
    std::string words = rest.substr(0, end != std::string::npos ? end : rest.rfind('\''));
    // Removes the closing quote left over from the " {" form.
    if (!words.empty() && words.back() == '\'') {
      words.pop_back();
    }
    said.push_back(words);
  }
  return said;
}

// `from` is capped at the size: with three utterances, 1 leaves the last two and 5 leaves none.
std::vector<std::string> OrcaSession::HeardSince(std::size_t from) const {
  std::vector<std::string> said = Said();
  said.erase(said.begin(), said.begin() + static_cast<std::ptrdiff_t>(std::min(from, said.size())));
  return said;
}

// The words must lie within a single utterance; a phrase Orca splits over two is not found. Case
// counts.
bool OrcaSession::Hears(const std::string& words, std::size_t from,
                        std::chrono::milliseconds timeout) const {
  return WaitUntil(
      [&] {
        for (const std::string& said : HeardSince(from)) {
          if (said.find(words) != std::string::npos) {
            return true;
          }
        }
        return false;
      },
      timeout);
}

// Made to follow a failure message directly: each utterance starts on a new line, and " nothing"
// brings its own space.
std::string OrcaSession::Transcript(std::size_t from) const {
  std::string text;
  for (const std::string& said : HeardSince(from)) {
    text += "\n  \"" + said + "\"";
  }
  return text.empty() ? " nothing" : text;
}

}  // namespace tavorin::support
