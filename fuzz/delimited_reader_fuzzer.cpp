// The delimited-field reader: the input read through six times, each time
// until its end or the first input failure, with items of one kind per pass
// (text, double, single, 16-bit, 32-bit) and then of mixed kinds. Every item
// read must move the reader on, and its line must never go back.
#include <cstdlib>

#include "core/misc/delimited_reader.h"
#include "fuzz_support.h"
#include "misc/runtime.h"

namespace {

enum class Kind { Text, Double, Single, Integer, Long };

void ReadItem(vexal::DelimitedReader& in, Kind kind) {
  switch (kind) {
    case Kind::Text: (void)in.ReadText(); break;
    case Kind::Double: (void)in.ReadDouble(); break;
    case Kind::Single: (void)in.ReadSingle(); break;
    case Kind::Integer: (void)in.ReadInteger(); break;
    case Kind::Long: (void)in.ReadLong(); break;
  }
}

void ReadThrough(const std::string& content, int pass) {
  vexal::DelimitedReader in(content, "FUZZ.DAT");
  // Every item takes at least one character or ends at one, so a reader that
  // reads more items than that is stuck.
  const std::size_t most = content.size() + 2;
  int lastLine = 0;
  try {
    for (std::size_t item = 0; !in.AtEnd(); ++item) {
      if (item > most) __builtin_trap();
      const int kind = pass < 5 ? pass : static_cast<int>((item * 7 + content.size()) % 5);
      ReadItem(in, static_cast<Kind>(kind));
      if (in.Line() < lastLine || in.Line() < 1) __builtin_trap();
      lastLine = in.Line();
    }
  } catch (const vexal::InputError&) {
    // The reader's one way to refuse an input.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string content = vexal::fuzz::AsText(data, size);
  for (int pass = 0; pass < 6; ++pass) ReadThrough(content, pass);
  return 0;
}
