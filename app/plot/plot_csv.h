// A plot's curves as CSV for spreadsheets and scripts: one row per scan point,
// "energy_keV,mcmaster_cm2g,mac30_cm2g,macjta_cm2g,chantler_cm2g,elam_cm2g,henke_cm2g",
// numbers in their shortest exact form, an empty field where a curve has no value.
#pragma once

#include <string>

#include "mac_plot_data.h"

namespace vexal::plot {

// "energy_keV", then a column per row of the method table, named by its key.
std::string PlotCsvHeader();

// The header and the rows, each ended by "\n".
std::string PlotCsv(const MacPlotData& data);

}  // namespace vexal::plot
