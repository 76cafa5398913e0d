// The settings-file reader: the input parsed in memory and read from a file
// must answer alike, every text read is cut to the limit, and the malformed
// lines are listed in order, each within the file.
#include <algorithm>
#include <stdexcept>

#include "fuzz_support.h"
#include "misc/ini_file.h"

namespace {

struct Key {
  const char* section;
  const char* key;
};
constexpr Key kKeys[] = {{"General", "DebugMode"}, {"General", "ExtendedFormat"}, {"Hardware", "InterfaceType"},
                         {"Hardware", "NumberOfTunableSpecs"}, {"Image", "ImageInterfaceType"},
                         {"vexal", "FormMAIN"}, {"vexal", "FormABOUT"}, {"", ""}, {"a", "b"}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vexal;
  const std::string content = fuzz::AsText(data, size);
  const IniFile parsed = IniFile::Parse(content, "FUZZ.INI");
  fuzz::WriteScratchFile("FUZZ.INI", data, size);
  const IniFile loaded = IniFile::Load(fuzz::ScratchProgramPath() + "FUZZ.INI");

  const auto lines = static_cast<int>(std::count(content.begin(), content.end(), '\n')) + 1;
  const std::vector<int>& malformed = parsed.MalformedRows();
  if (!std::is_sorted(malformed.begin(), malformed.end())) __builtin_trap();
  for (int row : malformed)
    if (row < 1 || row > lines) __builtin_trap();
  if (malformed != loaded.MalformedRows()) __builtin_trap();

  for (const Key& k : kKeys) {
    const std::string text = parsed.ReadText(k.section, k.key, "?");
    if (text.size() > SettingsValueLimit || text != loaded.ReadText(k.section, k.key, "?")) __builtin_trap();
    const int line = parsed.LineOf(k.section, k.key);
    if (line < 0 || line > lines || line != loaded.LineOf(k.section, k.key)) __builtin_trap();
    try {
      const int32_t whole = parsed.ReadWhole(k.section, k.key, 7, -100, 100);
      if (whole < -100 || whole > 100) __builtin_trap();
      (void)parsed.ReadWhole16(k.section, k.key, 7);
    } catch (const std::runtime_error&) {
      // A whole number outside its range: the reader's refusal.
    }
  }
  return 0;
}
