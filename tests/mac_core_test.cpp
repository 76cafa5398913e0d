// The MAC core on its own: the three methods' tables read by their pure
// readers, compounds built over them with no Program, the values and the
// reasons for no value, the same from many threads, and the readers' errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/absorb/mcmaster_absorb_dat.h"
#include "core/absorb/compound_mac.h"
#include "core/absorb/mac30_lines2_dat.h"
#include "core/absorb/macjta_lines_dat.h"
#include "absorb/mac30.h"
#include "absorb/macjta.h"
#include "absorb/mcmaster.h"
#include "shipped_program.h"
#include "test_paths.h"

namespace vexal {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// One MAC the core must give: a value (the total, and McMaster's parts
// where `photo` is set) or the reason for none.
struct CoreCase {
  int16_t method;
  const char* absorber;
  float energyKeV;
  float total;  // 0 where there is no value
  const char* reason = "";
  float photo = 0, coherent = 0, incoherent = 0;
};

// The values to the nine digits the command line writes. McMaster's agree
// with xraylib's and the Perl evaluator's within their tolerances (the peer
// tests), MAC30's and MACJTA's with their formulas worked out by hand (the
// methods' own tests); U at 20 keV lies between L3 and L2.
const CoreCase kCases[] = {
    {kMcMaster, "Fe", 6.4f, 70.460907f, "", 68.3884583f, 2.00932598f, 0.0631233081f},
    {kMcMaster, "W", 10.5437f, 217.612427f},
    {kMcMaster, "SiO2", 1.7397f, 728.36499f},
    {kMcMaster, "U", 20.0f, 69.1009827f},
    {kMac30, "Fe", 0.5249f, 3976.04419f},
    {kMac30, "W", 6.4f, 315.69632f},
    {kMac30, "SiO2", 1.7397f, 712.482361f},
    {kMac30, "U", 10.5437f, 169.559906f},
    {kMacJta, "Fe", 0.5249f, 8160.28711f},
    {kMacJta, "W", 1.7397f, 1516.54688f},
    {kMacJta, "SiO2", 6.4f, 65.1937332f},
    {kMacJta, "U", 20.0f, 72.9428787f},
    {kMcMaster, "Fe", 0.5249f, 0, "McMaster has no value below 1 keV"},
    {kMcMaster, "PoO2", 5.0f, 0, "McMaster has no fit for Po"},
    {kMac30, "Fm2O3", 5.0f, 0, "MAC30 has no data for Fm"},
    {kMac30, "UO2", 0.2f, 0, "MAC30 falls below zero for U at this energy"},
    {kMacJta, "U", 1e20f, 0, "MACJTA has no value above 30 keV"},
    {kMacJta, "Fe", -1.0f, 0, "No value at an energy that is not above 0"},
};

class MacCore : public testing::ShippedProgramTest {
 protected:
  void SetUp() override {
    ShippedProgramTest::SetUp();
    elements_ = p->elements;  // the core keeps no reference to the program
    tables_ = {&elements_, mcmaster_.tables.get(), &mac30_.tables->edges, &jta_.tables->edges};
  }

  CompoundMethod Prepared(const CoreCase& c) const { return CompoundMethod::Prepare(tables_, Parse(c.absorber), c.method); }

  // What is wrong with the core's MAC for `c`; empty when it is right.
  static std::string Mismatch(const CoreCase& c, const MethodMac& got) {
    const std::string name = std::string(c.absorber) + " " + std::to_string(c.energyKeV) + " keV by " +
                             std::string(FindMethod(c.method)->name);
    if (*c.reason != '\0') {
      if (got.value || got.noValue != c.reason) return name + ": no value expected, reason \"" + got.noValue + "\"";
      return {};
    }
    if (!got.value) return name + ": no value (" + got.noValue + ")";
    const MacValue& v = *got.value;
    if (v.total != c.total) return name + ": total " + std::to_string(v.total);
    if (c.photo != 0 && (v.photo != c.photo || v.coherent != c.coherent || v.incoherent != c.incoherent))
      return name + ": parts " + std::to_string(v.photo) + " " + std::to_string(v.coherent) + " " +
             std::to_string(v.incoherent);
    return {};
  }

