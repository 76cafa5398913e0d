// The block path of every model (vector exp and log over many points, the
// compound, the scan, the Python module and `energy -` take it) against the
// one-point path (the procedures' own arithmetic): a million random points
// per model, absorber by absorber, the energies in ascending order for half
// the absorbers and shuffled for the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/absorb/method_files.h"
#include "core/absorb/model_compound.h"
#include "core/element/elements_dat.h"
#include "core/misc/batch_math.h"

namespace vexal {
namespace {

const std::string kData = std::string(VEXAL_DATA_DIR) + "/";

// Units in the last place of single precision between a and b (finite, same sign).
int64_t UlpsApart(float a, float b) {
  return std::abs(static_cast<int64_t>(std::bit_cast<int32_t>(a)) - static_cast<int64_t>(std::bit_cast<int32_t>(b)));
}

struct Tally {
  std::size_t points = 0, differ = 0, mismatched = 0;  // mismatched: a value on one path, none or a failure on the other
  int64_t mostUlps = 0;

  void Add(const std::optional<MacValue>& one, bool oneFailed, const std::optional<MacValue>& block, bool blockFailed) {
    ++points;
    if (oneFailed != blockFailed || one.has_value() != block.has_value()) {
      ++mismatched;
      return;
    }
    if (!one) return;
    const int64_t ulps = std::max({UlpsApart(one->total, block->total), UlpsApart(one->photo, block->photo),
                                   UlpsApart(one->coherent, block->coherent),
                                   UlpsApart(one->incoherent, block->incoherent)});
    if (ulps > 0) ++differ;
    mostUlps = std::max(mostUlps, ulps);
  }
};

// The one-point path's value, and whether its arithmetic failed.
template <class Absorber, class Point>
std::pair<std::optional<MacValue>, bool> OnePoint(const Absorber& absorber, const Point& point) {
  try {
    return {absorber.At(point), false};
  } catch (const std::exception&) {
    return {std::nullopt, true};
  }
}

template <MacModel M>
Tally CompareBlocks(const M& model, const MethodInfo& row, std::size_t pointsPerModel) {
  Tally tally;
  std::mt19937 random(2026);
  // Beyond the row's range on both sides: the models take any energy.
  std::uniform_real_distribution<double> logKeV(std::log(row.lowestKeV / 2.0), std::log(row.highestKeV * 2.0));
  std::vector<std::pair<int16_t, typename M::Absorber>> absorbers;
  for (int16_t z = 1; z <= row.lastAbsorber; ++z)
    if (std::optional<typename M::Absorber> absorber = model.Prepare(z)) absorbers.emplace_back(z, std::move(*absorber));
  const std::size_t perAbsorber = pointsPerModel / absorbers.size() + 1;
  for (const auto& [z, absorber] : absorbers) {
    std::vector<float> energies(perAbsorber);
    for (float& e : energies) e = static_cast<float>(std::exp(logKeV(random)));
    if (z % 2 == 0)
      std::sort(energies.begin(), energies.end());
    else
      energies[0] = -1.0f;  // an energy no model takes

    std::vector<typename M::Point> points(energies.size());
    PointsAt<M>(energies, points, [](std::size_t) { return false; });
    std::vector<std::optional<MacValue>> block(energies.size());
    std::vector<bool> blockFailed(energies.size());
    auto&& walker = WalkerOf(absorber);
    EachMac(
        walker, std::span<const typename M::Point>(points), [](std::size_t) { return false; },
        [&](std::size_t j, const std::optional<MacValue>& mac) { block[j] = mac; },
        [&](std::size_t j, const std::exception&) { blockFailed[j] = true; });

    for (std::size_t j = 0; j < energies.size(); ++j) {
      const auto [one, oneFailed] = OnePoint(absorber, M::PointAt(energies[j]));
      tally.Add(one, oneFailed, block[j], blockFailed[j]);
    }
  }
  return tally;
}

TEST(BlockMac, EveryModelsBlocksGiveItsOnePointValuesWithinAUnitInTheLastPlace) {
  const ElementTables elements = ReadElementsDat(kData + "ELEMENTS.DAT");
  const MethodFiles files = ReadMethodFiles(kData);
  for (const MethodInfo& row : kMethods) {
    const std::optional<AnyModel> model = ModelFor(files.View(elements), row.method);
    ASSERT_TRUE(model) << row.name;
    const std::size_t points = row.kind == MethodKind::kRecommended ? 200'000 : 1'000'000;
    const Tally tally = std::visit([&](const auto& m) { return CompareBlocks(m, row, points); }, *model);
    EXPECT_GE(tally.points, points) << row.name;
    EXPECT_EQ(tally.mismatched, 0u) << row.name;
    EXPECT_LE(tally.mostUlps, 1) << row.name;
    // A value that differs at all is a rare tie of the rounding to single precision.
    EXPECT_LE(tally.differ, tally.points / 100'000) << row.name;
    std::printf("%-12s %zu points, %zu differ by at most %lld ulp (%s, %d doubles a vector)\n",
                std::string(row.name).c_str(), tally.points, tally.differ, static_cast<long long>(tally.mostUlps),
                BatchMathTarget(), BatchMathLanes());
  }
}

// The batch exp and log against the standard library's, over the vector
// code's range, beyond it, at its special values, in place and not, at
// every length of a last, partial vector.
TEST(BatchMath, ExpAndLogAreTheStandardOnesWithinAFewUnitsInTheLastPlace) {
  std::mt19937 random(1);
  std::uniform_real_distribution<double> exponent(-745.0, 745.0), logOf(-300.0, 300.0);
  constexpr double kInf = std::numeric_limits<double>::infinity(), kNaN = std::numeric_limits<double>::quiet_NaN();
  const auto ulpsApart = [](double a, double b) {
    if (a == b || (std::isnan(a) && std::isnan(b))) return int64_t{0};
    if (!std::isfinite(a) || !std::isfinite(b)) return std::numeric_limits<int64_t>::max();
    return std::abs(std::bit_cast<int64_t>(a) - std::bit_cast<int64_t>(b));
  };
  for (std::size_t n : {0, 1, 3, 7, 8, 9, 255, 256, 257, 1000}) {
    std::vector<double> x(n), y(n);
    for (double& v : x) v = exponent(random);
    std::vector<double> specials = {0.0, -0.0, 700.0, 709.7, 710.0, -708.0, -746.0, kInf, -kInf, kNaN};
    for (std::size_t i = 0; i < n && i < specials.size(); ++i) x[i * 97 % n] = specials[i];
    ExpEach(x, y);
    for (std::size_t i = 0; i < n; ++i) EXPECT_LE(ulpsApart(y[i], std::exp(x[i])), 1) << "exp " << x[i];

    for (double& v : x) v = std::exp(logOf(random));
    specials = {1.0, 0.0, -1.0, 4.9e-324, 2.2e-308, std::numeric_limits<double>::max(), kInf, kNaN, -kInf};
    for (std::size_t i = 0; i < n && i < specials.size(); ++i) x[i * 97 % n] = specials[i];
    std::vector<double> inPlace = x;
    LogEach(x, y);
    LogEach(inPlace, inPlace);
    for (std::size_t i = 0; i < n; ++i) {
      EXPECT_LE(ulpsApart(y[i], std::log(x[i])), 4) << "log " << x[i];
      EXPECT_EQ(std::bit_cast<int64_t>(y[i]), std::bit_cast<int64_t>(inPlace[i]));
    }
  }
}

// The quotients are the scalar division's, bit for bit, and the range check
// finds the one number outside at any place of a block of any length.
TEST(BatchMath, QuotientsAreExactAndTheRangeCheckFindsEachNumberOutside) {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> keV(0.1f, 40.0f);
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
  for (std::size_t n : {1, 7, 8, 9, 16, 17, 255, 256}) {
    std::vector<double> x(n), q(n);
    for (double& v : x) v = keV(random);
    x[n / 2] = 0.0;  // 12.398 / 0 is infinite, as the scalar division gives it
    QuotientEach(12.398, x, q);
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(q[i], 12.398 / x[i]) << x[i];

    std::vector<float> e(n);
    for (float& v : e) v = keV(random);
    EXPECT_TRUE(AllWithin(e, 0.1f, 40.0f)) << n;
    for (const float outside : {0.0999f, 40.001f, -1.0f, kNaN, kInf}) {
      for (const std::size_t at : {std::size_t{0}, n / 2, n - 1}) {
        std::vector<float> one = e;
        one[at] = outside;
        EXPECT_FALSE(AllWithin(one, 0.1f, 40.0f)) << outside << " at " << at << " of " << n;
      }
    }
  }
  EXPECT_TRUE(AllWithin({}, 1.0f, 2.0f));
}

// Each point's polynomial by its chosen set of coefficients, and by one set
// for all: the scalar expression's bits, at every length of a last, partial vector.
TEST(BatchMath, ChosenPolynomialsAreTheScalarExpressionsBits) {
  std::mt19937 random(4);
  std::uniform_real_distribution<double> coefficient(-3.0, 3.0), logKeV(-2.0, 7.0);
  std::vector<std::array<double, 4>> sets(10);
  for (auto& set : sets)
    for (double& c : set) c = static_cast<float>(coefficient(random));
  for (std::size_t n : {1, 7, 8, 9, 255, 256}) {
    std::vector<double> x(n), out(n);
    std::vector<int32_t> which(n);
    for (std::size_t i = 0; i < n; ++i) {
      x[i] = static_cast<float>(logKeV(random));
      which[i] = static_cast<int32_t>(random() % sets.size());
    }
    SinglePolynomialEach(x, sets, which, out);
    for (std::size_t i = 0; i < n; ++i) {
      const std::array<double, 4>& c = sets[static_cast<std::size_t>(which[i])];
      const double v = x[i];
      EXPECT_EQ(out[i], static_cast<float>(c[0] + c[1] * v + c[2] * v * v + c[3] * v * v * v)) << i << " of " << n;
    }
    const std::array<double, 4>& one = sets[3];  // one set for every x
    SinglePolynomialEach(x, one, out);
    for (std::size_t i = 0; i < n; ++i) {
      const double v = x[i];
      EXPECT_EQ(out[i], static_cast<float>(one[0] + one[1] * v + one[2] * v * v + one[3] * v * v * v)) << i;
    }
  }
}

}  // namespace
}  // namespace vexal
