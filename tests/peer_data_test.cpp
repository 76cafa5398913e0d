// The shipped data files held against xraylib, read directly from data/:
// every line and edge energy within 1 eV of xraylib (or of the Elam table for
// the few lines xraylib lacks), and the element and crystal records valid and
// consistent with the line files.
#include <gtest/gtest.h>
#include <xraylib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/misc/delimited_reader.h"
#include "test_paths.h"

namespace vexal {
namespace {

using testing::DataPath;

constexpr double kToleranceEV = 1.0;
constexpr int kRecordBytes = 188;
constexpr double kHcKeVAngstrom = 12.39842;

// Lines that xraylib 4.0 lacks and our generator takes from the Elam, Ravel
// and Sieber tables (python3-xraydb), in eV.
struct ElamLine {
  int z;
  int line;  // xraylib line macro
  double eV;
};
constexpr ElamLine kElamLines[] = {
    {4, KA1_LINE, 108.5},  {4, KA2_LINE, 108.5},  {12, KB1_LINE, 1302.0}, {12, KB3_LINE, 1302.0},
    {51, MA1_LINE, 528.2}, {52, MA1_LINE, 573.0}, {53, MA1_LINE, 619.3},  {54, MA1_LINE, 676.4},
    {55, MA1_LINE, 726.6}, {56, MA1_LINE, 780.5}, {57, MA1_LINE, 836.0},  {63, MA1_LINE, 1121.5},
    {51, MB_LINE, 537.5},  {52, MB_LINE, 583.4},  {53, MB_LINE, 630.8},   {54, MB_LINE, 689.0},
    {55, MB_LINE, 740.5},  {56, MB_LINE, 795.7},  {57, MB_LINE, 853.0},   {63, MB_LINE, 1152.6},
};

// The reference energy of a line in eV: xraylib, else the Elam table, else 0.
double ReferenceLineEV(int z, int line) {
  const double kev = LineEnergy(z, line, nullptr);
  if (kev > 0) return kev * 1000.0;
  for (const ElamLine& e : kElamLines)
    if (e.z == z && e.line == line) return e.eV;
  return 0.0;
}

double ReferenceEdgeEV(int z, int shell) { return EdgeEnergy(z, shell, nullptr) * 1000.0; }

constexpr std::array<int, 6> kXrayLines = {KA1_LINE, KB1_LINE, LA1_LINE, LB1_LINE, MA1_LINE, MB_LINE};
constexpr std::array<int, 9> kNineEdges = {K_SHELL,  L1_SHELL, L2_SHELL, L3_SHELL, M1_SHELL,
                                           M2_SHELL, M3_SHELL, M4_SHELL, M5_SHELL};
// LINES2.DAT's twelve emission columns.
constexpr std::array<int, 12> kLines2Columns = {KA1_LINE, KB1_LINE, LA1_LINE, LB1_LINE, KA2_LINE, KB3_LINE,
                                                LA2_LINE, LB2_LINE, LG1_LINE, MA1_LINE, MB_LINE,  MG_LINE};

std::string ReadFile(const std::string& name) {
  std::ifstream in(DataPath() + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first `count` little-endian singles of record z + 2.
std::vector<float> BinaryRecord(const std::string& bytes, int z, int count) {
  std::vector<float> values(count);
  const std::size_t start = static_cast<std::size_t>(z + 1) * kRecordBytes;
  for (int i = 0; i < count; ++i) {
    uint32_t bits = 0;
    for (int b = 3; b >= 0; --b) bits = (bits << 8) | static_cast<unsigned char>(bytes[start + 4 * i + b]);
    std::memcpy(&values[i], &bits, sizeof bits);
  }
  return values;
}

TEST(PeerData, BinaryLineAndEdgeFilesMatchXraylib) {
  const std::string lines = ReadFile("XLINE.DAT");
  const std::string edges = ReadFile("XEDGE.DAT");
  ASSERT_EQ(lines.size(), 102u * kRecordBytes);
  ASSERT_EQ(edges.size(), 102u * kRecordBytes);
  for (int z = 1; z <= 100; ++z) {
    const std::vector<float> emission = BinaryRecord(lines, z, 6);
    for (int i = 0; i < 6; ++i)
      EXPECT_NEAR(emission[i], ReferenceLineEV(z, kXrayLines[i]), kToleranceEV) << "XLINE Z=" << z << " line " << i + 1;
    const std::vector<float> edge = BinaryRecord(edges, z, 9);
    for (int i = 0; i < 9; ++i)
      EXPECT_NEAR(edge[i], ReferenceEdgeEV(z, kNineEdges[i]), kToleranceEV) << "XEDGE Z=" << z << " edge " << i + 1;
  }
  // Spot values that an analyst knows by heart (eV).
  EXPECT_NEAR(BinaryRecord(lines, 26, 1)[0], 6404, 1);   // Fe ka
  EXPECT_NEAR(BinaryRecord(lines, 4, 1)[0], 108.5, 1);   // Be ka, from the Elam table
  EXPECT_NEAR(BinaryRecord(lines, 82, 5)[4], 2346, 3);   // Pb ma
  EXPECT_NEAR(BinaryRecord(edges, 26, 1)[0], 7112, 1);   // Fe K edge
}

TEST(PeerData, LinesFileMatchesXraylibInKeV) {
  DelimitedReader in(ReadFile("LINES.DAT"), "LINES.DAT");
  for (int i = 0; i < 4; ++i) in.ReadText();
  constexpr std::array<int, 3> alphaLines = {KA1_LINE, LA1_LINE, MA1_LINE};
  for (int z = 1; z <= 95; ++z) {
    ASSERT_EQ(in.ReadInteger(), z);
    for (int line : alphaLines)
      EXPECT_NEAR(in.ReadSingle() * 1000.0, ReferenceLineEV(z, line), kToleranceEV) << "LINES Z=" << z;
  }
  in.ReadText();
  in.ReadText();
  for (int z = 1; z <= 95; ++z) {
    ASSERT_EQ(in.ReadInteger(), z);
    for (int shell : kNineEdges)
      EXPECT_NEAR(in.ReadSingle() * 1000.0, ReferenceEdgeEV(z, shell), kToleranceEV) << "LINES edge Z=" << z;
  }
  EXPECT_TRUE(in.AtEnd());
}

// LINES2.DAT: blank-separated words, the element symbol first.
std::vector<std::vector<std::string>> WordLines(const std::string& text) {
  std::vector<std::vector<std::string>> result;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    result.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
  }
  return result;
}

TEST(PeerData, Lines2FileMatchesXraylibInEV) {
  const auto lines = WordLines(ReadFile("LINES2.DAT"));
  ASSERT_GE(lines.size(), 202u);
  for (int z = 1; z <= 99; ++z) {
    const auto& emission = lines[static_cast<std::size_t>(z + 1)];
    const auto& edges = lines[static_cast<std::size_t>(z + 102)];
    char* symbol = AtomicNumberToSymbol(z, nullptr);
    EXPECT_EQ(emission.at(0), symbol);
    EXPECT_EQ(edges.at(0), symbol);
    xrlFree(symbol);
    ASSERT_EQ(emission.size(), 13u) << z;
    ASSERT_EQ(edges.size(), 13u) << z;
    for (int c = 0; c < 12; ++c)
      EXPECT_NEAR(std::stod(emission[c + 1]), ReferenceLineEV(z, kLines2Columns[c]), kToleranceEV)
          << "LINES2 Z=" << z << " column " << c + 1;
    for (int c = 0; c < 9; ++c)
      EXPECT_NEAR(std::stod(edges[c + 1]), ReferenceEdgeEV(z, kNineEdges[c]), kToleranceEV) << "LINES2 edge Z=" << z;
    EXPECT_NEAR(std::stod(edges[10]), ReferenceEdgeEV(z, N1_SHELL), kToleranceEV) << "LINES2 N1 Z=" << z;
    EXPECT_EQ(std::stod(edges[11]), 0.0);
    EXPECT_EQ(std::stod(edges[12]), 0.0);
  }
}

TEST(PeerData, AbsorbFileHoldsTheCompilationInItsSlots) {
  DelimitedReader in(ReadFile("ABSORB.DAT"), "ABSORB.DAT");
  std::array<std::array<float, 29>, 101> table{};
  for (int z = 1; z <= 100; ++z)
    for (int i = 0; i < 9; ++i) table[z][i] = in.ReadSingle();
  for (int block = 0; block < 4; ++block)
    for (int z = 1; z <= 100; ++z)
      for (int i = 0; i < 5; ++i) table[z][9 + 5 * block + i] = in.ReadSingle();
  EXPECT_FALSE(in.AtEnd());  // provenance text follows the numbers

  constexpr int unfit[] = {84, 85, 87, 88, 89, 91, 93, 95, 96, 97, 98, 99, 100};
  for (int z = 1; z <= 100; ++z) {
    const auto& r = table[z];
    if (std::find(std::begin(unfit), std::end(unfit), z) != std::end(unfit)) {
      for (float v : r) EXPECT_EQ(v, 0.0f) << "unfit absorber " << z;
      continue;
    }
    // Edges in keV, descending where present; the K edge near xraylib's.
    EXPECT_NEAR(r[0], EdgeEnergy(z, K_SHELL, nullptr), 0.03 * r[0]) << z;
    float previous = r[0];
    for (int i = 1; i < 9; ++i) {
      if (r[i] == 0) continue;
      EXPECT_LE(r[i], previous) << "edges of " << z;
      previous = r[i];
    }
    // The conversion factor is the atomic weight over Avogadro's number (barns/atom to cm2/g).
    EXPECT_NEAR(r[9], AtomicWeight(z, nullptr) / 0.6022141, 0.015 * r[9]) << z;
  }
}

struct CrystalRecord {
  std::string name;
  float twoD;
  float k;
  std::string element;
  std::string xray;
};

std::vector<CrystalRecord> ReadCrystals() {
  DelimitedReader in(ReadFile("CRYSTALS.DAT"), "CRYSTALS.DAT");
  std::vector<CrystalRecord> crystals;
  while (!in.AtEnd()) {
    CrystalRecord c;
    c.name = in.ReadText();
    c.twoD = in.ReadSingle();
    c.k = in.ReadSingle();
    c.element = in.ReadText();
    c.xray = in.ReadText();
    crystals.push_back(c);
  }
  return crystals;
}

const std::array<std::string, 6> kLineSymbols = {"ka", "kb", "la", "lb", "ma", "mb"};

TEST(PeerData, CrystalRecordsAreValid) {
  const std::vector<CrystalRecord> crystals = ReadCrystals();
  ASSERT_GE(crystals.size(), 3u);
  ASSERT_LE(crystals.size(), 40u);
  for (const CrystalRecord& c : crystals) {
    EXPECT_FALSE(c.name.empty());
    EXPECT_GT(c.twoD, 1.0f) << c.name;
    EXPECT_LE(c.twoD, 300.0f) << c.name;
    EXPECT_GT(c.k, 0.0f) << c.name;
    EXPECT_NE(std::find(kLineSymbols.begin(), kLineSymbols.end(), c.xray), kLineSymbols.end()) << c.name;
  }
  const auto twoD = [&](const std::string& name) -> std::optional<float> {
    for (const CrystalRecord& c : crystals)
      if (c.name == name) return c.twoD;
    return std::nullopt;
  };
  EXPECT_NEAR(twoD("LIF").value_or(0), 4.0267f, 0.001f);  // LiF (200)
  EXPECT_NEAR(twoD("PET").value_or(0), 8.742f, 0.01f);    // PET (002)
  EXPECT_NEAR(twoD("TAP").value_or(0), 25.757f, 0.01f);   // TAP (001)
}

struct ElementRecord {
  int z;
  std::string symbol, formulaSymbol, line, crystal;
  float weight;
  int cations, oxygens;
};

TEST(PeerData, ElementRecordsAreValidAndAnalysable) {
  const std::vector<CrystalRecord> crystals = ReadCrystals();
  const std::string xline = ReadFile("XLINE.DAT");
  const std::string xedge = ReadFile("XEDGE.DAT");
  DelimitedReader in(ReadFile("ELEMENTS.DAT"), "ELEMENTS.DAT");
  std::vector<ElementRecord> records(101);
  for (int n = 1; n <= 100; ++n) {
    ElementRecord& e = records[n];
    e.z = in.ReadInteger();
    e.symbol = in.ReadText();
    e.formulaSymbol = in.ReadText();
    e.line = in.ReadText();
    e.crystal = in.ReadText();
    e.weight = in.ReadSingle();
    e.cations = in.ReadInteger();
    e.oxygens = in.ReadInteger();
  }
  EXPECT_TRUE(in.AtEnd());

  // Line number -> edge index in XEDGE.DAT (0-based): ka, kb K; la L3; lb L2; ma M5; mb M4.
  constexpr std::array<int, 6> lineEdge = {0, 0, 3, 2, 8, 7};
  for (int n = 1; n <= 100; ++n) {
    const ElementRecord& e = records[n];
    SCOPED_TRACE("element " + std::to_string(n) + " " + e.symbol);
    EXPECT_EQ(e.z, n);
    char* symbol = AtomicNumberToSymbol(n, nullptr);
    EXPECT_EQ(e.symbol, symbol);
    EXPECT_EQ(e.formulaSymbol, symbol);
    xrlFree(symbol);
    // Our weights are current standard atomic weights; xraylib's table is older
    // (Tm 170.6, Pm 147) and differs from them by up to 1.4%.
    EXPECT_NEAR(e.weight, AtomicWeight(n, nullptr), 0.015 * AtomicWeight(n, nullptr));
    EXPECT_GE(e.cations, 1);
    EXPECT_LE(e.cations, 9);
    EXPECT_GE(e.oxygens, 0);
    EXPECT_LE(e.oxygens, 9);

    const auto lineIt = std::find(kLineSymbols.begin(), kLineSymbols.end(), e.line);
    ASSERT_NE(lineIt, kLineSymbols.end());
    const auto crystalIt = std::find_if(crystals.begin(), crystals.end(),
                                        [&](const CrystalRecord& c) { return c.name == e.crystal; });
    ASSERT_NE(crystalIt, crystals.end());
    if (n <= 3) continue;  // H, He and Li have no line within reach of the crystals

    // The default line exists, is excited at 15 kV with an overvoltage above 1.1,
    // and lies within the crystal's Bragg range.
    const int line = static_cast<int>(lineIt - kLineSymbols.begin());
    const float energyEV = BinaryRecord(xline, n, 6)[line];
    const float edgeEV = BinaryRecord(xedge, n, 9)[lineEdge[line]];
    ASSERT_GT(energyEV, 0.0f);
    ASSERT_GT(edgeEV, 0.0f);
    EXPECT_GT(15.0 / (edgeEV / 1000.0), 1.1);
    const double ratio = kHcKeVAngstrom / (energyEV / 1000.0) / crystalIt->twoD;
    EXPECT_GE(ratio, 0.2) << e.line << " on " << e.crystal;
    EXPECT_LE(ratio, 0.9) << e.line << " on " << e.crystal;
  }

  // Common oxides and the line choices analysts expect.
  struct Oxide {
    int z, cations, oxygens;
  };
  for (const Oxide& o : {Oxide{14, 1, 2}, Oxide{13, 2, 3}, Oxide{26, 1, 1}, Oxide{11, 2, 1}, Oxide{8, 1, 0},
                         Oxide{92, 1, 2}}) {
    EXPECT_EQ(records[o.z].cations, o.cations) << o.z;
    EXPECT_EQ(records[o.z].oxygens, o.oxygens) << o.z;
  }
  EXPECT_EQ(records[26].line, "ka");
  EXPECT_EQ(records[26].crystal, "LIF");
  EXPECT_EQ(records[14].crystal, "TAP");
  EXPECT_EQ(records[40].line, "la");
  EXPECT_EQ(records[82].line, "ma");
}

}  // namespace
}  // namespace vexal
