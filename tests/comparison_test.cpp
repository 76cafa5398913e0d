// The three methods side by side at an emitter's line in a compound: their
// values (those of CompoundGetMAC), the spread, the nearest edge, the flags
// and their notes, and the request checks on bad emitters and lines.
#include "calc/comparison.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "calc/method_data.h"
#include "core/absorb/compound.h"
#include "shipped_program.h"

using enum vexal::MacMethod;

namespace vexal {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using Comparison = testing::ShippedProgramTest;

constexpr const char* kSpreadNote = "The methods disagree by more than 10 %: the MAC is uncertain here";

TEST_F(Comparison, SpreadNearestEdgeFlagsAndNotes) {
  const struct {
    std::string emitter, line, absorber;
    float lineEnergy;  // keV, XLINE.DAT
    std::string edge;
    float distanceEv;
    bool spreadHigh, edgeNear;
    std::vector<std::string> notes;
  } cases[] = {
      {"Fe", "ka", "Fe2O3", 6.4039f, "Fe K", 708.1f, false, false, {}},
      {"Si",
       "ka",
       "SiO2",
       1.74f,
       "Si K",
       98.9f,
       true,
       true,
       {kSpreadNote,
        "The Si K edge lies 99 eV above the line: MACs change abruptly at an edge, so small errors in either "
        "energy matter"}},
      {"Ca", "ka", "CaMg(CO3)2", 3.6917f, "Ca K", 346.4f, true, false, {kSpreadNote}},
      // Below 1 keV only two methods give a value.
      {"O",
       "ka",
       "Fe2O3",
       0.5249f,
       "O K",
       7.1f,
       true,
       true,
       {kSpreadNote,
        "The O K edge lies 7 eV above the line: MACs change abruptly at an edge, so small errors in either energy "
        "matter",
        "Chantler places the O K edge at 532 eV, Elam and Henke at 543 eV: values between are uncertain",
        "MACJTA is 2 times the references' median here", "McMaster has no value below 1 keV"}},
      // The edges come from the modern edge table: Ti L1 lies at .5637 keV there, at .531 keV in McMaster's.
      {"O",
       "ka",
       "Ti",
       0.5249f,
       "Ti L1",
       38.8f,
       true,
       true,
       {kSpreadNote,
        "The Ti L1 edge lies 39 eV above the line: MACs change abruptly at an edge, so small errors in either "
        "energy matter",
        // Measured (LITMAC.DAT): every row is held against it, not against the references' median.
        "MAC30 is 2.7 times the measured value here (8540 cm²/g): see Recommended",
        "MACJTA is 3.9 times the measured value here (8540 cm²/g): see Recommended",
        "Chantler is 2.6 times the measured value here (8540 cm²/g): see Recommended",
        "Elam is 2.4 times the measured value here (8540 cm²/g): see Recommended",
        "Henke is 2.6 times the measured value here (8540 cm²/g): see Recommended", "McMaster has no value below 1 keV"}},
      // Every shell's edges: Pb N5 lies 21 eV above N ka (with the M edges alone the
      // nearest was Pb M5, 2,092 eV away); in Fe the nearest to O ka stays Fe L3.
      {"N",
       "ka",
       "Pb",
       0.3924f,
       "Pb N5",
       20.5f,
       true,
       true,
       {kSpreadNote,
        "The Pb N5 edge lies 21 eV above the line: MACs change abruptly at an edge, so small errors in either "
        "energy matter",
        "MACJTA is 3.9 times the references' median here", "McMaster has no value below 1 keV"}},
      {"O",
       "ka",
       "Fe",
       0.5249f,
       "Fe L3",
       183.2f,
       true,
       false,
       {kSpreadNote, "MACJTA is 2.2 times the measured value here (3630 cm²/g): see Recommended",
        "McMaster has no value below 1 keV"}},
      {"Pb",
       "la",
       "Fm",
       10.5512f,
       "Fm M1",
       3343.2f,
       false,
       false,
       {"McMaster has no fit for Fm", "MAC30 has no data for Fm", "MACJTA has no data for Fm",
        "Chantler has no data for Fm", "Elam has no data for Fm", "Henke has no data for Fm",
        "Recommended has no data for Fm", "Fewer than two methods give a value: no spread"}},
  };
  for (const auto& c : cases) {
    const Compound absorber = Parse(c.absorber);
    const MethodComparison got = CompareMethods(*p, c.emitter, c.line, absorber);
    const std::string where = c.emitter + " " + c.line + " in " + c.absorber;
    ASSERT_FALSE(p->ErrorFlag) << where << ::testing::PrintToString(platform.Lines());
    EXPECT_FLOAT_EQ(got.lineEnergy, c.lineEnergy) << where;

    std::vector<double> totals;
    for (const MacMethod method : {kMcMaster, kMac30, kMacJta}) {
      const MethodMac want = CompoundGetMAC(*p, absorber, method, got.lineEnergy);
      const MethodMac& have = got.methods[static_cast<std::size_t>(method)];
      EXPECT_EQ(have.noValue, want.noValue) << where;
      ASSERT_EQ(have.value.has_value(), want.value.has_value()) << where;
      if (!want.value) continue;
      EXPECT_EQ(have.value->total, want.value->total) << where;
      totals.push_back(want.value->total);
    }
    if (totals.size() >= 2) {
      const auto [low, high] = std::minmax_element(totals.begin(), totals.end());
      ASSERT_TRUE(got.spreadPercent) << where;
      EXPECT_DOUBLE_EQ(*got.spreadPercent, (*high / *low - 1) * 100) << where;
    } else {
      EXPECT_FALSE(got.spreadPercent) << where;
    }

    EXPECT_EQ(got.nearestEdge ? got.nearestEdge->label : "", c.edge) << where;
    EXPECT_NEAR(got.edgeDistanceEv, c.distanceEv, 0.05) << where;
    EXPECT_EQ(got.spreadHigh, c.spreadHigh) << where;
    EXPECT_EQ(got.edgeNear, c.edgeNear) << where;
    EXPECT_THAT(got.notes, ElementsAreArray(c.notes)) << where;
  }
  EXPECT_TRUE(platform.messages.empty());
}

// O ka in Cs: one reference lies about four times above the other two, so
// the band is wide and the median is the guide; MACJTA lies inside the band
// but far off the median. In Fe the band is narrow and MACJTA leaves it.
TEST_F(Comparison, TheReferencesBandAndMedianShowAnOutlier) {
  const auto total = [](const MethodComparison& c, MacMethod m) { return c.methods[m].value->total; };

  const MethodComparison cs = CompareMethods(*p, "O", "ka", Parse("Cs"));
  ASSERT_FALSE(p->ErrorFlag);
  EXPECT_NEAR(total(cs, kChantler), 3974, 40);
  EXPECT_NEAR(total(cs, kHenke), 4447, 45);
  EXPECT_NEAR(total(cs, kElam), 16209, 160);
  EXPECT_EQ(*cs.referenceLow, total(cs, kChantler));
  EXPECT_EQ(*cs.referenceHigh, total(cs, kElam));
  EXPECT_EQ(*cs.referenceMedian, total(cs, kHenke));
  EXPECT_DOUBLE_EQ(*cs.ratioToMedian[kMacJta], total(cs, kMacJta) / *cs.referenceMedian);
  EXPECT_FALSE(cs.outsideBand[kMacJta]);
  EXPECT_TRUE(cs.offMedian[kMacJta]);
  EXPECT_FALSE(cs.offMedian[kMac30]);
  EXPECT_TRUE(cs.offMedian[kElam]);
  EXPECT_FALSE(cs.ratioToMedian[kMcMaster]);  // no value below 1 keV
  EXPECT_FALSE(cs.ratioToMedian[kElam]);      // a reference has no ratio
  EXPECT_THAT(cs.notes, ElementsAre("The methods disagree by more than 10 %: the MAC is uncertain here",
                                    "MACJTA is 2.9 times the references' median here",
                                    "The references disagree here: Elam is 3.6 times their median",
                                    "McMaster has no value below 1 keV"));

  const MethodComparison fe = CompareMethods(*p, "O", "ka", Parse("Fe"));
  EXPECT_EQ(*fe.referenceMedian, total(fe, kElam));
  EXPECT_TRUE(fe.outsideBand[kMacJta]);
  EXPECT_FALSE(fe.outsideBand[kMac30]);
  EXPECT_THAT(fe.notes, ::testing::Contains("MACJTA is 2.2 times the measured value here (3630 cm²/g): see Recommended"));

  // Without any reference there is no band, median or ratio.
  const MethodComparison fm = CompareMethods(*p, "Pb", "la", Parse("Fm"));
  EXPECT_FALSE(fm.referenceMedian);
  EXPECT_FALSE(fm.referenceLow);
}

TEST_F(Comparison, BadEmitterOrLineIsRefusedAsTheMainWindowRefusesIt) {
  p->calc.MacSample[1].ElementSymbol[1] = "Fe";
  const struct {
    std::string emitter, line, message;
  } cases[] = {
      {"", "ka", "Warning: VexalCheckMAC: No emitting element was entered"},
      {"Fe", "", "Warning: VexalCheckMAC: No emitting x-ray was entered"},
      {"Xx", "ka", "Warning: ElementCheckElement: Element Xx is not a legal element on channel  1 for sample St    0 "},
      {"Fe", "kz", "Warning: ElementCheckElement: X-ray kz is not a legal xray line on channel  1 for sample St    0 "},
      {"H", "ka", "Warning: VexalCheckMAC: No x-ray lines are available for emitting element H"},
      {"U", "ka",
       "Warning: ElementCheckXray: Error: Overvoltage of U ka, edge energy  115.602 KeV, is  .1297555. "
       "Please increase the operating voltage and try again."},
  };
  const Compound absorber = Parse("Fe2O3");
  for (const auto& c : cases) {
    platform.messages.clear();
    const MethodComparison got = CompareMethods(*p, c.emitter, c.line, absorber);
    EXPECT_TRUE(p->ErrorFlag) << c.emitter << " " << c.line;
    EXPECT_THAT(platform.Lines(), ElementsAre(c.message));
    EXPECT_EQ(got.lineEnergy, 0.0f);
    EXPECT_FALSE(got.methods[kMcMaster].value);
    EXPECT_TRUE(got.notes.empty());
  }
  // The main window's request is left alone.
  EXPECT_EQ(p->calc.MacSample[1].ElementSymbol[1], "Fe");
}

}  // namespace
}  // namespace vexal
