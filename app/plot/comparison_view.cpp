#include "comparison_view.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "mac_plot_data.h"
#include "misc/format.h"
#include "plot_text.h"

namespace vexal::plot {
namespace {

constexpr char kHighlightStyle[] = "background-color: #ffe3b3; color: #7a3300; padding: 2px;";
constexpr char kCurveLabelNames[kCurveCount][24] = {"LabelMacMcMaster", "LabelMacMac30", "LabelMacMacJta",
                                                   "LabelMacReference"};

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

void Highlight(QLabel& label, bool on) {
  label.setProperty("highlighted", on);
  label.setStyleSheet(on ? QString::fromLatin1(kHighlightStyle) : QString());
}

std::string MacWithUnit(const std::optional<double>& mac) {
  return mac ? ReadableNumber(*mac) + " cm\u00b2/g" : "no value";
}

}  // namespace

ComparisonView::ComparisonView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ComparisonView"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* group = new QGroupBox(QStringLiteral("Methods at the line"), this);
  outer->addWidget(group);
  outer->addStretch(1);
  auto* form = new QFormLayout(group);
  form->setLabelAlignment(Qt::AlignLeft);
  const auto add = [&](const char* caption, const char* name) {
    auto* value = new QLabel(group);
    value->setObjectName(QString::fromLatin1(name));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setWordWrap(true);
    form->addRow(QString::fromUtf8(caption), value);
    return value;
  };
  line_ = add("Line:", "LabelLine");
  absorber_ = add("Absorber:", "LabelAbsorber");
  for (int curve = 0; curve < kCurveCount; ++curve)
    macs_[curve] = add((std::string(kCurveNames[static_cast<std::size_t>(curve)]) + ":").c_str(),
                       kCurveLabelNames[curve]);
  spread_ = add("Spread:", "LabelSpread");
  edge_ = add("Nearest edge:", "LabelNearestEdge");
  notes_ = new QLabel(group);
  notes_->setObjectName(QStringLiteral("LabelNotes"));
  notes_->setWordWrap(true);
  notes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  form->addRow(notes_);
}

void ComparisonView::Show(const std::string& lineName, const std::string& absorber,
                          const MethodComparison& comparison, std::optional<double> reference) {
  line_->setText(ToQString(LineMarkText({lineName, comparison.lineEnergy})));
  absorber_->setText(ToQString(absorber));
  for (int method = 0; method < kMethodCount; ++method) {
    const MethodMac& mac = comparison.methods[static_cast<std::size_t>(method)];
    macs_[method]->setText(ToQString(MacWithUnit(mac.value ? std::optional<double>(mac.value->total) : std::nullopt)));
    macs_[method]->setToolTip(ToQString(mac.noValue));
  }
  macs_[kReferenceCurve]->setText(ToQString(MacWithUnit(reference)));

  spread_->setText(comparison.spreadPercent ? ToQString(FormatNumber(*comparison.spreadPercent, "0.0") + " %")
                                            : QStringLiteral("fewer than two methods give a value"));
  Highlight(*spread_, comparison.spreadHigh);

  if (comparison.nearestEdge) {
    const AbsorptionEdge& edge = *comparison.nearestEdge;
    const char* side = edge.energy >= comparison.lineEnergy ? " above the line" : " below the line";
    edge_->setText(ToQString(edge.label + " at " + ReadableNumber(edge.energy) + " keV, " +
                             FormatNumber(comparison.edgeDistanceEv, "0") + " eV" + side));
  } else {
    edge_->setText(QStringLiteral("none"));
  }
  Highlight(*edge_, comparison.edgeNear);

  std::string notes;
  for (const std::string& note : comparison.notes) notes += (notes.empty() ? "" : "\n") + note;
  notes_->setText(ToQString(notes));
  Highlight(*notes_, comparison.spreadHigh || comparison.edgeNear);
}

void ComparisonView::ShowNothing(const std::string& why) {
  for (QLabel* label : {line_, absorber_, macs_[0], macs_[1], macs_[2], macs_[3], spread_, edge_}) {
    label->clear();
    label->setToolTip(QString());
    Highlight(*label, false);
  }
  notes_->setText(ToQString(why));
  Highlight(*notes_, false);
}

}  // namespace vexal::plot
