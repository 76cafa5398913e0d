// Grid1: the two-row result grid. Row 0 holds the headings on a grey
// background, row 1 the last result; the user reads it but cannot edit it.
#pragma once

#include "calculator_state.h"

class QTableWidget;
class QWidget;

namespace vexal::gui {

QTableWidget* MakeResultGrid(QWidget* parent);

// Shows the calculator's grid cell for cell, texts as they are (each already
// fitted into nine characters), right-aligned.
void FillResultGrid(QTableWidget& grid, const ResultGrid& cells);

}  // namespace vexal::gui
