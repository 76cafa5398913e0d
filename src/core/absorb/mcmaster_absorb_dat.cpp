/*
 * Fills the table in one forward read of numbers that carry no labels, so the nesting of the loops
 * alone decides which element and which coefficient each one reaches.
 */
#include "core/absorb/mcmaster_absorb_dat.h"

#include <array>
#include <memory>

#include "core/misc/delimited_reader.h"

namespace vexal {
namespace {

// An element's 20 coefficients in the order of the file's passes 2 to 5, five per pass.
std::array<float*, 20> CoefficientsInFileOrder(McMasterElement& e) {
  // These point into e itself, so a write through them fills the element, and they must not
  // outlive it.
  return {&e.C,    &e.N0,   &e.N1,   &e.M0,   &e.M1,    //
          &e.L0,   &e.L1,   &e.L2,   &e.K0,   &e.K1,    //
          &e.K2,   &e.K3,   &e.H[0], &e.H[1], &e.H[2],  //
          &e.H[3], &e.I[0], &e.I[1], &e.I[2], &e.I[3]};
}

std::unique_ptr<const McMasterElements> ReadTable(std::string_view path) {
  auto table = std::make_unique<McMasterElements>();
  DelimitedReader in = DelimitedReader::Open(path);
  for (McMasterElement& element : *table)
    for (float& edge : element.edges) edge = in.ReadSingle();

  constexpr int kPerPass = 5;
  for (int pass = 0; pass < 4; ++pass)
    for (McMasterElement& element : *table) {
      const auto fields = CoefficientsInFileOrder(element);
      // The index runs on across passes: pass 2 with i = 2 gives 2 * 5 + 2 = 12, which is H[0].
      for (int i = 0; i < kPerPass; ++i) *fields[static_cast<std::size_t>(pass * kPerPass + i)] = in.ReadSingle();
    }
  return table;
}

}  // namespace

Loaded<McMasterElements> ReadAbsorbDat(std::string_view path) {
  return LoadTables<McMasterElements>([&] { return ReadTable(path); });
}

}  // namespace vexal