  const Loaded<McMasterElements> mcmaster_ = ReadAbsorbDat(testing::DataPath() + "ABSORB.DAT");
  const Loaded<Mac30Tables> mac30_ = ReadLines2Dat(testing::DataPath() + "LINES2.DAT");
  const Loaded<JtaTables> jta_ = ReadLinesDat(testing::DataPath() + "LINES.DAT");
  ElementTables elements_;
  MethodTables tables_;
};

TEST_F(MacCore, GivesEachMethodsValueOrItsReason) {
  for (const CoreCase& c : kCases) EXPECT_EQ(Mismatch(c, Prepared(c).At(c.energyKeV)), "");
}

// The procedures the calculator calls give, for an element, what the core gives.
TEST_F(MacCore, AgreesWithTheProceduresForElements) {
  for (const CoreCase& c : kCases) {
    const Compound absorber = Parse(c.absorber);
    if (*c.reason != '\0' || absorber.constituents.size() != 1) continue;
    const int16_t z = absorber.constituents[0].atomicNumber;
    float total = 0, photo = 0, coherent = 0, incoherent = 0, energy = c.energyKeV;
    if (c.method == kMcMaster) AbsorbGetMAC(*p, z, energy, photo, coherent, incoherent, total);
    if (c.method == kMac30) total = AbsorbGetMAC30(*p, energy, z, 0, 0, mac30_.tables->emission, mac30_.tables->edges);
    if (c.method == kMacJta) total = AbsorbGetMACJTA(*p, energy, z, 0, 0, jta_.tables->emission, jta_.tables->edges);
    EXPECT_FALSE(p->ErrorFlag) << c.absorber;
    EXPECT_EQ(total, c.total) << c.absorber << " by " << FindMethod(c.method)->name;
  }
}

// Prepared compounds are values that many threads may read at once.
TEST_F(MacCore, GivesTheSameFromEightThreads) {
  std::vector<CompoundMethod> prepared;
  for (const CoreCase& c : kCases) prepared.push_back(Prepared(c));
  std::atomic<int> mismatches = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int round = 0; round < 200; ++round)
        for (std::size_t i = 0; i < std::size(kCases); ++i)
          if (!Mismatch(kCases[i], prepared[i].At(kCases[i].energyKeV)).empty()) ++mismatches;
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, 0);
}

TEST_F(MacCore, TablesNotReadGiveTheirReason) {
  const MethodTables elementsOnly{&elements_};
  for (const int16_t method : {kMcMaster, kMac30, kMacJta}) {
    const MethodMac got = CompoundMethod::Prepare(elementsOnly, Parse("Fe"), method).At(6.4f);
    EXPECT_FALSE(got.value);
    EXPECT_EQ(got.noValue, "The " + std::string(FindMethod(method)->name) + " data file could not be read");
  }
  // A reason known before any table is needed comes first.
  EXPECT_EQ(CompoundMethod::Prepare(elementsOnly, Parse("Fm"), kMac30).At(6.4f).noValue, "MAC30 has no data for Fm");
}

// The readers need no program: a file they cannot take gives no tables and
// the reason, naming the file and, where it has lines, the line.
TEST(MacCoreFiles, ReadersGiveTheTablesOrTheReason) {
  const std::string lines2Text = testing::FixturePath("absorb/mac30-text/") + "LINES2.DAT";
  const Loaded<Mac30Tables> mac30 = ReadLines2Dat(lines2Text);
  EXPECT_FALSE(mac30);
  EXPECT_EQ(mac30.error, "Type mismatch: \"7o5\" is not a number in " + lines2Text + " on line 28");

  const Loaded<JtaTables> jta = ReadLinesDat(testing::FixturePath("absorb/macjta-short/") + "LINES.DAT");
  EXPECT_FALSE(jta);
  EXPECT_THAT(jta.error, StartsWith("Input past end of file"));

  const testing::ScratchFolder empty;
  const Loaded<McMasterElements> mcmaster = ReadAbsorbDat(empty.ProgramPath() + "ABSORB.DAT");
  EXPECT_FALSE(mcmaster);
  EXPECT_THAT(mcmaster.error, HasSubstr(empty.ProgramPath() + "ABSORB.DAT"));

  const Loaded<McMasterElements> shipped = ReadAbsorbDat(testing::DataPath() + "ABSORB.DAT");
  ASSERT_TRUE(shipped);
  EXPECT_EQ(shipped.error, "");
  EXPECT_EQ((*shipped.tables)[26].edges[0], 7.112f);  // the K edge of iron
}

}  // namespace
}  // namespace vexal
