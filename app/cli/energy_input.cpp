#include "energy_input.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <system_error>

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

bool EnergyStream::ReadLine() {
  errno = 0;
  if (!std::getline(in_, line_)) {
    if (in_.bad()) {
      const int error = errno;
      error_ = "standard input could not be read";
      if (error != 0) error_ += ": " + std::generic_category().message(error);
    }
    return false;
  }
  ++lineNumber_;
  const std::size_t lineStart = block_.size();
  const std::string_view line = line_;
  for (std::size_t at = 0; at < line.size();) {
    at = line.find_first_not_of(" \t\r\v\f", at);
    if (at == std::string_view::npos) break;
    const std::size_t end = std::min(line.find_first_of(" \t\r\v\f", at), line.size());
    const std::string_view word = line.substr(at, end - at);
    const std::optional<float> energy = ParseEnergy(word);
    if (!energy) {
      error_ = "standard input line " + std::to_string(lineNumber_) + ": " + NotAnEnergy(word);
      block_.resize(lineStart);  // none of a refused line
      return false;
    }
    ++inputEnergies_;
    block_.push_back(*energy);
    at = end;
  }
  return true;
}

std::span<const float> EnergyStream::Next(std::size_t most) {
  block_.clear();
  while (block_.size() < most && error_.empty()) {
    if (readingInput_) {
      if (ReadLine()) continue;
      readingInput_ = false;
      if (error_.empty() && inputEnergies_ == 0) error_ = "standard input holds no energy";
      continue;
    }
    if (nextText_ == texts_.size()) break;
    const std::string& text = texts_[nextText_++];
    if (text == "-")
      readingInput_ = true;
    else
      block_.push_back(*ParseEnergy(text));
  }
  // A line may overrun `most`: the block takes the whole line.
  return block_;
}

}  // namespace vexal::cli
