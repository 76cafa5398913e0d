/*
 * Builds the JSON documents from numbers that are first written as text and then parsed back, so
 * that JSON carries the digits of the text form. ComparisonJson is the outer document: it walks
 * kMethods for the rows and gets each total through ComparedTotal.
 */
#include "script_json.h"

#include <charconv>

#include "core/misc/format.h"

namespace vexal {

std::string MacText(std::optional<double> mac) {
  if (!mac) return {};
  char buffer[32];
  // The general format drops trailing zeros and picks an exponent where it is shorter: 1234.567891
  // gives "1234.56789", 0.5 gives "0.5".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, *mac, std::chars_format::general, 9);
  return std::string(buffer, result.ptr);
}

std::string EnergyText(float keV) { return ShortestNumber(keV); }

nlohmann::ordered_json JsonNumber(const std::string& text) {
  if (text.empty()) return nullptr;
  double value = 0.0;
  // Parsed as a double from the text: the single nearest 6.4, widened directly, would come out as
  // 6.400000095367432.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string KindText(MethodKind kind) {
  switch (kind) {
    case MethodKind::kMethod: return "method";
    case MethodKind::kReference: return "reference";
    case MethodKind::kRecommended: break;
  }
  return "recommended";
}

std::optional<double> ComparedTotal(const MethodComparison& c, MacMethod m) {
  // The recommended row takes its value from c.recommended, not from its own entry in c.methods.
  if (Row(m).kind != MethodKind::kRecommended) return c.methods[m].Total();
  if (!c.recommended) return std::nullopt;
  return c.recommended->mac;
}

nlohmann::ordered_json CompositionJson(const ElementTables& elements, const Compound& absorber) {
  nlohmann::ordered_json composition = nlohmann::ordered_json::array();
  // The target is already an array, so the two pairs are appended together as one object.
  // Fractions go in as stored, not cut to 9 digits.
  for (const Constituent& part : absorber.constituents)
    composition.push_back({{"element", ConstituentSymbol(elements, part)}, {"mass_fraction", part.massFraction}});
  return composition;
}

nlohmann::ordered_json ComparisonJson(std::string_view emitter, std::string_view line, const ElementTables& elements,
                                      const Compound& absorber, const MethodComparison& c,
                                      const std::vector<MeasuredMac>& measured, std::size_t measuredNotShown) {
  nlohmann::ordered_json methods = nlohmann::ordered_json::array();
  for (const MethodInfo& m : kMethods) {
    // One index serves methods, ratioToMedian, outsideBand and offMedian, which must therefore
    // share their order.
    const auto i = Index(m.method);
    const MethodMac& mac = c.methods[i];
    nlohmann::ordered_json entry = {
        {"method", std::string(m.key)}, {"kind", KindText(m.kind)},
        {"mac_cm2g", JsonNumber(MacText(ComparedTotal(c, m.method)))}};
    // References and the recommended row lack these two keys altogether, so a reader must test for
    // them.
    if (m.kind == MethodKind::kMethod) {
      entry["ratio_to_median"] = JsonNumber(MacText(c.ratioToMedian[i]));
      entry["outside_band"] = c.outsideBand[i];
    }
    entry["off_median"] = c.offMedian[i];
    // Present just where mac_cm2g is null.
    if (!ComparedTotal(c, m.method)) entry["no_value"] = mac.noValue;
    methods.push_back(std::move(entry));
  }
  nlohmann::ordered_json measuredJson = nlohmann::ordered_json::array();
  for (const MeasuredMac& m : measured)
    measuredJson.push_back(
        {{"mac_cm2g", JsonNumber(MacText(m.mac))}, {"source", m.source}, {"literature", m.literature}});
  // This and the nearest edge stay null when there is none; their keys are still written.
  nlohmann::ordered_json recommended = nullptr;
  if (c.recommended)
    recommended = {{"mac_cm2g", JsonNumber(MacText(c.recommended->mac))},
                   {"uncertainty_percent", JsonNumber(MacText(c.recommended->uncertaintyPercent))},
                   {"basis", std::string(BasisKey(c.recommended->basis))},
                   {"basis_text", c.recommended->basisText}};
  nlohmann::ordered_json edge = nullptr;
  if (c.nearestEdge) {
    edge = {{"label", c.nearestEdge->label},
            {"energy_keV", JsonNumber(EnergyText(c.nearestEdge->energy))},
            {"distance_eV", JsonNumber(EnergyText(c.edgeDistanceEv))}};
  }
  // ordered_json keeps insertion order, so the order here is the order of the output.
  return {{"emitter", std::string(emitter)},
          {"line", std::string(line)},
          {"absorber", absorber.text},
          {"composition", CompositionJson(elements, absorber)},
          {"line_energy_keV", JsonNumber(EnergyText(c.lineEnergy))},
          {"methods", std::move(methods)},
          {"references_median_cm2g", JsonNumber(MacText(c.referenceMedian))},
          {"measured", std::move(measuredJson)},
          {"measured_not_shown", measuredNotShown},
          {"recommended", std::move(recommended)},
          {"spread_percent", JsonNumber(MacText(c.spreadPercent))},
          {"spread_high", c.spreadHigh},
          {"nearest_edge", std::move(edge)},
          {"edge_near", c.edgeNear},
          {"notes", c.notes}};
}

}  // namespace vexal
