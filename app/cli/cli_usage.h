// The help texts of vexal-cli: the whole usage, each command's own help, and
// the one-line hint that follows a usage error.
#pragma once

#include <string>
#include <string_view>

namespace vexal::cli {

// The commands in the order the usage lists them.
inline constexpr std::string_view kCommands[] = {"startup", "mac", "range", "energy", "compare", "table", "plot"};

// The whole usage: every command, every option and the exit status.
std::string UsageText();

// The help of one command (a name of kCommands).
std::string CommandHelp(std::string_view command);

// The line after a usage error: the command's usage (the program's when
// `command` is empty) and where to read more.
std::string UsageHint(std::string_view command);

}  // namespace vexal::cli
