/*
 * Turns the energies of the command line, and of standard input where "-" stands among them, into
 * blocks of floats. Next refills one block per call, ReadInput adds energies to it, NextWord cuts
 * words out of the buffer and Fill reloads that buffer. The first error is kept in error_ and ends
 * the stream, so a caller has to look at it after each block.
 */
#include "energy_input.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <system_error>

#include "core/misc/file_system.h"
#include "core/misc/shown_text.h"

namespace vexal::cli {
namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n'; }

}  // namespace

std::optional<float> ParseEnergy(std::string_view text) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars accepts "inf" and "nan", hence the isfinite test; ptr != end refuses trailing
  // characters, as in "6.4x".
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || value <= 0.0f) return std::nullopt;
  return value;
}

std::string NotAnEnergy(std::string_view text) {
  return "\"" + ShownText(text) + "\" is not a positive energy in keV";
}

bool EnergyStream::Fill() {
  at_ = filled_ = 0;
  if (!in_.good()) return false;
  // Cleared so that an older error code is not reported as the cause of a failed read.
  errno = 0;
  in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  filled_ = static_cast<std::size_t>(in_.gcount());
  if (in_.bad()) {
    const int error = errno;
    error_ = "standard input could not be read";
    if (error != 0) error_ += ": " + std::generic_category().message(error);
    return false;
  }
  const std::string_view piece(buffer_.data(), filled_);
  if (!started_ && piece.starts_with(kByteOrderMark)) at_ = kByteOrderMark.size();
  started_ = true;
  return filled_ > 0;
}

std::optional<std::string_view> EnergyStream::NextWord() {
  word_.clear();
  for (;;) {
    if (at_ == filled_ && !Fill()) break;
    const char c = buffer_[at_];
    if (IsSeparator(c)) {
      if (!word_.empty()) break;  // the separator is passed over with the next word
      ++at_;
      if (c == '\n') ++lineNumber_;
      continue;
    }
    if (word_.size() == kLongestEnergyWord) {
      error_ = "standard input line " + std::to_string(lineNumber_) + ": " + NotAnEnergy(word_);
      return std::nullopt;
    }
    word_ += c;
    ++at_;
  }
  if (!error_.empty() || word_.empty()) return std::nullopt;
  return word_;
}

bool EnergyStream::ReadInput(std::size_t most) {
  while (block_.size() < most) {
    const std::optional<std::string_view> word = NextWord();
    if (!word) return false;
    const std::optional<float> energy = ParseEnergy(*word);
    if (!energy) {
      error_ = "standard input line " + std::to_string(lineNumber_) + ": " + NotAnEnergy(*word);
      return false;
    }
    ++inputEnergies_;
    block_.push_back(*energy);
  }
  return true;
}

std::span<const float> EnergyStream::Next(std::size_t most) {
  block_.clear();
  while (block_.size() < most && error_.empty()) {
    if (readingInput_) {
      // True means the block is full: readingInput_ stays set and the next call resumes in the
      // input.
      if (ReadInput(most)) continue;
      if (!error_.empty()) break;
      readingInput_ = false;
      if (inputEnergies_ == 0) error_ = "standard input holds no energy";
      continue;
    }
    if (nextText_ == texts_.size()) break;
    const std::string& text = texts_[nextText_++];
    if (text == "-")
      readingInput_ = true;
    else
      block_.push_back(*ParseEnergy(text));
  }
  return block_;
}

}  // namespace vexal::cli
