// Compound MACs on the shipped program folder: the mass-fraction-weighted sum
// of what each method's own function gives per element, bit for bit, and
// "no value" (with its reason, never a 0) where a method has none.
#include "core/absorb/compound_mac.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "absorb/mac30.h"
#include "absorb/macjta.h"
#include "absorb/mcmaster.h"
#include "calc/method_data.h"
#include "core/absorb/compound.h"
#include "core/absorb/no_value.h"
#include "shipped_program.h"
#include "test_paths.h"

using enum vexal::MacMethod;

namespace vexal {
namespace {

using ::testing::ElementsAre;

class CompoundMac : public testing::ShippedProgramTest {
 protected:
  // The weighted sum written out from the per-element functions, summed as
  // the compound's MAC is documented to be: double precision, by atomic number.
  MacValue WeightedSum(const Compound& c, MacMethod method, float energy) {
    double photo = 0, coherent = 0, incoherent = 0, total = 0;
    for (const Constituent& part : c.constituents) {
      float ph = 0, co = 0, in = 0, to = 0;
      if (method == kMcMaster) AbsorbGetMAC(*p, part.atomicNumber, energy, ph, co, in, to);
      if (method == kMac30)
        to = AbsorbGetMAC30(*p, energy, part.atomicNumber, 0, 0, p->calc.Mac30Emission, p->calc.Mac30Edges);
      float e = energy;
      if (method == kMacJta)
        to = AbsorbGetMACJTA(*p, e, part.atomicNumber, 0, 0, p->calc.JtaEmission, p->calc.JtaEdges);
      EXPECT_FALSE(p->ErrorFlag);
      photo += part.massFraction * ph;
      coherent += part.massFraction * co;
      incoherent += part.massFraction * in;
      total += part.massFraction * to;
    }
    return {static_cast<float>(photo), static_cast<float>(coherent), static_cast<float>(incoherent),
            static_cast<float>(total)};
  }

  testing::ScratchFolder scratch;
};

// Energies across the edges of the absorbers below, exactly at some of them
// (ABSORB.DAT's Fe K at 7.112 keV, LINES.DAT's Ca K at 4.0381 keV).
constexpr float kEnergies[] = {1.0f, 1.3f, 1.8389f, 2.5f, 4.0381f, 4.04f, 6.4f, 7.112f, 7.2f, 13.0f, 20.0f, 60.0f};

TEST_F(CompoundMac, IsTheWeightedSumOfTheMethodsElementMacsBitForBit) {
  for (const MacMethod method : {kMcMaster, kMac30, kMacJta}) {
    VexalLoadMethodData(*p, method);
    ASSERT_FALSE(p->ErrorFlag);
  }
  for (const std::string text : {"Fe", "Fe2O3", "CaMg(CO3)2", "KMg3AlSi3O10(OH)2", "PbS", "Fe:0.5,Pb:0.5"}) {
    const Compound c = Parse(text);
    for (const MacMethod method : {kMcMaster, kMac30, kMacJta})
      for (const float energy : kEnergies) {
        if (!EnergyNotCovered(Row(method), energy).empty()) continue;
        const MethodMac got = CompoundGetMAC(*p, c, method, energy);
        EXPECT_FALSE(p->ErrorFlag);
        ASSERT_TRUE(got.value) << text << " method " << Row(method).name << " at " << energy << ": " << got.noValue;
        EXPECT_EQ(got.noValue, "");
        const MacValue want = WeightedSum(c, method, energy);
        const std::string where = text + " method " + std::string(Row(method).name) + " at " + std::to_string(energy);
        EXPECT_EQ(got.value->photo, want.photo) << where;
        EXPECT_EQ(got.value->coherent, want.coherent) << where;
        EXPECT_EQ(got.value->incoherent, want.incoherent) << where;
        EXPECT_EQ(got.value->total, want.total) << where;
        EXPECT_GT(got.value->total, 0.0f) << where;
      }
  }
  // The element alone is the method's own value, unweighted.
  float photo, coherent, incoherent, total;
  AbsorbGetMAC(*p, 26, 6.4f, photo, coherent, incoherent, total);
  EXPECT_EQ(CompoundGetMAC(*p, Parse("Fe"), kMcMaster, 6.4f).value->total, total);
}

TEST_F(CompoundMac, NoValueNamesTheReasonWithoutLogOrMessage) {
  p->settings.DebugMode = true;  // the methods' own warnings would go to the log
  const struct {
    std::string absorber;
    MacMethod method;
    float energy;
    std::string reason;
  } cases[] = {
      {"Fe2O3", kMcMaster, 0.99f, "McMaster has no value below 1 keV"},
      // Beyond the energies each method's publication covers.
      {"U", kMcMaster, 1e6f, "McMaster has no value above 1000 keV"},
      {"U", kMac30, 1000.0f, "MAC30 has no value above 30 keV"},
      {"U", kMacJta, 1e20f, "MACJTA has no value above 30 keV"},
      {"Fe2O3", kMacJta, 0.09f, "MACJTA has no value below .1 keV"},
      {"PoO2", kMcMaster, 5.0f, "McMaster has no fit for Po"},
      {"Fm2O3", kMac30, 5.0f, "MAC30 has no data for Fm"},
      {"CmO2", kMacJta, 5.0f, "MACJTA has no data for Cm"},
      {"CmO2", kMcMaster, 5.0f, "McMaster has no fit for Cm"},
      {"UO2", kMac30, 0.2f, "MAC30 falls below zero for U at this energy"},
      {"Fe2O3", kMacJta, 0.0f, "No value at an energy that is not above 0"},
      {"Fe2O3", kMac30, -1.0f, "No value at an energy that is not above 0"},
  };
  for (const auto& c : cases) {
    const MethodMac got = CompoundGetMAC(*p, Parse(c.absorber), c.method, c.energy);
    EXPECT_FALSE(got.value) << c.absorber;
    EXPECT_EQ(got.noValue, c.reason) << c.absorber;
    EXPECT_FALSE(p->ErrorFlag) << c.absorber;
  }
  EXPECT_EQ(platform.log.text + p->log.PendingLogText, "");
  EXPECT_TRUE(platform.messages.empty());

  // Where the compound has no value the method's own function gives 0.
  EXPECT_EQ(AbsorbGetMAC30(*p, 0.2f, 92, 0, 0, p->calc.Mac30Emission, p->calc.Mac30Edges), 0.0f);
}

TEST_F(CompoundMac, UnreadableDataFileSetsErrorFlagWithTheReadersMessage) {
  Load(scratch.CopyFilesOf(testing::DataPath(), {"LINES2.DAT"}));
  const MethodMac got = CompoundGetMAC(*p, Parse("Fe2O3"), kMac30, 6.4f);
  EXPECT_TRUE(p->ErrorFlag);
  EXPECT_FALSE(got.value);
  EXPECT_EQ(got.noValue, "The MAC30 data file could not be read");
  EXPECT_THAT(platform.Lines(), ElementsAre("Warning: AbsorbLoadLINES2DataFile: File " + p->files.ProgramPath +
                                            "LINES2.DAT was not found"));

  // McMaster's own file is still there.
  EXPECT_TRUE(CompoundGetMAC(*p, Parse("Fe2O3"), kMcMaster, 6.4f).value);
  EXPECT_FALSE(p->ErrorFlag);
}

}  // namespace
}  // namespace vexal
