#include "energy_input.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace vexal::cli {

std::optional<float> ParseEnergy(std::string_view text) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || value <= 0.0f) return std::nullopt;
  return value;
}

std::string NotAnEnergy(std::string_view text) {
  return "\"" + std::string(text) + "\" is not a positive energy in keV";
}

EnergyRead ReadEnergies(std::istream& in) {
  EnergyRead read;
  long lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
      const std::optional<float> energy = ParseEnergy(word);
      if (!energy) {
        read.error = "standard input line " + std::to_string(lineNumber) + ": " + NotAnEnergy(word);
        return read;
      }
      read.energies.push_back(*energy);
    }
  }
  if (in.bad()) {
    read.error = "standard input could not be read";
  } else if (read.energies.empty()) {
    read.error = "standard input holds no energy";
  }
  return read;
}

}  // namespace vexal::cli
