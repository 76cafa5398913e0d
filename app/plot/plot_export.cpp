#include "plot_export.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QSvgGenerator>
#include <span>
#include <stdexcept>

#include "core/misc/file_system.h"

namespace vexal::plot {
namespace {

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

// "Mass absorption coefficients by McMaster, MAC30 and MACJTA against the
// references of Chantler, Elam and Henke", from the method table.
std::string PlotDescription() {
  const auto names = [](std::span<const MethodInfo> rows) {
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i)
      text += (i == 0 ? "" : i + 1 == rows.size() ? " and " : ", ") + std::string(rows[i].name);
    return text;
  };
  return "Mass absorption coefficients by " + names(kCalculatorMethods) + " against the references of " +
         names(kReferences);
}

// A chart of `data` in a scene of its own, laid out at `size`.
class OffscreenChart {
 public:
  OffscreenChart(const MacPlotData& data, AxisScale scale, QSize size) : size_(size) {
    chart_ = new MacChart;
    scene_.addItem(chart_);  // the scene owns the chart
    chart_->SetScale(scale);
    chart_->Show(data);
    chart_->setGeometry(QRectF(QPointF(0, 0), QSizeF(size)));
    chart_->layout()->activate();
  }

  void Render(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF whole(QPointF(0, 0), QSizeF(size_));
    scene_.render(&painter, whole, whole);
  }

 private:
  QGraphicsScene scene_;
  MacChart* chart_;
  QSize size_;
};

}  // namespace

QImage RenderPlotImage(const MacPlotData& data, AxisScale scale, QSize size) {
  OffscreenChart chart(data, scale, size);
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  chart.Render(painter);
  return image;
}

// The picture is made whole in memory first and then written by the library's
// WriteWholeFile, which checks every step up to the rename: QSaveFile (Qt 6.4)
// ignores a failed final flush, so a full disk left a cut file in place, and it
// writes through a link to the link's target.
bool WritePlotFile(const MacPlotData& data, AxisScale scale, const std::string& path, QSize size, std::string& error) {
  const QString suffix = QFileInfo(ToQString(path)).suffix().toLower();
  if (suffix != QLatin1String("png") && suffix != QLatin1String("svg")) {
    error = "Cannot write " + path + ": the file name must end in .png or .svg";
    return false;
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (suffix == QLatin1String("png")) {
    if (!RenderPlotImage(data, scale, size).save(&buffer, "PNG")) {
      error = "Cannot write " + path + ": the picture could not be encoded as PNG";
      return false;
    }
  } else {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QStringLiteral("MACs of ") + ToQString(data.absorber));
    svg.setDescription(ToQString(PlotDescription()));
    OffscreenChart chart(data, scale, size);
    QPainter painter(&svg);
    chart.Render(painter);
    painter.end();
  }
  try {
    WriteWholeFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const std::runtime_error& e) {
    error = e.what();
    return false;
  }
  return true;
}

}  // namespace vexal::plot
