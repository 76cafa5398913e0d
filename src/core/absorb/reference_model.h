// A modern reference (Chantler, Elam, Henke) as a model over its tables
// (reference_dat.h): each element's curves, evaluated as their authors
// evaluate them. Energies in keV, MACs in cm²/g.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/absorb/mac_model.h"
#include "core/absorb/model_facts.h"
#include "core/absorb/reference_curve.h"

namespace vexal {

// The elements and energies each reference's tables cover (where one
// element's table ends sooner, that element has no value there). Elam and
// Henke give the parts: Henke's tables hold photoabsorption alone, and
// HENKE.DAT adds Elam's scattering to it, so its total starts where Elam's
// scattering does. Every reference gives the total attenuation.
inline constexpr ModelFacts kChantlerFacts{false, 92, {}, 0.00101f, 966.28f, 0.0f};
inline constexpr ModelFacts kElamFacts{true, 98, {}, 0.0999f, 800.03f, 0.0f};
inline constexpr ModelFacts kHenkeFacts{true, 92, {}, 0.0999f, 30.0f, 0.0f};

class ReferenceModel {
 public:
  static constexpr PointNoValue kPointNoValue = PointNoValue::kNotTabulated;

  struct Point {
    double logKeV;  // ln(keV), double precision
  };

  class Absorber {
   public:
    explicit Absorber(const ReferenceElement& element) : element_(&element) {}
    std::optional<MacValue> At(const Point& point) const { return element_->At(point.logKeV); }

    // At over many points, which finds the rows of ascending energies without a search.
    class Walk {
     public:
      explicit Walk(const ReferenceElement& element) : walk_(element) {}
      std::optional<MacValue> At(const Point& point) { return walk_.At(point.logKeV); }
      void AtBlock(std::span<const Point> points, std::span<MacValue> macs, std::span<BlockMac> got);

     private:
      ReferenceElement::Walk walk_;
    };
    Walk Walker() const { return Walk(*element_); }

   private:
    const ReferenceElement* element_;
  };

  explicit ReferenceModel(const ReferenceTable& table) : table_(&table) {}

  static Point PointAt(float keV) { return {std::log(static_cast<double>(keV))}; }
  static void PointsAt(std::span<const float> keV, std::span<Point> points);
  // None where the reference does not tabulate the element.
  std::optional<Absorber> Prepare(int16_t z) const;
  // The curves' repeated energies where the MAC steps (a repeated energy with
  // one MAC only joins two pieces of a spline).
  void AddSteps(int16_t z, std::vector<StepEdge>& steps) const;

 private:
  const ReferenceTable* table_;
};

}  // namespace vexal
