// The help texts of vexal-cli, made from the command table: the whole usage,
// each command's own help, and the one-line hint that follows a usage error.
#pragma once

#include <string>
#include <string_view>

namespace vexal::cli {

// The whole usage: every command with its arguments and options, the shared
// options, the methods and the exit status.
std::string UsageText();

// The help of one command: its arguments and options and the shared options
// it takes. The whole usage for a name that is no command.
std::string CommandHelp(std::string_view command);

// The line after a usage error: the command's usage (the program's when
// `command` is empty) and where to read more.
std::string UsageHint(std::string_view command);

}  // namespace vexal::cli
