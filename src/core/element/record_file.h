// The suite's binary line and edge files, XLINE.DAT and XEDGE.DAT: records of
// 188 bytes, record Z + 2 holding element Z, values little-endian IEEE
// single-precision energies in eV, 0 or less for none.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/misc/failure.h"
#include "core/misc/file_system.h"
#include "core/misc/format.h"

namespace vexal {

class RecordFile {
 public:
  static constexpr std::size_t kRecordLength = 188;

  explicit RecordFile(const std::string& path) : name_(path), in_(Open(path)) {}

  // The first `count` values of record `record` (1-based). The whole record
  // must be in the file: a short file is an input failure, not zeros.
  template <int count>
  std::array<float, count> Read(int record) {
    std::array<char, kRecordLength> bytes{};
    std::size_t got = 0;
    try {
      got = in_->ReadAt(static_cast<std::uint64_t>(record - 1) * kRecordLength, bytes.data(), bytes.size());
    } catch (const std::runtime_error& e) {
      throw InputError(e.what());
    }
    if (got != bytes.size())
      throw InputError("Unable to read record " + BareNumber(record) + " of " + name_ + ": the file is too short");
    std::array<float, count> values{};
    for (std::size_t k = 0; k < values.size(); ++k) {
      values[k] = LittleEndianSingle(&bytes[4 * k]);
      if (!std::isfinite(values[k])) throw InputError("Invalid value in record " + BareNumber(record) + " of " + name_);
    }
    return values;
  }

 private:
  static float LittleEndianSingle(const char* b) {
    uint32_t bits = 0;
    for (int k = 3; k >= 0; --k) bits = (bits << 8) | static_cast<unsigned char>(b[k]);
    return std::bit_cast<float>(bits);
  }

  // Every file is opened through ReadableFile; its refusals are input failures here.
  static std::unique_ptr<ReadableFile> Open(const std::string& path) {
    try {
      return std::make_unique<ReadableFile>(path);
    } catch (const std::runtime_error& e) {
      throw InputError(e.what());
    }
  }

  std::string name_;
  std::unique_ptr<ReadableFile> in_;
};

}  // namespace vexal
