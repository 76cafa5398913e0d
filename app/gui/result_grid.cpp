/*
 * Builds a fixed-size, read-only table and later writes the calculator's texts into it.
 * MakeResultGrid gives every cell an item, and FillResultGrid relies on that: it dereferences each
 * item without a null check, so it needs a grid made here and replaces only the texts, keeping
 * colours and alignment.
 */
#include "result_grid.h"

#include <QHeaderView>
#include <QTableWidget>

#include "control_style.h"

namespace vexal::gui {

QTableWidget* MakeResultGrid(QWidget* parent) {
  // Rows and columns come after the headers are hidden, so that the headers
  // never measure the labels of their sections.
  auto* grid = new QTableWidget(parent);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setRowCount(kGridRows);
  grid->setColumnCount(kGridColumns);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  grid->setFocusPolicy(Qt::NoFocus);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int row = 0; row < kGridRows; ++row) {
    for (int column = 0; column < kGridColumns; ++column) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // Enabled alone keeps the text from being drawn greyed out while leaving the cell neither
      // selectable nor editable.
      item->setFlags(Qt::ItemIsEnabled);
      if (row == 0) {
        item->setBackground(FixedBackground());
        item->setForeground(FixedBackgroundText());
      }
      grid->setItem(row, column, item);
    }
  }
  return grid;
}

void FillResultGrid(QTableWidget& grid, const ResultGrid& cells) {
  for (int row = 0; row < kGridRows; ++row)
    for (int column = 0; column < kGridColumns; ++column)
      grid.item(row, column)->setText(QString::fromStdString(cells[row][column]));
}

}  // namespace vexal::gui
