// The modern references on their own: the reader of their tables, the
// evaluation of a curve (log-log, Elam's spline, steps at edges), compounds
// and scans over them, and the comparison's band, median and notes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/absorb/compound_mac.h"
#include "core/absorb/energy_scan.h"
#include "core/absorb/method_comparison.h"
#include "core/absorb/method_files.h"
#include "core/absorb/reference_dat.h"
#include "shipped_program.h"
#include "test_paths.h"

using enum vexal::MacMethod;

namespace vexal {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Two elements in the file's own format: O with an edge at 0.5 keV, Fe with
// two parts, one of them a spline.
constexpr const char* kTable =
    "# a reference for the tests\n"
    "\n"
    "O 8 total 4\n"
    "0.1 1000\n"
    "0.5 10\n"
    "0.5 40\n"
    "2.0 2.5\n"
    "# Fe\n"
    "Fe 26 photo 3 spline\n"
    "1 100 0\n"
    "2 25 0\n"
    "4 6.25 0\n"
    "Fe 26 coherent 2\r\n"
    "1 10\r\n"
    "4 10\r\n";

class References : public testing::ShippedProgramTest {
 protected:
  void SetUp() override {
    ShippedProgramTest::SetUp();
    elements_ = p->elements;
    loaded_ = ReadReferenceDat(scratch_.Write("REF.DAT", kTable));
    ASSERT_TRUE(loaded_) << loaded_.error;
  }

  // The fixture's table as each of the three references.
  MethodTables Tables() const {
    MethodTables tables{&elements_};
    tables.references.fill(loaded_.tables.get());
    return tables;
  }

  MethodMac At(const std::string& absorber, float keV, MacMethod reference = kChantler) const {
    return CompoundMethod::Prepare(Tables(), Parse(absorber), reference).At(keV);
  }

