#include "misc/command_line.h"

namespace vexal {

std::vector<std::string> SplitCommandLine(std::string_view command) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;  // a word has begun, even if it is still empty (as "" is)
  char quote = 0;       // the quote character of an open quoted part, else 0

  for (std::size_t i = 0; i < command.size(); ++i) {
    const char c = command[i];
    if (quote == '\'') {
      if (c == '\'') quote = 0;
      else word += c;
      continue;
    }
    if (c == '\\' && i + 1 < command.size()) {
      word += command[++i];
      inWord = true;
      continue;
    }
    if (quote == '"') {
      if (c == '"') quote = 0;
      else word += c;
      continue;
    }
    if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
      continue;
    }
    if (c == '"' || c == '\'') quote = c;
    else word += c;
    inWord = true;
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

}  // namespace vexal
