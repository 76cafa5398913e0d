// Energy scans on the shipped program folder: the log-spaced points, the pair
// of points at every edge where a method steps (checked against each method's
// own edge table and its own test of an edge), the labelled edges, "no value"
// points, equality with CompoundGetMAC, and refused limits.
#include "calc/scan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "calc/method_data.h"
#include "core/absorb/compound.h"
#include "shipped_program.h"
#include "test_paths.h"

using enum vexal::MacMethod;

namespace vexal {
namespace {

using ::testing::ElementsAre;

using Scan = testing::ShippedProgramTest;

std::vector<float> Energies(const EnergyScan& scan) {
  std::vector<float> energies;
  for (const ScanPoint& point : scan.points) energies.push_back(point.energy);
  return energies;
}

std::string Fixed4(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(value));
  return text;
}

struct Group {
  double lowest, highest;  // keV: the edges of one step in the three tables
};

// With count 2 every point but the limits is an edge point: each pair lies
// just below the group's lowest edge and at (or one float above) its highest.
// The methods' edges alone: the references' files are left out here (their
// steps are tested with their reader).
TEST_F(Scan, EdgePairsLieJustBelowAndAtEachGroupOfEdges) {
  const testing::ScratchFolder methodsOnly;
  Load(methodsOnly.CopyFilesOf(testing::DataPath(), {"CHANTLER.DAT", "ELAM.DAT", "HENKE.DAT"}));
  const struct {
    std::string absorber;
    float from, to;
    std::vector<Group> groups;
  } cases[] = {
      {"Fe2O3", 1, 20, {{7.112, 7.112}}},
      // McMaster's Pb L3 lies 20 eV above the other tables': two steps. Its
      // L2 and L1 lie within 2 eV of theirs: one step each.
      {"PbS",
       1,
       20,
       {{2.472, 2.472},
        {2.484, 2.484},
        {2.5856, 2.5856},
        {3.0664, 3.0664},
        {3.5542, 3.5542},
        {3.85, 3.8507},
        {13.0352, 13.0352},
        {13.055, 13.055},
        {15.198, 15.2},
        {15.86, 15.8608}}},
      // MAC30's ramp starts at U's tenth edge, 1.441 keV; the limits cut off the K edge.
      {"U",
       1,
       20,
       {{1.441, 1.441},
        {3.55, 3.55},
        {3.726, 3.726},
        {4.304, 4.304},
        {5.181, 5.181},
        {5.548, 5.549},
        {17.167, 17.168}}},
      {"Fe2O3", 7.112f, 20, {}},  // the point below would lie outside the limits
  };
  for (const auto& c : cases) {
    const EnergyScan scan = ScanEnergies(*p, Parse(c.absorber), c.from, c.to, 2);
    ASSERT_FALSE(p->ErrorFlag) << ::testing::PrintToString(platform.Lines());
    const std::vector<float> energies = Energies(scan);
    ASSERT_EQ(energies.size(), 2 * c.groups.size() + 2) << c.absorber;
    EXPECT_EQ(energies.front(), c.from);
    EXPECT_EQ(energies.back(), c.to);
    for (std::size_t g = 0; g < c.groups.size(); ++g) {
      const float below = energies[2 * g + 1], at = energies[2 * g + 2];
      const Group& want = c.groups[g];
      EXPECT_LT(below, want.lowest) << c.absorber << " group " << g;
      EXPECT_GT(below, want.lowest * (1 - 2e-6)) << c.absorber << " group " << g;
      EXPECT_GE(at, static_cast<float>(want.highest)) << c.absorber << " group " << g;
      EXPECT_LT(at, want.highest * (1 + 1e-6)) << c.absorber << " group " << g;
    }
  }
}

// Every edge of every method inside the limits lies between a pair's points
// by that method's own test: McMaster and MACJTA compare single-precision keV
// (an energy equal to the edge is above it), MAC30 compares the energy times
// 1000 with its edge in eV (an energy equal to the edge is below it).
TEST_F(Scan, EachMethodStepsBetweenThePointsOfAPair) {
  for (const std::string absorber : {"PbS", "CaMg(CO3)2", "UO2", "PoO2", "KMg3AlSi3O10(OH)2"}) {
    const Compound c = Parse(absorber);
    const EnergyScan scan = ScanEnergies(*p, c, 1, 100, 2);
    ASSERT_FALSE(p->ErrorFlag);
    const std::vector<float> e = Energies(scan);
    const auto bracketed = [&](auto stepped) {
      for (std::size_t i = 1; i + 1 < e.size(); ++i)
        if (!stepped(e[i]) && stepped(e[i + 1])) return true;
      return false;
    };
    int edges = 0;
    const auto expectBracketed = [&](const char* method, double edgeKeV, auto stepped) {
      if (edgeKeV <= 1.0 || edgeKeV >= 100.0) return;
      ++edges;
      EXPECT_TRUE(bracketed(stepped)) << absorber << " " << method << " edge " << edgeKeV;
    };
    for (const Constituent& part : c.constituents) {
      const int16_t z = part.atomicNumber;
      for (const float edge : p->mcmaster.elements[z].edges)
        expectBracketed("McMaster", edge, [&](float f) { return f >= edge; });
      for (const float edge : p->calc.JtaEdges[z])
        if (z <= kJtaElements) expectBracketed("MACJTA", edge, [&](float f) { return f >= edge; });
      for (int column = 1; column <= 10 && z <= kMac30Elements; ++column) {
        const double eV = p->calc.Mac30Edges[z][column];
        expectBracketed("MAC30", eV / 1000.0, [&](float f) { return static_cast<double>(f) * 1000.0 > eV; });
      }
    }
    EXPECT_GT(edges, 0) << absorber;
  }
}

// The methods really see the step: across Fe's K edge every method jumps.
TEST_F(Scan, EveryMethodJumpsAcrossTheEdgePair) {
  const EnergyScan scan = ScanEnergies(*p, Parse("Fe2O3"), 1, 20, 2);
  ASSERT_EQ(scan.points.size(), 4u);
  for (const MacMethod method : {kMcMaster, kMac30, kMacJta}) {
    const MethodMac& below = scan.points[1].methods[static_cast<std::size_t>(method)];
    const MethodMac& at = scan.points[2].methods[static_cast<std::size_t>(method)];
    ASSERT_TRUE(below.value && at.value) << Row(method).name;
    EXPECT_GT(at.value->total / below.value->total, 5.0f) << Row(method).name;
  }
}

TEST_F(Scan, PointsAreLogSpacedSortedAndEqualCompoundGetMacBitForBit) {
  const Compound c = Parse("KMg3AlSi3O10(OH)2");
  const EnergyScan scan = ScanEnergies(*p, c, 1, 20, 2000);
  ASSERT_FALSE(p->ErrorFlag);
  // K, Si, Al and Mg K edges lie inside 1..20 keV in all three tables.
  ASSERT_EQ(scan.points.size(), 2000u + 2 * 4);
  const std::vector<float> e = Energies(scan);
  EXPECT_TRUE(std::is_sorted(e.begin(), e.end()));
  EXPECT_EQ(std::adjacent_find(e.begin(), e.end()), e.end());
  // Log-spaced: half of them below the geometric middle, with the four pairs.
  EXPECT_EQ(std::lower_bound(e.begin(), e.end(), std::sqrt(20.0f)) - e.begin(), 1000 + 2 * 4);

  for (const ScanPoint& point : scan.points)
    for (const MacMethod method : {kMcMaster, kMac30, kMacJta}) {
      const MethodMac want = CompoundGetMAC(*p, c, method, point.energy);
      const MethodMac& got = point.methods[static_cast<std::size_t>(method)];
      ASSERT_TRUE(got.value && want.value) << point.energy;
      EXPECT_EQ(got.value->photo, want.value->photo);
      EXPECT_EQ(got.value->coherent, want.value->coherent);
      EXPECT_EQ(got.value->incoherent, want.value->incoherent);
      EXPECT_EQ(got.value->total, want.value->total) << point.energy << " method " << Row(method).name;
    }
}

TEST_F(Scan, PointsWithoutValueCarryTheReasonQuietly) {
  p->settings.DebugMode = true;
  const EnergyScan scan = ScanEnergies(*p, Parse("UO2"), 0.5, 2, 9);
  ASSERT_FALSE(p->ErrorFlag);
  for (const ScanPoint& point : scan.points) {
    const MethodMac& mcmaster = point.methods[kMcMaster];
    EXPECT_EQ(mcmaster.value.has_value(), point.energy >= 1.0f) << point.energy;
    EXPECT_EQ(mcmaster.noValue, point.energy >= 1.0f ? "" : "McMaster has no value below 1 keV");
    EXPECT_TRUE(point.methods[kMac30].value) << point.energy;
    EXPECT_TRUE(point.methods[kMacJta].value) << point.energy;
  }

  for (const ScanPoint& point : ScanEnergies(*p, Parse("Fm"), 1, 20, 5).points) {
    EXPECT_EQ(point.methods[kMcMaster].noValue, "McMaster has no fit for Fm");
    EXPECT_EQ(point.methods[kMac30].noValue, "MAC30 has no data for Fm");
    EXPECT_EQ(point.methods[kMacJta].noValue, "MACJTA has no data for Fm");
  }
  // MAC30's formula falls below zero for curium just above its M5 edge (4009 eV)
  // and up to its c parameter (4232 eV), past the M4 edge: the pairs at both
  // edges fall in there.
  int belowZero = 0;
  for (const ScanPoint& point : ScanEnergies(*p, Parse("CmO2"), 1, 20, 5).points) {
    const bool inGap = point.energy > 4.009f && point.energy < 4.232f;
    belowZero += inGap;
    EXPECT_EQ(point.methods[kMac30].noValue, inGap ? "MAC30 falls below zero for Cm at this energy" : "");
    EXPECT_EQ(point.methods[kMacJta].noValue, "MACJTA has no data for Cm");
  }
  EXPECT_EQ(belowZero, 3);
  EXPECT_FALSE(p->ErrorFlag);
  EXPECT_EQ(platform.log.text + p->log.PendingLogText, "");
  EXPECT_TRUE(platform.messages.empty());
}

// Labels, notes and markers take every shell's edge from EDGES.DAT, whatever
// the methods' own tables hold (McMaster's O K is .537 keV, its Fe L1 .842 keV;
// it has no Fe L2 and L3, nothing for Po and no N or O edges).
TEST_F(Scan, EdgesAreLabelledFromTheModernEdgeTable) {
  const auto labels = [&](const std::string& absorber, float from, float to) {
    std::vector<std::string> out;
    for (const AbsorptionEdge& edge : AbsorberEdges(*p, Parse(absorber), from, to))
      out.push_back(edge.label + " " + Fixed4(edge.energy) + " " + std::to_string(edge.shell));
    return out;
  };
  EXPECT_THAT(labels("Fe2O3", 0.5, 20),
              ElementsAre("O K 0.5320 1", "Fe L3 0.7081 4", "Fe L2 0.7211 3", "Fe L1 0.8461 2", "Fe K 7.1120 1"));
  EXPECT_THAT(labels("PbS", 2.4f, 2.6f), ElementsAre("S K 2.4720 1", "Pb M5 2.4840 9", "Pb M4 2.5856 8"));
  EXPECT_THAT(labels("Po", 10, 20), ElementsAre("Po L3 13.8100 4", "Po L2 16.2370 3", "Po L1 16.9280 2"));
  EXPECT_THAT(labels("PbO", 0.1f, 0.45f), ElementsAre("Pb O2 0.1048 18", "Pb N7 0.1363 16", "Pb N6 0.1412 15",
                                                        "Pb O1 0.1473 17", "Pb N5 0.4129 14", "Pb N4 0.4352 13"));
  // Limits are inclusive.
  EXPECT_THAT(labels("Fe", 7.112f, 7.112f), ElementsAre("Fe K 7.1120 1"));
  EXPECT_EQ(ScanEnergies(*p, Parse("Fe2O3"), 0.5, 20, 3).edges.size(), 5u);
  EXPECT_FALSE(p->ErrorFlag);
}

TEST_F(Scan, UnusableLimitsAreRefused) {
  const float inf = INFINITY;
  const struct {
    float from, to;
    int count;
    std::string message;
  } cases[] = {
      {0, 20, 10, "Warning: ScanEnergies: The energy limits must be numbers above 0 keV"},
      {-1, 20, 10, "Warning: ScanEnergies: The energy limits must be numbers above 0 keV"},
      {1, inf, 10, "Warning: ScanEnergies: The energy limits must be numbers above 0 keV"},
      {NAN, 20, 10, "Warning: ScanEnergies: The energy limits must be numbers above 0 keV"},
      {20, 1, 10, "Warning: ScanEnergies: The lower energy limit must not lie above the upper one"},
      {1, 20, 0, "Warning: ScanEnergies: The number of energies must be 1 to 100000"},
      {1, 20, 100001, "Warning: ScanEnergies: The number of energies must be 1 to 100000"},
  };
  const Compound fe = Parse("Fe");
  for (const auto& c : cases) {
    platform.messages.clear();
    const EnergyScan scan = ScanEnergies(*p, fe, c.from, c.to, c.count);
    EXPECT_TRUE(p->ErrorFlag);
    EXPECT_TRUE(scan.points.empty());
    EXPECT_THAT(platform.Lines(), ElementsAre(c.message));
  }
  // One energy, and equal limits, are fine.
  EXPECT_THAT(Energies(ScanEnergies(*p, fe, 8, 20, 1)), ElementsAre(8.0f));
  EXPECT_THAT(Energies(ScanEnergies(*p, fe, 6.4f, 6.4f, 5)), ElementsAre(6.4f));
  EXPECT_FALSE(p->ErrorFlag);
}

}  // namespace
}  // namespace vexal
