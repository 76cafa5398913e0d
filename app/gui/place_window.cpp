#include "place_window.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vexal::gui {
namespace {

// Moves and resizes top-level `window` so that its frame is `frame`, its
// decorations taken to be `decorations` (the frame's size less the window's)
// and `offset` (where the window lies in its frame).
void SetFrame(QWidget& window, const QRect& frame, const QSize& decorations, const QPoint& offset) {
  window.resize(frame.size() - decorations);
  // move() places a top-level window's frame, except between its creation
  // and the window manager's first word on its frame: then it places the
  // window itself.
  const bool created = window.testAttribute(Qt::WA_WState_Created);
  const bool framed = window.frameGeometry() != window.geometry();
  window.move(created && !framed ? frame.topLeft() + offset : frame.topLeft());
}

// Until the window manager has framed it, a window is placed with the main
// window's decorations, which may be smaller than its own (a resizable
// window has a grip where a fixed one has none), and some scales place the
// window itself where its frame was meant to go. At the first move or resize
// with its own frame known, the frame goes where it was meant to, and a
// window that reaches off the screen's available area is shrunk onto it;
// then the filter goes.
class FitOnceFramed : public QObject {
 public:
  FitOnceFramed(QWidget& window, const QRect& frame) : QObject(&window), window_(window), frame_(frame) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (watched != &window_ || !moved || window_.frameGeometry() == window_.geometry()) return false;
    window_.removeEventFilter(this);
    if (window_.frameGeometry().topLeft() != frame_.topLeft()) window_.move(frame_.topLeft());
    FitOnScreen(window_);
    deleteLater();
    return false;
  }

 private:
  QWidget& window_;
  QRect frame_;  // where the frame was meant to go
};

}  // namespace

QRect AvailableArea(const QScreen& screen) {
  QRect area = screen.availableGeometry();
  // At a scale of 1.5 an area of 1600 pixels is 1066.7 logical ones, which
  // Qt rounds up: a window as wide as that would lose its last pixel.
  const qreal scale = screen.devicePixelRatio();
  const auto whole = [scale](int logical) {
    return static_cast<int>(std::floor(std::floor(logical * scale + 1e-6) / scale + 1e-6));
  };
  area.setSize(QSize(whole(area.width()), whole(area.height())));
  return area;
}

void FitOnScreen(QWidget& window) {
  if (window.screen() == nullptr) return;
  const QRect screen = AvailableArea(*window.screen());
  const QRect frame = window.frameGeometry();
  if (screen.contains(frame)) return;
  const QSize decorations = frame.size() - window.geometry().size();
  // Shrunk where it stands, as far as its minimum allows; moved only for the rest.
  const QSize smallest = (window.minimumSizeHint().expandedTo(window.minimumSize()) + decorations).boundedTo(screen.size());
  const QSize size = QSize(screen.right() + 1 - frame.left(), screen.bottom() + 1 - frame.top())
                         .boundedTo(frame.size())
                         .expandedTo(smallest);
  const QPoint topLeft(std::clamp(frame.left(), screen.left(), screen.right() + 1 - size.width()),
                       std::clamp(frame.top(), screen.top(), screen.bottom() + 1 - size.height()));
  window.resize(size - decorations);
  if (topLeft != frame.topLeft()) window.move(topLeft);
}

MainFrame MainFrameOf(const QWidget& main) {
  MainFrame frame{main.frameGeometry(), 0};
  const QString lowest = main.property(kLowestControlProperty).toString();
  if (const auto* control = lowest.isEmpty() ? nullptr : main.findChild<const QWidget*>(lowest)) {
    const QPoint bottom = control->mapTo(&main, QPoint(0, control->height()));
    frame.controlsHeight = main.geometry().top() - frame.frame.top() + bottom.y();
  }
  return frame;
}

QRect PlaceBesideMainWindow(QWidget& window, QWidget& main, bool mayMoveMain) {
  if (main.screen() == nullptr) return window.frameGeometry();
  const MainFrame mainFrame = MainFrameOf(main);
  const bool framed = window.frameGeometry() != window.geometry();
  const QWidget& decorated = framed ? window : main;
  const QSize decorations = decorated.frameGeometry().size() - decorated.geometry().size();
  const QPoint offset = decorated.geometry().topLeft() - decorated.frameGeometry().topLeft();
  const QSize minimum = window.minimumSizeHint().expandedTo(window.minimumSize());
  const Placement placement = PlaceBeside(mainFrame, window.size() + decorations, minimum + decorations,
                                          AvailableArea(*main.screen()), mayMoveMain);
  if (placement.main.topLeft() != mainFrame.frame.topLeft()) main.move(placement.main.topLeft());
  SetFrame(window, placement.window, decorations, offset);
  return placement.window;
}

void PlacesByScreen::Remember(const QWidget& window) {
  if (window.screen() != nullptr) frames_[window.screen()->name()] = window.frameGeometry();
}

std::optional<QRect> PlacesByScreen::Recall(const QScreen& screen) const {
  const auto found = frames_.find(screen.name());
  if (found == frames_.end() || !AvailableArea(screen).contains(found->second)) return std::nullopt;
  return found->second;
}

void PlaceBeforeShowing(QWidget& window, QWidget& main, const PlacesByScreen& places, bool mayMoveMain) {
  const std::optional<QRect> remembered = main.screen() != nullptr ? places.Recall(*main.screen()) : std::nullopt;
  QRect frame;
  if (remembered) {
    const QWidget& decorated = window.frameGeometry() != window.geometry() ? window : main;
    SetFrame(window, *remembered, decorated.frameGeometry().size() - decorated.geometry().size(),
             decorated.geometry().topLeft() - decorated.frameGeometry().topLeft());
    frame = *remembered;
  } else {
    frame = PlaceBesideMainWindow(window, main, mayMoveMain);
  }
  if (window.frameGeometry() == window.geometry()) new FitOnceFramed(window, frame);
}

}  // namespace vexal::gui
