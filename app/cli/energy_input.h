// Energies in keV as the command line and standard input give them.
#pragma once

#include <array>
#include <cstddef>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexal::cli {

// A number of keV above 0, written whole ("6.4", "1e1"); none for anything else.
std::optional<float> ParseEnergy(std::string_view text);

// "\"abc\" is not a positive energy in keV", the text as ShownText shows it.
std::string NotAnEnergy(std::string_view text);

// The longest word of standard input that is read as a possible energy, in
// bytes: far more than any number written out, and more than the characters
// a message shows of a word. A longer word is refused after this many bytes,
// so that a word without end (a file of NULs) is never held whole.
inline constexpr std::size_t kLongestEnergyWord = 256;

// The energies of the command: its arguments in order, with the words of
// `in` in place of "-" (any number on a line, separated by blanks; blank
// lines are passed over; a UTF-8 byte-order mark at the start is dropped).
// They are handed out a block at a time, so that any amount of input, in any
// layout (a single line of millions of energies), is worked through in the
// same memory.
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
  // Adds the energies of standard input to the block until it holds `most`;
  // false at the end of the input or at a word that is no energy.
  bool ReadInput(std::size_t most);
  // The next word of standard input; none at its end, where it cannot be
  // read or at a word longer than kLongestEnergyWord (Error() says which).
  std::optional<std::string_view> NextWord();
  // Reads the next piece of standard input into the buffer; false at its end
  // or where it cannot be read.
  bool Fill();

  std::span<const std::string> texts_;
  std::istream& in_;
  std::size_t nextText_ = 0;
  bool readingInput_ = false;
  std::array<char, 65536> buffer_{};
  std::size_t at_ = 0, filled_ = 0;  // the unread bytes of the buffer
  bool started_ = false;             // a piece of the input has been read
  long lineNumber_ = 1;              // the line the input has reached
  std::string word_;
  std::vector<float> block_;
  long inputEnergies_ = 0;
  std::string error_;
};

}  // namespace vexal::cli
