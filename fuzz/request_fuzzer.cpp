// The request texts: element, X-ray line, absorber and operating voltage as
// typed, calculated on the shipped program folder. The first byte picks the
// method and the request ('0' McMaster, '1' MAC30, '2' MACJTA: one MAC; '3',
// '4', '5': the same methods over the range); the rest holds the four texts,
// one a line.
#include "calc/range.h"
#include "calc/request.h"
#include "fuzz_support.h"

namespace {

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
  Program p(fuzz::Silent());
  fuzz::PrepareProgramWithMethods(p);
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
