// Where the chart's labels go: the marks' labels beside the line inside the
// plot area (never over the legend right of it) and one under another; the
// edge labels in rows, none over another.
#include "label_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace vexal::plot {
namespace {

const QRectF kArea(100, 50, 400, 300);  // the plot area: x 100 to 500, y 50 to 350

bool Overlap(const QPointF& a, const QSizeF& as, const QPointF& b, const QSizeF& bs) {
  return QRectF(a, as).intersects(QRectF(b, bs));
}

TEST(LabelLayout, MarkLabelsStayInsideThePlotAreaOnTheSideWithRoom) {
  struct Case {
    const char* what;
    double lineX;
    double labelWidth;
    bool right;  // the labels right of the line (the narrower one, where the wider cannot be)
  };
  const Case cases[] = {
      {"room on the right", 200, 150, true},
      {"too little on the right: left", 420, 150, false},
      {"no side wide enough: the roomier, the widest pushed inside", 260, 300, true},
  };
  for (const Case& c : cases) {
    const std::vector<MarkLabel> labels = {{200, QSizeF(c.labelWidth, 14)}, {205, QSizeF(c.labelWidth / 2, 14)}};
    const std::vector<QPointF> at = LayOutBesideLine(c.lineX, 8, labels, kArea);
    ASSERT_EQ(at.size(), 2u);
    for (std::size_t i = 0; i < at.size(); ++i)
      EXPECT_TRUE(kArea.contains(QRectF(at[i], labels[i].size))) << c.what << " " << i;
    EXPECT_EQ(at[1].x() > c.lineX, c.right) << c.what;
    EXPECT_FALSE(Overlap(at[0], labels[0].size, at[1], labels[1].size)) << c.what;
  }
}

TEST(LabelLayout, MarkLabelsGoOneUnderAnotherInTheOrderOfTheirMarks) {
  // Given lowest mark first; the highest mark's label is on top.
  const std::vector<MarkLabel> labels = {{300, QSizeF(60, 14)}, {100, QSizeF(60, 14)}, {102, QSizeF(60, 14)}};
  const std::vector<QPointF> at = LayOutBesideLine(200, 8, labels, kArea);
  EXPECT_EQ(at[1], QPointF(208, 93));   // centred on its mark
  EXPECT_EQ(at[2], QPointF(208, 108));  // just under the one above
  EXPECT_EQ(at[0], QPointF(208, 293));
  // Marks at the foot of the area: the labels stay above its bottom, one over another.
  const std::vector<MarkLabel> foot = {{345, QSizeF(60, 14)}, {340, QSizeF(60, 14)}, {349, QSizeF(60, 14)}};
  const std::vector<QPointF> low = LayOutBesideLine(200, 8, foot, kArea);
  EXPECT_EQ(low[2].y(), 350 - 14 - 1);
  EXPECT_EQ(low[0].y(), 335 - 14 - 1);
  EXPECT_EQ(low[1].y(), 320 - 14 - 1);
}

TEST(LabelLayout, EdgeLabelsTakeTheFirstRowWhereTheyFit) {
  // Fe L3, L2 and L1 close together, then K far away.
  const std::vector<double> lefts = {100, 110, 160, 400}, widths = {40, 40, 40, 40};
  EXPECT_EQ(RowsAlongTop(lefts, widths, 4), (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(RowsAlongTop({100, 105, 110}, {40, 40, 40}, 4), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(RowsAlongTop({}, {}, 4).empty());
}

}  // namespace
}  // namespace vexal::plot
