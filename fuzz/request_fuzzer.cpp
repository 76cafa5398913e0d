// The request texts: element, X-ray line, absorber and operating voltage as
// typed, calculated on the shipped program folder. The first byte picks the
// method and the request ('0' McMaster, '1' MAC30, '2' MACJTA: one MAC; '3',
// '4', '5': the same methods over the range); the rest holds the four texts,
// one a line.
#include <initializer_list>
#include <memory>

#include "calc/range.h"
#include "calc/request.h"
#include "fuzz_support.h"

namespace {

// The method tables of the shipped folder, read once: a request reads them
// only on first use.
struct Tables {
  vexal::McMasterTable mcmaster;
  vexal::Calculator calc;
};

const Tables& ShippedTables() {
  static const std::unique_ptr<Tables> tables = [] {
    using namespace vexal;
    Program p(fuzz::Silent());
    fuzz::PrepareProgram(p, fuzz::Before::Elements);
    for (int16_t method : std::initializer_list<int16_t>{kMcMaster, kMac30, kMacJta}) {
      p.calc.MACMethod = method;
      VexalCalculate(p, {"Fe", "ka", "Fe", "15"});
      if (p.ErrorFlag) __builtin_trap();  // the shipped folder answers this request
    }
    return std::make_unique<Tables>(Tables{p.mcmaster, p.calc});
  }();
  return *tables;
}

std::string NextLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  std::string line(rest.substr(0, end));
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vexal;
  if (size == 0) return 0;
  const Tables& tables = ShippedTables();
  Program p(fuzz::Silent());
  fuzz::PrepareProgram(p, fuzz::Before::Elements);
  p.mcmaster = tables.mcmaster;
  p.calc = tables.calc;
  p.calc.MACMethod = static_cast<int16_t>(data[0] % 3);
  const bool range = (data[0] / 3) % 2 == 1;

  const std::string texts = fuzz::AsText(data + 1, size - 1);
  std::string_view rest = texts;
  MacRequest request;
  request.element = NextLine(rest);
  request.xray = NextLine(rest);
  request.absorber = NextLine(rest);
  request.keV = NextLine(rest);
  if (range)
    VexalCalculateRange(p, request);
  else
    VexalCalculate(p, request);
  return 0;
}
