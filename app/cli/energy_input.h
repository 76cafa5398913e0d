// Energies in keV as the command line and standard input give them.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexal::cli {

// A number of keV above 0, written whole ("6.4", "1e1"); none for anything else.
std::optional<float> ParseEnergy(std::string_view text);

// "\"abc\" is not a positive energy in keV"
std::string NotAnEnergy(std::string_view text);

struct EnergyRead {
  std::vector<float> energies;
  std::string error;  // empty when every word was an energy
};

// The energies of `in`: any number on a line, separated by blanks; blank
// lines are passed over. The first word that is not an energy stops the
// reading with an error naming its line: "standard input line 3: ...".
// Input without any energy is an error too.
EnergyRead ReadEnergies(std::istream& in);

}  // namespace vexal::cli
