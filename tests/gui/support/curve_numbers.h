// The plot's curves by number, as the chart numbers them: the rows of the
// method table.
#pragma once

#include "core/absorb/methods.h"

namespace vexal::testing {

constexpr int kMcMaster = static_cast<int>(Index(MacMethod::kMcMaster));
constexpr int kMac30 = static_cast<int>(Index(MacMethod::kMac30));
constexpr int kMacJta = static_cast<int>(Index(MacMethod::kMacJta));
constexpr int kChantler = static_cast<int>(Index(MacMethod::kChantler));
constexpr int kElam = static_cast<int>(Index(MacMethod::kElam));
constexpr int kHenke = static_cast<int>(Index(MacMethod::kHenke));

}  // namespace vexal::testing
