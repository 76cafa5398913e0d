// Splitting a configured command (such as the FileViewer setting) into a
// program and its arguments, the way a POSIX shell splits words, without
// running a shell: nothing in the text is expanded or executed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexal {

// Words separated by blanks or tabs. Double or single quotes group blanks
// into a word and are removed; inside double quotes and outside quotes a
// backslash takes the next character literally. An unclosed quote runs to the
// end of the text. "gedit --new-window" gives {"gedit", "--new-window"}.
std::vector<std::string> SplitCommandLine(std::string_view command);

}  // namespace vexal
