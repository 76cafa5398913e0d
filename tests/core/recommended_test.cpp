// The recommended MAC in the core: the rule's choice of rows by the class of
// the energy, the measured records before it, and the texts every front end
// shows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/absorb/recommended.h"
#include "core/absorb/recommended_rule.h"

namespace vexal {
namespace {

// Ta's edges in keV: K, L1..L3, M1..M5 (the M5 edge 1.7351 keV, 5 eV below Si K-alpha).
constexpr ShellEdges kTa{67.4164f, 11.6815f, 11.1361f, 9.8811f, 2.708f, 2.4687f, 2.194f, 1.7932f, 1.7351f};
// Fe's: the L3 edge 0.7067 keV, 2 eV above Fe L-alpha.
constexpr ShellEdges kFe{7.112f, 0.8461f, 0.7211f, 0.7067f, 0.0911f, 0.0527f, 0.0527f, 0, 0};

// The four inputs stand in a fixed order: MAC30 first and Elam third, with the other references
// second and fourth. Near an M4 or M5 edge the third is taken alone if it has a value; otherwise
// the median of the rows that have one is the result.
TEST(RecommendedRule, TakesElamNearAnM45EdgeAndTheMedianOfMac30AndTheReferencesElsewhere) {
  // A NaN here is a present value, not an absent one. It has to be dropped before the median,
  // since it compares false with every number and would upset the ordering.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    float keV;
    ShellEdges edges;
    RuleInputs rows;
    std::optional<double> mac;
    RuleClass ruleClass;
    double uncertainty;
    const char* basis;
  };
  // Worked values: 90, 100, 110, 300 give (100 + 110) / 2 = 105, and 1698, 2749, 3305 without Elam
  // give 2749. The nearness limit lies between 1.7351 - 1.6852 = 0.0499 keV, which is near, and
  // 1.7351 - 1.6849 = 0.0502 keV, which is not. The class follows the energy and edges alone, so a
  // missing Elam value changes the basis but keeps the 18 %.
  const Case cases[] = {
      {"four rows: the mean of the middle two", 0.5249f, kFe, {100.0, 300.0, 90.0, 110.0}, 105.0,
       RuleClass::kElsewhere, 11.0, "MAC30 and the references"},
      {"MAC30 without a value: the middle of three", 0.1833f, kTa, {std::nullopt, 80.0, 70.0, 75.0}, 75.0,
       RuleClass::kElsewhere, 11.0, "MAC30 and the references"},
      {"a row that is no number is passed over", 0.5249f, kFe, {nan, 80.0, 70.0, 75.0}, 75.0, RuleClass::kElsewhere,
       11.0, "MAC30 and the references"},
      {"5 eV above Ta M5: Elam alone", 1.7400f, kTa, {1698.0, 3305.0, 1501.0, 2749.0}, 1501.0,
       RuleClass::kNearM45Edge, 18.0, "Elam, near an M4,5 edge"},
      {"49.9 eV below Ta M5 is near", 1.6852f, kTa, {10.0, 20.0, 30.0, 40.0}, 30.0, RuleClass::kNearM45Edge, 18.0,
       "Elam, near an M4,5 edge"},
      {"50.2 eV below Ta M5 is not", 1.6849f, kTa, {10.0, 20.0, 30.0, 40.0}, 25.0, RuleClass::kElsewhere, 11.0,
       "MAC30 and the references"},
      {"near Ta M5 without Elam: the median, with the edge's uncertainty", 1.7400f, kTa,
       {1698.0, 3305.0, std::nullopt, 2749.0}, 2749.0, RuleClass::kNearM45Edge, 18.0, "MAC30 and the references"},
      {"Fe L-alpha at its own L3 edge", 0.7050f, kFe, {2300.0, 2400.0, 2350.0, 2320.0}, 2335.0, RuleClass::kAtL23Edge,
       50.0, "MAC30 and the references"},
      {"no row gives a value", 0.5249f, kFe, {}, std::nullopt, RuleClass::kElsewhere, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<RuleValue> got = ApplyRule(c.keV, c.edges, c.rows);
    // Whether there is a value is settled first, because the checks below dereference both
    // optionals; a failure here ends the whole test, not just this case.
    ASSERT_EQ(got.has_value(), c.mac.has_value());
    if (!got) continue;
    EXPECT_DOUBLE_EQ(got->mac, *c.mac);
    EXPECT_EQ(got->ruleClass, c.ruleClass);
    EXPECT_EQ(got->uncertaintyPercent, c.uncertainty);
    EXPECT_EQ(RuleBasisText(*got), c.basis);
  }
}

// Emitter, line and absorber are the same in every record, so the cases differ only in value,
// source and whether the record is from the literature.
MeasuredMac Record(double mac, const char* source, bool literature) {
  MeasuredMac m;
  m.emitter = 5;
  m.line = "ka";
  m.absorber = 40;
  m.mac = mac;
  m.source = source;
  m.literature = literature;
  return m;
}

TEST(RecommendAtLine, TakesTheAnalystsRecordsThenTheLiteratureThenTheRule) {
  const Recommendation rule{7431.4, 11.0, RecommendedBasis::kRule, "MAC30 and the references"};
  // The second record has no source, so the text for the pair names only the first one's.
  const MeasuredMac own = Record(4000, "Our SX100", false), other = Record(4200, "", false);
  const MeasuredMac bastin = Record(4100, "Bastin & Heijligers 1985-1989", true),
                    pouchou = Record(4400, "Pouchou & Pichoir 1991", true);
  struct Case {
    const char* what;
    std::vector<MeasuredMac> measured;
    std::optional<Recommendation> rule;
    std::optional<std::string> text;
    RecommendedBasis basis;
  };
  // The spread of two records is half their difference over the mean: 4100 and 4400 give 4250 and
  // 150 / 4250 = 3.5 %, shown as 4 %. For 4000 and 4200 it is 100 / 4100 = 2.4 %, shown as 3 %,
  // the same as for a single record. A record of 0 must not count as measured, or it would hide
  // the rule's value.
  const Case cases[] = {
      {"the analyst's own record before the literature's", {own, bastin, pouchou}, rule,
       "4000 cm²/g ± 3 % (measured, Our SX100)", RecommendedBasis::kMeasured},
      {"two own records: their mean and spread", {own, other}, rule, "4100 cm²/g ± 3 % (measured, Our SX100)",
       RecommendedBasis::kMeasured},
      {"two papers: their mean, their spread rounded up", {bastin, pouchou}, rule,
       "4250 cm²/g ± 4 % (literature, Bastin & Heijligers 1985-1989 and Pouchou & Pichoir 1991)",
       RecommendedBasis::kLiterature},
      {"nothing measured: the rule, to four digits", {}, rule, "7431 cm²/g ± 11 % (MAC30 and the references)",
       RecommendedBasis::kRule},
      {"a record that is not above 0 is passed over", {Record(0, "", false)}, rule,
       "7431 cm²/g ± 11 % (MAC30 and the references)", RecommendedBasis::kRule},
      {"neither", {}, std::nullopt, std::nullopt, RecommendedBasis::kRule},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Recommendation> got = RecommendAtLine(c.measured, c.rule);
    ASSERT_EQ(got.has_value(), c.text.has_value());
    if (!got) continue;
    EXPECT_EQ(RecommendedText(*got), *c.text);
    EXPECT_EQ(got->basis, c.basis);
  }
}

// The note gives the row's value over the recommended one to two significant digits, and an empty
// string means the row is close enough. The basis picks the wording: a literature value is called
// measured, a rule's value recommended.
TEST(RecommendAtLine, SaysWhenARowIsMoreThan25PercentOff) {
  const Recommendation measured{4250, 4, RecommendedBasis::kLiterature, "literature"};
  const Recommendation rule{3903, 11, RecommendedBasis::kRule, "MAC30 and the references"};
  // 274329.125 / 4250 = 64.5, written as 65.
  EXPECT_EQ(OffRecommendedNote("MACJTA", 274329.125, measured),
            "MACJTA is 65 times the measured value here (4250 cm²/g): see Recommended");
  EXPECT_EQ(OffRecommendedNote("MACJTA", 8160.287, rule),
            "MACJTA is 2.1 times the recommended value here (3903 cm²/g): see Recommended");
  // 3000 is only 23 % below 3903 and still gets a note: the distance is judged as a ratio either
  // way, and 3903 / 3000 = 1.30 is beyond 1.25.
  EXPECT_EQ(OffRecommendedNote("Henke", 3000, rule),
            "Henke is 0.77 times the recommended value here (3903 cm²/g): see Recommended");
  EXPECT_EQ(OffRecommendedNote("MAC30", 3976.04, rule), "");
  EXPECT_EQ(OffRecommendedNote("MAC30", 4878, rule), "");  // 1.2498 times
}

}  // namespace
}  // namespace vexal
