// What a MAC method gives at one energy: a value with its parts, or no value
// and the reason. MACs in cm²/g.
#pragma once

#include <optional>
#include <string>

namespace vexal {

struct MacValue {
  float photo = 0, coherent = 0, incoherent = 0, total = 0;  // only McMaster gives the three parts
};

// One method's MAC, or why there is none.
struct MethodMac {
  std::optional<MacValue> value;
  std::string noValue;  // why there is no value, empty when there is

  // The total, none without a value.
  std::optional<double> Total() const { return value ? std::optional<double>(value->total) : std::nullopt; }
};

}  // namespace vexal
