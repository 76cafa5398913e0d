// The core on its own, linked to the core alone: no Program, no procedure,
// no Qt. The tables are read by the core's pure readers; compounds are built
// over them; a model defined here goes through the same generic code as the
// methods and references.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/absorb/compound_mac.h"
#include "core/absorb/energy_scan.h"
#include "core/absorb/method_files.h"
#include "core/absorb/model_compound.h"
#include "core/absorb/no_value.h"
#include "core/element/elements_dat.h"
#include "core_cases.h"

namespace vexal {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::CoreCase;
using testing::kCases;
using enum MacMethod;

const std::string kData = std::string(VEXAL_DATA_DIR) + "/";
const std::string kFixtures = std::string(VEXAL_FIXTURES) + "/";

class Core : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    elements_ = new ElementTables(ReadElementsDat(kData + "ELEMENTS.DAT"));
    files_ = new MethodFiles(ReadMethodFiles(kData));
  }
  static void TearDownTestSuite() {
    delete files_;
    delete elements_;
  }

  static Compound Parse(const char* text) {
    const AbsorberParse parsed = ParseAbsorber(*elements_, text);
    if (!parsed.compound) throw std::invalid_argument(parsed.error);
    return *parsed.compound;
  }

  static MethodTables Tables() { return files_->View(*elements_); }

  static CompoundMethod Prepared(const CoreCase& c) { return CompoundMethod::Prepare(Tables(), Parse(c.absorber), c.method); }

  // What is wrong with the core's MAC for `c`; empty when it is right.
  static std::string Mismatch(const CoreCase& c, const MethodMac& got) {
    const std::string name = std::string(c.absorber) + " " + std::to_string(c.energyKeV) + " keV by " +
                             std::string(Row(c.method).name);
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

  static inline ElementTables* elements_ = nullptr;
  static inline MethodFiles* files_ = nullptr;
};

TEST_F(Core, GivesEachMethodsValueOrItsReason) {
  for (const CoreCase& c : kCases) EXPECT_EQ(Mismatch(c, Prepared(c).At(c.energyKeV)), "");
}

