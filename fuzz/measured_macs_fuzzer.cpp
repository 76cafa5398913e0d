// EMPMAC.DAT: the measured MACs read from the file as the programs read it.
// Every record holds a plausible MAC and its line in the file, and every text
// the file gives an output (a record as shown, a skipped line's reason) is
// printable: no control or direction character, no byte that is not UTF-8.
#include <algorithm>
#include <string>
#include <string_view>

#include "core/absorb/measured_macs.h"
#include "core/misc/file_system.h"
#include "core/misc/shown_text.h"
#include "fuzz_support.h"

namespace {

bool Printable(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view character = text.substr(at, vexal::CharacterLength(text.substr(at)));
    if (!vexal::NonPrintingCode(character).empty()) return false;
    at += character.size();
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vexal;
  fuzz::WriteScratchFile("EMPMAC.DAT", data, size);
  Program p(fuzz::Silent());
  fuzz::PrepareProgram(p, fuzz::Before::Elements);
  const std::string path = fuzz::ScratchProgramPath() + "EMPMAC.DAT";
  const MeasuredMacs measured = ParseMeasuredMacs(ReadWholeFile(path), path, p.elements);

  const std::string content = fuzz::AsText(data, size);
  const auto lines = static_cast<int>(std::count(content.begin(), content.end(), '\n')) + 1;
  for (const MeasuredMac& m : measured.records) {
    if (!(m.mac >= 1e-3 && m.mac <= 1e7)) __builtin_trap();
    if (m.fileLine < 1 || m.fileLine > lines) __builtin_trap();
    if (!Printable(MeasuredText(m))) __builtin_trap();
  }
  for (const std::string& skipped : measured.skipped)
    if (!Printable(skipped)) __builtin_trap();
  return 0;
}
