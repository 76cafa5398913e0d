// The procedures the calculator calls against the core: for an element, what
// AbsorbGetMAC, AbsorbGetMAC30 and AbsorbGetMACJTA give is what the core
// gives (tests/core/ holds the core's own tests, linked to the core alone).
#include <gtest/gtest.h>

#include <string>

#include "absorb/mac30.h"
#include "absorb/macjta.h"
#include "absorb/mcmaster.h"
#include "core/absorb/mac30_lines2_dat.h"
#include "core/absorb/macjta_lines_dat.h"
#include "core/core_cases.h"
#include "shipped_program.h"
#include "test_paths.h"

namespace vexal {
namespace {

using testing::CoreCase;
using testing::kCases;

class MacCore : public testing::ShippedProgramTest {
 protected:
  const Loaded<Mac30Tables> mac30_ = ReadLines2Dat(testing::DataPath() + "LINES2.DAT");
  const Loaded<JtaTables> jta_ = ReadLinesDat(testing::DataPath() + "LINES.DAT");
};

TEST_F(MacCore, AgreesWithTheProceduresForElements) {
  for (const CoreCase& c : kCases) {
    const Compound absorber = Parse(c.absorber);
    if (*c.reason != '\0' || absorber.constituents.size() != 1) continue;
    const int16_t z = absorber.constituents[0].atomicNumber;
    float total = 0, photo = 0, coherent = 0, incoherent = 0, energy = c.energyKeV;
    switch (c.method) {
      case MacMethod::kMcMaster: AbsorbGetMAC(*p, z, energy, photo, coherent, incoherent, total); break;
      case MacMethod::kMac30:
        total = AbsorbGetMAC30(*p, energy, z, 0, 0, mac30_.tables->emission, mac30_.tables->edges);
        break;
      case MacMethod::kMacJta:
        total = AbsorbGetMACJTA(*p, energy, z, 0, 0, jta_.tables->emission, jta_.tables->edges);
        break;
      default: FAIL() << "no procedure for " << Row(c.method).name;
    }
    EXPECT_FALSE(p->ErrorFlag) << c.absorber;
    EXPECT_EQ(total, c.total) << c.absorber << " by " << Row(c.method).name;
  }
}

}  // namespace
}  // namespace vexal
