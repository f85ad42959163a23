// tavorin_probe <command> [argument]: prints what it finds as key=value lines.
// Exit status 0 when the question could be asked (found=0 is an answer), 2 when
// asking failed, 64 on bad usage.
#include <string>
#include <string_view>

#include "probe_output.h"
#include "tooltip_command.h"
#include "window_commands.h"

namespace {

int Usage() {
  probe::PutLine(
      "usage: tavorin_probe window <class> | tooltips <class> | gui <class-or-pid> | "
      "timechange | close <class>");
  return 64;
}

}  // namespace

int main(int argc, char** argv) {
  probe::PrepareOutput();
  if (argc < 2) {
    return Usage();
  }
  const std::string_view command = argv[1];
  if (command == "timechange" && argc == 2) {
    return probe::TimeChangeCommand();
  }
  if (argc != 3) {
    return Usage();
  }
  const std::wstring argument = probe::FromUtf8(argv[2]);
  if (command == "window") {
    return probe::WindowCommand(argument);
  }
  if (command == "tooltips") {
    return probe::TooltipsCommand(argument);
  }
  if (command == "gui") {
    return probe::GuiCommand(argument);
  }
  if (command == "close") {
    return probe::CloseCommand(argument);
  }
  return Usage();
}
