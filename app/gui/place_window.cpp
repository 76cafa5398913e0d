#include "place_window.h"

#include <QScreen>
#include <QWidget>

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

}  // namespace

MainFrame MainFrameOf(const QWidget& main) {
  MainFrame frame{main.frameGeometry(), 0};
  const QString lowest = main.property(kLowestControlProperty).toString();
  if (const auto* control = lowest.isEmpty() ? nullptr : main.findChild<const QWidget*>(lowest)) {
    const QPoint bottom = control->mapTo(&main, QPoint(0, control->height()));
    frame.controlsHeight = main.geometry().top() - frame.frame.top() + bottom.y();
  }
  return frame;
}

void PlaceBesideMainWindow(QWidget& window, QWidget& main, bool mayMoveMain) {
  if (main.screen() == nullptr) return;
  const MainFrame mainFrame = MainFrameOf(main);
  const bool framed = window.frameGeometry() != window.geometry();
  const QWidget& decorated = framed ? window : main;
  const QSize decorations = decorated.frameGeometry().size() - decorated.geometry().size();
  const QPoint offset = decorated.geometry().topLeft() - decorated.frameGeometry().topLeft();
  const QSize minimum = window.minimumSizeHint().expandedTo(window.minimumSize());
  const Placement placement = PlaceBeside(mainFrame, window.size() + decorations, minimum + decorations,
                                          main.screen()->availableGeometry(), mayMoveMain);
  if (placement.main.topLeft() != mainFrame.frame.topLeft()) main.move(placement.main.topLeft());
  SetFrame(window, placement.window, decorations, offset);
}

void PlacesByScreen::Remember(const QWidget& window) {
  if (window.screen() != nullptr) frames_[window.screen()->name()] = window.frameGeometry();
}

std::optional<QRect> PlacesByScreen::Recall(const QScreen& screen) const {
  const auto found = frames_.find(screen.name());
  if (found == frames_.end() || !screen.availableGeometry().contains(found->second)) return std::nullopt;
  return found->second;
}

void ShowBesideMainWindow(QWidget& window, QWidget& main, const PlacesByScreen& places, bool mayMoveMain) {
  const std::optional<QRect> remembered = main.screen() != nullptr ? places.Recall(*main.screen()) : std::nullopt;
  if (remembered) {
    const QWidget& decorated = window.frameGeometry() != window.geometry() ? window : main;
    SetFrame(window, *remembered, decorated.frameGeometry().size() - decorated.geometry().size(),
             decorated.geometry().topLeft() - decorated.frameGeometry().topLeft());
  } else {
    PlaceBesideMainWindow(window, main, mayMoveMain);
  }
}

}  // namespace vexal::gui
