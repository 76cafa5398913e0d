/*
 * Builds a grid of caption and value labels once, in the constructor, and afterwards only rewrites
 * their texts, tooltips and highlights. Show turns a finished comparison into words through the
 * local text helpers and colours the values that stand out. ShowNothing empties the same labels
 * and leaves a single reason in the notes. Either call replaces what the one before it displayed,
 * so they can come in any order.
 */
#include "comparison_view.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "core/misc/format.h"
#include "mac_plot_data.h"
#include "plot_text.h"

namespace vexal::plot {
namespace {

constexpr char kHighlightStyle[] = "background-color: #ffe3b3; color: #7a3300; padding: 2px;";

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

void Highlight(QLabel& label, bool on) {
  // The property keeps the state readable on its own, apart from the style text. An empty style
  // sheet gives the label its normal look back.
  label.setProperty("highlighted", on);
  label.setStyleSheet(on ? QString::fromLatin1(kHighlightStyle) : QString());
}

std::string MacWithUnit(const std::optional<double>& mac) {
  return mac ? ReadableNumber(*mac) + " cm\u00b2/g" : "no value";
}

// "70.31 cm²/g, 1.02 × median" for a method with a ratio; the MAC alone otherwise.
std::string MethodText(const MethodComparison& comparison, std::size_t i) {
  // The recommended value at the line, with its uncertainty and basis.
  if (kMethods[i].kind == MethodKind::kRecommended)
    return comparison.recommended ? RecommendedText(*comparison.recommended) : MacWithUnit(std::nullopt);
  // The same index reads kMethods, methods and ratioToMedian, so all three must keep one order.
  const MethodMac& mac = comparison.methods[i];
  const std::string value = MacWithUnit(mac.Total());
  const std::optional<double>& ratio = comparison.ratioToMedian[i];
  return ratio ? value + ", " + RatioToMedianText(*ratio) : value;
}

std::string MedianText(const MethodComparison& comparison) {
  // A comparison with a median must also carry both ends of the band, since they are read below
  // without a test of their own.
  if (!comparison.referenceMedian) return "no reference gives a value";
  return MacWithUnit(comparison.referenceMedian) + " (band " + ReadableNumber(*comparison.referenceLow) + " to " +
         ReadableNumber(*comparison.referenceHigh) + ")";
}

}  // namespace

ComparisonView::ComparisonView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ComparisonView"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* group = new QGroupBox(QStringLiteral("Methods and references at the line"), this);
  // The group takes the panel's height: given only the height it asks for,
  // its wrapped values would get one line each.
  outer->addWidget(group, 1);
  // A grid of captions and values, the notes under it: a form layout gives a
  // value that wraps the height of one line.
  auto* column = new QVBoxLayout(group);
  auto* grid = new QGridLayout;
  // The value column takes the spare width, so long values wrap as late as possible.
  grid->setColumnStretch(1, 1);
  column->addLayout(grid);
  const auto add = [&](const std::string& caption, const std::string& name) {
    // An empty QGridLayout already counts one row, so the first entry lands in row 1 and row 0
    // stays empty.
    const int row = grid->rowCount();
    auto* value = new QLabel(group);
    value->setObjectName(ToQString(name));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setWordWrap(true);
    auto* label = new QLabel(ToQString(caption), group);
    label->setBuddy(value);
    grid->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignTop);
    value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // No alignment for the cell here, unlike the caption's: the label then fills the column and
    // wraps at its full width, while its text still starts at the top left.
    grid->addWidget(value, row, 1);
    return value;
  };
  line_ = add("Line:", "LabelLine");
  absorber_ = add("Absorber:", "LabelAbsorber");
  // Rows appear in the order of kMethods, but each label is stored under Index, the key by which
  // Show finds it again.
  for (const MethodInfo& method : kMethods)
    macs_[Index(method.method)] = add(std::string(method.name) + ":", "LabelMac" + std::string(method.name));
  median_ = add("References' median:", "LabelReferenceMedian");
  spread_ = add("Spread:", "LabelSpread");
  edge_ = add("Nearest edge:", "LabelNearestEdge");
  measured_ = add("Measured:", "LabelMeasured");
  notes_ = new QLabel(group);
  notes_->setObjectName(QStringLiteral("LabelNotes"));
  notes_->setWordWrap(true);
  notes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(notes_);
  // Takes the height left over, so that the rows and notes stay together at the top.
  column->addStretch(1);
}