  testing::ScratchFolder scratch_;
  Loaded<ReferenceTable> loaded_;
  ElementTables elements_;
};

TEST_F(References, InterpolateLogLogAndStepAtRepeatedEnergies) {
  // ln MAC is linear in ln E: 1000 at 0.1 keV, 10 at 0.5 keV gives MAC = 10 (E / 0.5)^(-2.861...).
  const double slope = std::log(10.0 / 1000.0) / std::log(5.0);
  EXPECT_FLOAT_EQ(At("O", 0.2f).value->total, static_cast<float>(10.0 * std::pow(0.2 / 0.5, slope)));
  EXPECT_FLOAT_EQ(At("O", 1.0f).value->total, static_cast<float>(40.0 * std::pow(2.0, -2.0)));  // 40 to 2.5: E^-2
  // The edge: just below it the value below, at it and above the value above.
  EXPECT_FLOAT_EQ(At("O", 0.49999f).value->total, static_cast<float>(10.0 * std::pow(0.49999 / 0.5, slope)));
  EXPECT_FLOAT_EQ(At("O", 0.5f).value->total, 40.0f);
  // Tabulated energies give the tabulated values.
  EXPECT_FLOAT_EQ(At("O", 0.1f).value->total, 1000.0f);
  EXPECT_FLOAT_EQ(At("O", 2.0f).value->total, 2.5f);
}

TEST_F(References, SplineCurvesUseTheirSecondDerivatives) {
  // With second derivatives 0 the spline is the straight line: 100 E^-2.
  const MethodMac fe = At("Fe", 3.0f, kElam);
  ASSERT_TRUE(fe.value) << fe.noValue;
  EXPECT_FLOAT_EQ(fe.value->photo, static_cast<float>(100.0 / 9.0));
  EXPECT_FLOAT_EQ(fe.value->coherent, 10.0f);
  EXPECT_FLOAT_EQ(fe.value->total, static_cast<float>(100.0 / 9.0 + 10.0));

  // A spline holds a parabola exactly when given its second derivative: ln MAC = (ln E)^2.
  ReferenceCurve parabola{MacPart::kPhoto, {0, 1, 2}, {0, 1, 4}, {2, 2, 2}};
  EXPECT_DOUBLE_EQ(*parabola.LogMacAt(0.5), 0.25);
  EXPECT_DOUBLE_EQ(*parabola.LogMacAt(1.5), 2.25);
  EXPECT_FALSE(parabola.LogMacAt(2.0001));
  EXPECT_FALSE(parabola.LogMacAt(-0.0001));
}

TEST_F(References, CompoundsAndTheReasonsForNoValue) {
  // FeO by mass: the weighted sum of both elements' totals.
  const MethodMac feo = At("FeO", 1.0f);
  ASSERT_TRUE(feo.value) << feo.noValue;
  const Compound c = Parse("FeO");
  const double fe = c.constituents[1].massFraction, o = c.constituents[0].massFraction;
  EXPECT_FLOAT_EQ(feo.value->total, static_cast<float>(fe * 110.0 + o * 10.0));

  EXPECT_EQ(At("SiO2", 1.0f).noValue, "Chantler has no data for Si");
  EXPECT_EQ(At("U", 1.0f).noValue, "Chantler has no data for U");    // beyond the file
  EXPECT_EQ(At("Cf", 1.0f).noValue, "Chantler has no data for Cf");  // beyond the reference
  EXPECT_EQ(At("FeO", 0.2f).noValue, "Chantler has no value for Fe at this energy");
  EXPECT_EQ(At("O", 40.0f, kHenke).noValue, "Henke has no value above 30 keV");
  EXPECT_EQ(At("O", 0.005f, kHenke).noValue, "Henke has no value below .0999 keV");

  const MethodTables unread{&elements_};
  EXPECT_EQ(CompoundMethod::Prepare(unread, Parse("O"), kElam).At(1.0f).noValue,
            "The Elam data file could not be read");
}

// A table the reader takes can still hold a spline that overshoots between
// rows far apart: its point fails with the reason, as a method's arithmetic
// does, and no total of "inf" or "0" reaches a result or the comparison.
// A walk over many energies finds each curve's row from the last one: in any
// order of the energies (ascending, descending, shuffled), at every tabulated
// energy (edges and joins written twice included), between rows and beyond the
// ends it must give what a search of the rows gives, bit for bit.
TEST_F(References, AWalkGivesWhatASearchGivesInAnyOrder) {
  const MethodFiles files = ReadMethodFiles(testing::DataPath());
  for (const MacMethod reference : {kChantler, kElam, kHenke}) {
    const ReferenceTable& table = *files.references[*ReferenceIndex(reference)].tables;
    for (const int z : {1, 8, 26, 42, 82, 92}) {
      const ReferenceElement& element = table[z];
      std::vector<double> energies;
      for (const ReferenceCurve& curve : element.curves)
        for (std::size_t row = 0; row < curve.logEnergy.size(); ++row) {
          energies.push_back(curve.logEnergy[row]);
          if (row > 0) energies.push_back((curve.logEnergy[row] + curve.logEnergy[row - 1]) / 2);
        }
      energies.push_back(energies.front() - 1);
      energies.push_back(std::nextafter(energies.front(), -1e9));
      energies.push_back(energies.back() + 1);
      std::sort(energies.begin(), energies.end());
      std::vector<std::vector<double>> orders{energies, {energies.rbegin(), energies.rend()}, energies};
      std::shuffle(orders[2].begin(), orders[2].end(), std::mt19937(42));
      for (const std::vector<double>& order : orders) {
        ReferenceElement::Walk walk(element);
        std::size_t differ = 0;
        for (const double x : order) {
          const std::optional<MacValue> searched = element.At(x), walked = walk.At(x);
          const bool same = searched.has_value() == walked.has_value() &&
                            (!searched || (searched->total == walked->total && searched->photo == walked->photo &&
                                           searched->coherent == walked->coherent &&
                                           searched->incoherent == walked->incoherent));
          differ += same ? 0 : 1;
        }
        EXPECT_EQ(differ, 0u) << Row(reference).name << " Z " << z << ", " << order.size() << " energies";
      }
    }
  }
}

// The reasons as indices give what AtEach words per energy, each reason
// worded once however many energies share it.
TEST_F(References, NoValuesAtGiveAtEachsReasonsEachWordedOnce) {
  const std::vector<float> energies = {0.05f, 0.3f, 3.0f, 0.0f, 1.5f, 5.0f, 0.3f, -1.0f, 1e9f, 5.0f, 1e9f};
  for (const std::string absorber : {"O", "Fe", "FeO", "U"}) {
    const CompoundMethod compound = CompoundMethod::Prepare(Tables(), Parse(absorber), kChantler);
    const std::vector<MethodMac> macs = compound.AtEach(energies);
    const CompoundMethod::NoValues none = compound.NoValuesAt(energies);
    ASSERT_EQ(none.of.size(), energies.size());
    for (std::size_t j = 0; j < energies.size(); ++j) {
      EXPECT_EQ(none.of[j] < 0, macs[j].value.has_value()) << absorber << " at " << energies[j];
      if (none.of[j] >= 0) {
        EXPECT_EQ(none.texts.at(static_cast<std::size_t>(none.of[j])), macs[j].noValue);
      }
    }
    const std::set<std::string> distinct(none.texts.begin(), none.texts.end());
    EXPECT_EQ(distinct.size(), none.texts.size()) << absorber;
    EXPECT_LT(none.texts.size(), energies.size()) << absorber;
  }
}

TEST_F(References, ASplineBeyondAFloatIsAFailureNotAValue) {
  const struct {
    float second;
    const char* reason;
  } cases[] = {{-1e4f, "Elam fails for O: Overflow"}, {1e4f, "Elam fails for O: Underflow"}};
  for (const auto& c : cases) {
    const std::string d = std::to_string(c.second);
    const Loaded<ReferenceTable> wild =
        ReadReferenceDat(scratch_.Write("WILD.DAT", "O 8 photo 2 spline\n1e-6 1 " + d + "\n1e9 1 " + d + "\n"));
    ASSERT_TRUE(wild) << wild.error;
    MethodTables tables = Tables();
    tables.references[1] = wild.tables.get();
    const MethodMac o = CompoundMethod::Prepare(tables, Parse("O"), kElam).At(1.0f);
    EXPECT_FALSE(o.value) << o.value->total;
    EXPECT_EQ(o.noValue, c.reason);
    const MethodComparison compared = CompareAtLine(tables, Parse("O"), 1.0f, {});
    EXPECT_FALSE(compared.methods[kElam].value);
    EXPECT_THAT(compared.notes, ::testing::Contains(c.reason));
  }
}

// A ratio of references far apart is still written as a number.
TEST(RatioText, TwoDigitsWholeFromTenAndAnExponentBeyondALongLong) {
  const struct {
    double ratio;
    const char* text;
  } cases[] = {{0.4512, "0.45"}, {2.249, "2.2"}, {14.4, "14"}, {123456789.0, "123456789"}, {3.14e20, "3.1e+20"},
               {1e300, "1e+300"}};
  for (const auto& c : cases) EXPECT_EQ(RatioText(c.ratio), c.text) << c.ratio;
}

TEST_F(References, ScansStepAtTheirEdges) {
  MethodTables tables{&elements_};
  tables.references[0] = loaded_.tables.get();  // Chantler alone
  const std::vector<ScanPoint> points = ScanPoints(tables, Parse("O"), 0.2f, 1.0f, 3);
  std::vector<float> energies;
  for (const ScanPoint& point : points) energies.push_back(point.energy);
  // 0.2, 0.447 and 1 keV, and the pair at the edge: just below it and at it.
  ASSERT_EQ(energies.size(), 5u);
  EXPECT_LT(energies[2], 0.5f);
  EXPECT_GT(energies[2], 0.4999f);
  EXPECT_EQ(energies[3], 0.5f);
  EXPECT_NEAR(points[2].methods[kChantler].value->total, 10.0f, 1e-3f);
  EXPECT_EQ(points[3].methods[kChantler].value->total, 40.0f);
}

TEST_F(References, ReaderRefusesWhatItCannotUse) {
  const struct {
    const char* content;
    const char* error;  // after the path
  } cases[] = {
      {"O 8 total\n", "A curve's header must be: symbol, atomic number, part, count in PATH on line 1"},
      {"O 8 total 2 linear\n1 1\n2 2\n", "A curve's header must be: symbol, atomic number, part, count in PATH on line 1"},
      {"# c\nO 8 mu 2\n", "Unknown part \"mu\" in PATH on line 2"},
      {"O 0 total 2\n", "Atomic number 0 outside 1 to 100 in PATH on line 1"},
      {"O x total 2\n", "\"x\" is no atomic number in PATH on line 1"},
      {"O 8 total 1\n1 1\n", "A curve needs two rows at least in PATH on line 1"},
      {"O 8 total 2\n1 1\n", "The file ends inside a curve of 2 rows in PATH on line 2"},
      {"O 8 total 2\n1 1\n2\n", "A row must hold 2 numbers in PATH on line 3"},
      {"O 8 photo 2 spline\n1 1 0\n2 2\n", "A row must hold 3 numbers in PATH on line 3"},
      {"O 8 total 2\n1 1\n2 1e\n", "\"1e\" is no MAC in PATH on line 3"},
      {"O 8 total 2\n1 1\n2 0\n", "A MAC must lie between 1e-20 and 1e9 cm²/g in PATH on line 3"},
      // Values a float cannot hold, or holds as 0, and what is no number at all.
      {"O 8 total 2\n1 1e308\n2 1\n", "A MAC must lie between 1e-20 and 1e9 cm²/g in PATH on line 2"},
      {"O 8 total 2\n1 1\n2 3.5e38\n", "A MAC must lie between 1e-20 and 1e9 cm²/g in PATH on line 3"},
      {"O 8 total 2\n1 1\n2 1e-320\n", "A MAC must lie between 1e-20 and 1e9 cm²/g in PATH on line 3"},
      {"O 8 total 2\n1 1\n2 nan\n", "A MAC must lie between 1e-20 and 1e9 cm²/g in PATH on line 3"},
      {"O 8 total 2\n1 inf\n2 1\n", "A MAC must lie between 1e-20 and 1e9 cm²/g in PATH on line 2"},
      {"O 8 photo 2 spline\n1 1 0\n2 1 nan\n", "A second derivative must lie between -1e4 and 1e4 in PATH on line 3"},
      {"O 8 photo 2 spline\n1 1 -inf\n2 1 0\n", "A second derivative must lie between -1e4 and 1e4 in PATH on line 2"},
      {"O 8 photo 2 spline\n1 1 1e300\n2 1 0\n", "A second derivative must lie between -1e4 and 1e4 in PATH on line 2"},
      {"O 8 total 3\n1 1\n2 2\n2 1\n", "A curve must not end at a repeated energy in PATH on line 4"},
      {"O 8 total 2\n1 1\n-2 1\n", "An energy must be above 0 in PATH on line 3"},
      {"O 8 total 2\n2 1\n1 1\n", "The energies must not fall in PATH on line 3"},
      {"O 8 total 2\n1 1\n2 1\nC 6 total 2\n1 1\n2 1\nO 8 total 2\n1 1\n2 1\n",
       "Atomic number 8 is given twice in PATH on line 7"},
  };
  for (const auto& c : cases) {
    const std::string path = scratch_.Write("BAD.DAT", c.content);
    const Loaded<ReferenceTable> bad = ReadReferenceDat(path);
    std::string expected = c.error;
    expected.replace(expected.find("PATH"), 4, path);
    EXPECT_FALSE(bad) << c.content;
    EXPECT_EQ(bad.error, expected) << c.content;
  }
  EXPECT_THAT(ReadReferenceDat(scratch_.ProgramPath() + "NONE.DAT").error, HasSubstr("NONE.DAT"));
}

// Every method and reference read from a folder by the pure readers: a file
// that cannot be read leaves its tables unset and its reason.
TEST_F(References, MethodFilesReadEveryRowsFile) {
  const std::string folder = scratch_.CopyFilesOf(testing::DataPath(), {"CHANTLER.DAT", "ELAM.DAT", "HENKE.DAT"});
  scratch_.Write("ELAM.DAT", kTable);
  scratch_.Write("henke.dat", "O 8 total 2\n1 1\n");  // found whatever its letter case, and broken
  const MethodFiles files = ReadMethodFiles(scratch_.path().string());
  const MethodTables tables = files.View(elements_);
  EXPECT_NE(tables.mcmaster, nullptr);
  EXPECT_NE(tables.mac30Edges, nullptr);
  EXPECT_NE(tables.jtaEdges, nullptr);
  EXPECT_EQ(tables.references[0], nullptr);
  EXPECT_NE(tables.references[1], nullptr);
  EXPECT_EQ(tables.references[2], nullptr);
  EXPECT_THAT(files.Error(kChantler), HasSubstr(folder + "CHANTLER.DAT"));
  EXPECT_EQ(files.Error(kElam), "");
  EXPECT_THAT(files.Error(kHenke), HasSubstr("The file ends inside a curve of 2 rows"));
  EXPECT_EQ(files.Error(kMacJta), "");
}

}  // namespace
}  // namespace vexal
