// Energies in keV as the command line and standard input give them.
#pragma once

#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexal::cli {

// A number of keV above 0, written whole ("6.4", "1e1"); none for anything else.
std::optional<float> ParseEnergy(std::string_view text);

// "\"abc\" is not a positive energy in keV"
std::string NotAnEnergy(std::string_view text);

// The energies of the command: its arguments in order, with the words of
// `in` in place of "-" (any number on a line, separated by blanks; blank
// lines are passed over). They are handed out a block at a time, so that
// any amount of input is worked through in the same memory.
class EnergyStream {
 public:
  // `texts`: each KEV as typed (checked already), "-" for standard input.
  EnergyStream(std::span<const std::string> texts, std::istream& in) : texts_(texts), in_(in) {}

  // The next energies, at most `most` of them; empty at the end of the input
  // or at the first word that is not an energy (then Error() says which).
  std::span<const float> Next(std::size_t most);

  // Why the input ended early: "standard input line 3: \"abc\" is not a
  // positive energy in keV", "standard input could not be read: Is a
  // directory", or "standard input holds no energy" when "-" gave none.
  // Empty otherwise.
  const std::string& Error() const { return error_; }

 private:
  // Adds the energies of standard input's next line; false at its end.
  bool ReadLine();

  std::span<const std::string> texts_;
  std::istream& in_;
  std::size_t nextText_ = 0;
  bool readingInput_ = false;
  long lineNumber_ = 0;
  std::string line_;
  std::vector<float> block_;
  long inputEnergies_ = 0;
  std::string error_;
};

}  // namespace vexal::cli