// The labels that ShowNothing empties. The notes are left out because they carry its reason.
std::vector<QLabel*> ComparisonView::Values() const {
  std::vector<QLabel*> values{line_, absorber_, median_, spread_, edge_, measured_};
  values.insert(values.end(), std::begin(macs_), std::end(macs_));
  return values;
}

void ComparisonView::Show(const std::string& lineName, const std::string& absorber,
                          const MethodComparison& comparison, const std::vector<MeasuredMac>& measured) {
  line_->setText(ToQString(LineMarkText({lineName, comparison.lineEnergy})));
  absorber_->setText(ToQString(absorber));
  for (const MethodInfo& method : kMethods) {
    // MethodText looks up kMethods by this index too, so each entry of kMethods must stand at the
    // position Index gives for it.
    const auto i = Index(method.method);
    macs_[i]->setText(ToQString(MethodText(comparison, i)));
    // Set on each call, so that the reason from an earlier comparison does not stay on a method
    // that now has a value.
    macs_[i]->setToolTip(ToQString(comparison.methods[i].noValue));
    Highlight(*macs_[i], comparison.outsideBand[i]);
  }
  median_->setText(ToQString(MedianText(comparison)));

  // A missing spread is told by the empty optional, not by zero: methods that agree exactly still
  // show a number.
  spread_->setText(comparison.spreadPercent ? ToQString(FormatNumber(*comparison.spreadPercent, "0.0") + " %")
                                            : QStringLiteral("fewer than two methods give a value"));
  Highlight(*spread_, comparison.spreadHigh);

  if (comparison.nearestEdge) {
    const AbsorptionEdge& edge = *comparison.nearestEdge;
    // An edge at 7.1 keV is above a line at 6.4 keV; one at exactly the line's energy also counts
    // as above.
    const char* side = edge.energy >= comparison.lineEnergy ? " above the line" : " below the line";
    edge_->setText(ToQString(edge.label + " at " + ReadableNumber(edge.energy) + " keV, " +
                             FormatNumber(comparison.edgeDistanceEv, "0") + " eV" + side));
  } else {
    edge_->setText(QStringLiteral("none"));
  }
  Highlight(*edge_, comparison.edgeNear);

  std::string measuredText;
  // The line break goes before each entry but the first, so the text has no blank last line and
  // stays empty for an empty list, which the next line tests.
  for (const MeasuredMac& m : measured) measuredText += (measuredText.empty() ? "" : "\n") + MeasuredText(m);
  measured_->setText(measuredText.empty() ? QStringLiteral("none") : ToQString(measuredText));

  std::string notes;
  for (const std::string& note : comparison.notes) notes += (notes.empty() ? "" : "\n") + note;
  notes_->setText(ToQString(notes));
  // One method outside the band is enough to colour the notes, as is a high spread or a near edge.
  const bool outside = std::ranges::any_of(comparison.outsideBand, [](bool b) { return b; });
  Highlight(*notes_, comparison.spreadHigh || comparison.edgeNear || outside);
}

void ComparisonView::ShowNothing(const std::string& why) {
  // Clearing the text alone would leave the tooltip and colour of the last comparison on the empty
  // labels.
  for (QLabel* label : Values()) {
    label->clear();
    label->setToolTip(QString());
    Highlight(*label, false);
  }
  notes_->setText(ToQString(why));
  Highlight(*notes_, false);
}

}  // namespace vexal::plot
