// The recommended MAC as a model: the rule of recommended_rule.h over MAC30's
// and the references' models and the elements' edges. Energies in keV, MACs
// in cm²/g.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/absorb/mac30_model.h"
#include "core/absorb/mac_model.h"
#include "core/absorb/model_facts.h"
#include "core/absorb/recommended_rule.h"
#include "core/absorb/reference_model.h"
#include "core/misc/one_based.h"

namespace vexal {


// Elam's elements (its tables run furthest), from the lowest energy any
// reference tabulates to the highest.
inline constexpr ModelFacts kRecommendedFacts{false, 98, {}, 0.00101f, 966.28f, 0.0f};

class RecommendedModel {
 public:
  static constexpr ModelFacts kFacts = kRecommendedFacts;
  static constexpr PointNoValue kPointNoValue = PointNoValue::kNotTabulated;
  static constexpr std::size_t kReferenceRows = 3;  // Chantler, Elam, Henke, in the order of the method table

  struct Point {
    float keV;
    Mac30Model::Point mac30;
    ReferenceModel::Point reference;
  };

  class Absorber {
   public:
    Absorber(std::optional<Mac30Model::Absorber> mac30,
             std::array<std::optional<ReferenceModel::Absorber>, kReferenceRows> references, const ShellEdges& edges)
        : mac30_(std::move(mac30)), references_(std::move(references)), edges_(edges) {}
    // The rule's value with its uncertainty; none where no row it takes gives a value.
    std::optional<RuleValue> Rule(const Point& point) const;
    std::optional<MacValue> At(const Point& point) const { return ValueOf(Rule(point)); }

    // At over many points, the references walked (reference_model.h).
    class Walk {
     public:
      explicit Walk(const Absorber& absorber);
      std::optional<MacValue> At(const Point& point);
      // At over a block: each row's block, then the rule at each point.
      void AtBlock(std::span<const Point> points, std::span<MacValue> macs, std::span<BlockMac> got);

     private:
      const Absorber* absorber_;
      std::array<std::optional<ReferenceModel::Absorber::Walk>, kReferenceRows> references_;
    };
    Walk Walker() const { return Walk(*this); }

   private:
    static std::optional<MacValue> ValueOf(const std::optional<RuleValue>& rule) {
      if (!rule) return std::nullopt;
      return MacValue{0, 0, 0, static_cast<float>(rule->mac)};
    }
    // Rule, each reference evaluated by `references` (the absorbers or their walkers).
    template <class References>
    std::optional<RuleValue> Rule(const Point& point, References& references) const;

    std::optional<Mac30Model::Absorber> mac30_;
    std::array<std::optional<ReferenceModel::Absorber>, kReferenceRows> references_;
    ShellEdges edges_;
  };

  // Over MAC30's model where its tables were read, the references' models
  // where theirs were (Chantler, Elam, Henke) and the elements' edges (none:
  // every energy is in the rule's general class).
  RecommendedModel(std::optional<Mac30Model> mac30, std::array<std::optional<ReferenceModel>, kReferenceRows> references,
                   const EdgeTable* edges)
      : mac30_(std::move(mac30)), references_(std::move(references)), edges_(edges) {}

  static Point PointAt(float keV) { return {keV, Mac30Model::PointAt(keV), ReferenceModel::PointAt(keV)}; }
  // PointAt over a block of any energies (MAC30's point of one not above 0 is not used).
  static void PointsAt(std::span<const float> keV, std::span<Point> points);
  // None where no row the rule takes covers the element.
  std::optional<Absorber> Prepare(int16_t z) const;
  // The steps of every row it takes. Where the rule turns to Elam alone, 50 eV
  // from an M4,5 edge, the scan puts no point of its own.
  void AddSteps(int16_t z, std::vector<StepEdge>& steps) const;

 private:
  ShellEdges EdgesOf(int16_t z) const;

  std::optional<Mac30Model> mac30_;
  std::array<std::optional<ReferenceModel>, kReferenceRows> references_;
  const EdgeTable* edges_;
};

static_assert(MacModel<RecommendedModel>);

}  // namespace vexal