// Prepared compounds are values that many threads may read at once.
TEST_F(Core, GivesTheSameFromEightThreads) {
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

// A span long enough to be spread over the cores, its energies in no order
// (reasons for no value among them), gives at each energy what that energy
// alone gives, value or reason, for every row.
TEST_F(Core, ASpreadSpanGivesWhatEachEnergyAloneGives) {
  const std::size_t n = CompoundMethod::kSpreadFrom * 2 + 7;
  std::vector<float> energies(n);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> logKeV(std::log(0.05f), std::log(40.0f));
  for (float& e : energies) e = std::exp(logKeV(random));
  energies[5] = -1.0f;
  energies[n - 1] = 0.0f;
  for (const MethodInfo& row : kMethods) {
    const CompoundMethod prepared = CompoundMethod::Prepare(Tables(), Parse("CaMg(CO3)2"), row.method);
    const std::vector<MethodMac> spread = prepared.AtEach(energies);
    std::vector<float> totals(n);
    prepared.TotalsAt(energies, totals);
    std::size_t differ = 0;
    for (std::size_t j = 0; j < n; j += row.method == kRecommended ? 97 : 1) {
      const MethodMac alone = prepared.At(energies[j]);
      const bool same = alone.noValue == spread[j].noValue && alone.value.has_value() == spread[j].value.has_value() &&
                        (!alone.value || (alone.value->total == spread[j].value->total &&
                                          alone.value->photo == spread[j].value->photo && alone.value->total == totals[j]));
      differ += same && (alone.value || std::isnan(totals[j])) ? 0 : 1;
    }
    EXPECT_EQ(differ, 0u) << row.name;
  }
}

TEST_F(Core, TablesNotReadGiveTheirReason) {
  const MethodTables elementsOnly{elements_};
  for (const MethodInfo& method : kMethods) {
    const MethodMac got = CompoundMethod::Prepare(elementsOnly, Parse("Fe"), method.method).At(6.4f);
    EXPECT_FALSE(got.value);
    EXPECT_EQ(got.noValue, "The " + std::string(method.name) + " data file could not be read");
  }
  // A reason known before any table is needed comes first.
  EXPECT_EQ(CompoundMethod::Prepare(elementsOnly, Parse("Fm"), kMac30).At(6.4f).noValue, "MAC30 has no data for Fm");
}

// The method table is built from the models' facts, a row per method number.
TEST(CoreMethodTable, RowsCarryTheirModelsFacts) {
  EXPECT_EQ(Row(kMcMaster).lastAbsorber, McMasterModel::kFacts.lastAbsorber);
  EXPECT_EQ(Row(kMcMaster).lowestKeV, kMcMasterLowestEnergy);
  EXPECT_EQ(Row(kMac30).lastAbsorber, kMac30Elements);
  EXPECT_EQ(Row(kMacJta).lastAbsorber, kJtaElements);
  EXPECT_EQ(Row(kElam).highestKeV, kElamFacts.highestKeV);
  for (int number = 0; number < kMethodCount; ++number) EXPECT_EQ(Index(*MethodOfNumber(number)), number);
  EXPECT_FALSE(MethodOfNumber(-1));
  EXPECT_FALSE(MethodOfNumber(kMethodCount));
  EXPECT_FALSE(ReferenceIndex(kMacJta));
  EXPECT_EQ(ReferenceIndex(kHenke), 2u);
}

// One element as the method's own procedure works it out: the model's own
// limits and reasons, not the energies the publication covers.
TEST_F(Core, ElementMacAtAppliesTheModelsOwnLimitsAlone) {
  struct Case {
    MacMethod method;
    int16_t z;
    float keV;
    const char* reason;  // empty for a value
  };
  const Case cases[] = {
      {kMcMaster, 26, 0.5249f, "McMaster has no value below 1 keV"},
      {kMcMaster, 84, 5.0f, "McMaster has no fit for Po"},
      {kMac30, 100, 5.0f, "MAC30 has no data for Fm"},
      {kMac30, 92, 0.2f, "MAC30 falls below zero for U at this energy"},
      {kMacJta, 26, 40.0f, ""},  // above the 30 keV of the publication, as AbsorbGetMACJTA gives it
      {kMac30, 26, 0.09f, ""},
      {kHenke, 26, 0.02f, "Henke has no value for Fe at this energy"},
  };
  for (const Case& c : cases) {
    const MethodMac got = ElementMacAt(Tables(), c.method, c.z, c.keV);
    EXPECT_EQ(got.noValue, c.reason) << Row(c.method).name << " " << c.z << " at " << c.keV;
    EXPECT_EQ(got.value.has_value(), *c.reason == '\0');
  }
  EXPECT_EQ(ElementMacAt(Tables(), kMcMaster, 26, 6.4f).value->total, 70.460907f);
}

// The span form of a model gives what its points give one by one.
TEST_F(Core, AModelsSpanIsItsPoints) {
  const Mac30Model model(files_->mac30.tables->edges, *elements_);
  const Mac30Model::Absorber iron = *model.Prepare(26);
  std::vector<Mac30Model::Point> points;
  for (const float keV : {0.5249f, 1.0f, 6.4f, 7.112f, 7.1121f, 20.0f}) points.push_back(Mac30Model::PointAt(keV));
  std::vector<std::optional<MacValue>> macs(points.size());
  AtEach<Mac30Model>(iron, points, macs);
  for (std::size_t j = 0; j < points.size(); ++j) EXPECT_EQ(macs[j]->total, iron.At(points[j])->total);
}

// A model written here, a power law E^-3 scaled by Z: the compound and the
// scan's steps take it through the concept, with nothing else to add.
class PowerLawModel {
 public:
  static constexpr PointNoValue kPointNoValue = PointNoValue::kFallsBelowZero;
  struct Point {
    double keV;
  };
  class Absorber {
   public:
    explicit Absorber(int16_t z) : z_(z) {}
    std::optional<MacValue> At(const Point& p) const {
      if (p.keV > 50.0) return std::nullopt;  // where this model "falls below zero"
      return MacValue{0, 0, 0, static_cast<float>(z_ * 1000.0 / (p.keV * p.keV * p.keV))};
    }

   private:
    int16_t z_;
  };
  static Point PointAt(float keV) { return {keV}; }
  std::optional<Absorber> Prepare(int16_t z) const {
    if (z > 30) return std::nullopt;
    return Absorber(z);
  }
  void AddSteps(int16_t z, std::vector<StepEdge>& steps) const {
    const double edge = z / 10.0;
    steps.push_back({edge, StepEdge::kSingleKeV, edge});
  }
};
static_assert(MacModel<PowerLawModel>);

TEST_F(Core, AModelWrittenElsewhereGoesThroughTheGenericCompound) {
  constexpr ModelFacts kFacts{false, 30, {}, 0.5f, 100.0f, 0.0f};
  constexpr MethodInfo kRow(kMcMaster, MethodKind::kMethod, "power", "Power", "", "", kFacts);
  const PowerLawModel model;

  // Fe2O3: 0.6994 Fe, 0.3006 O by mass.
  auto [compound, reason] = ModelCompound<PowerLawModel>::Prepare(model, kRow, CompoundParts(*elements_, Parse("Fe2O3")));
  ASSERT_TRUE(compound) << reason;
  const std::vector<float> energies = {2.0f, 0.1f, 60.0f, -1.0f};
  std::vector<MethodMac> macs(energies.size());
  compound->Evaluate(energies).Macs(macs);
  const Compound fe2o3 = Parse("Fe2O3");
  double want = 0;
  for (const Constituent& part : fe2o3.constituents) want += part.massFraction * static_cast<float>(part.atomicNumber * 1000.0 / 8.0);
  EXPECT_EQ(macs[0].value->total, static_cast<float>(want));
  EXPECT_EQ(macs[1].noValue, "Power has no value below .5 keV");
  EXPECT_EQ(macs[2].noValue, "Power falls below zero for O at this energy");
  EXPECT_EQ(macs[3].noValue, "No value at an energy that is not above 0");

  auto [none, why] = ModelCompound<PowerLawModel>::Prepare(model, kRow, CompoundParts(*elements_, Parse("PbO")));
  EXPECT_FALSE(none);
  EXPECT_EQ(why, "Power has no data for Pb");

  std::vector<StepEdge> steps;
  for (const Constituent& part : fe2o3.constituents) model.AddSteps(part.atomicNumber, steps);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_TRUE(steps[1].SteppedAt(2.6f));
  EXPECT_FALSE(steps[1].SteppedAt(2.59f));
}

// The readers need no program: a file they cannot take gives no tables and
// the reason, naming the file and, where it has lines, the line.
TEST(CoreFiles, ReadersGiveTheTablesOrTheReason) {
  const std::string lines2Text = kFixtures + "absorb/mac30-text/LINES2.DAT";
  const Loaded<Mac30Tables> mac30 = ReadLines2Dat(lines2Text);
  EXPECT_FALSE(mac30);
  EXPECT_EQ(mac30.error, "Type mismatch: \"7o5\" is not a number in " + lines2Text + " on line 28");

  const Loaded<JtaTables> jta = ReadLinesDat(kFixtures + "absorb/macjta-short/LINES.DAT");
  EXPECT_FALSE(jta);
  EXPECT_THAT(jta.error, StartsWith("Input past end of file"));

  const std::string missing = (std::filesystem::temp_directory_path() / "vexal-core-test-missing" / "ABSORB.DAT").string();
  const Loaded<McMasterElements> mcmaster = ReadAbsorbDat(missing);
  EXPECT_FALSE(mcmaster);
  EXPECT_THAT(mcmaster.error, HasSubstr(missing));

  const MethodFiles shipped = ReadMethodFiles(kData);
  for (const MethodInfo& method : kMethods) EXPECT_EQ(shipped.Error(method.method), "") << method.name;
  EXPECT_EQ((*shipped.mcmaster.tables)[26].edges[0], 7.112f);  // the K edge of iron
}

}  // namespace
}  // namespace vexal
