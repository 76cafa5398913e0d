// Where the plot and help windows open, on the screens analysts use: the
// main window centred as it starts, the window beside it or below it, never
// over its calculation controls, never off the screen.
#include "window_placement.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

using vexal::gui::MainFrame;
using vexal::gui::Placement;
using vexal::gui::PlaceBeside;

QT_BEGIN_NAMESPACE
void PrintTo(const QRect& r, std::ostream* os) {
  *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}
QT_END_NAMESPACE

namespace {

// The main window's frame as the window manager draws it (639 x 306 inside)
// and the height of its menus, boxes and buttons; the plot window's
// preferred and smallest frames.
constexpr QSize kMainFrame{641, 331};
constexpr int kControlsHeight = 95;
constexpr QSize kPreferred{1102, 725};
constexpr QSize kMinimum{562, 380};

QRect Centred(const QRect& screen) {
  return {screen.left() + (screen.width() - kMainFrame.width()) / 2,
          screen.top() + (screen.height() - kMainFrame.height()) / 2, kMainFrame.width(), kMainFrame.height()};
}

QRect ControlsOf(const QRect& main) { return {main.topLeft(), QSize(main.width(), kControlsHeight)}; }

struct Case {
  const char* name;
  QRect screen;  // the available area, in logical pixels
  QRect main;    // where the main window is when the window opens
  QRect expectedMain;
  QRect expectedWindow;
  bool besideTheWholeMainWindow;  // else beside its controls, over its log
};

const QRect k1024{0, 0, 1024, 768}, k1280{0, 0, 1280, 800}, k1600{0, 0, 1600, 1000};
// 1600 x 1000 at a scale of 1.5 and of 2.
const QRect kScaled15{0, 0, 1067, 667}, kScaled2{0, 0, 800, 500};

const Case kCases[] = {
    // No side of the centred main window holds the minimum: it goes to the
    // top of the screen, and the window below it, as wide as it may be.
    {"1024 x 768", k1024, Centred(k1024), {191, 0, 641, 331}, {0, 331, 1024, 437}, true},
    {"1280 x 800", k1280, Centred(k1280), {319, 0, 641, 331}, {178, 331, 1102, 469}, true},
    {"1600 x 1000", k1600, Centred(k1600), {479, 0, 641, 331}, {479, 331, 1102, 669}, true},
    // No room beside the whole main window even at the top or the left
    // edge: the window goes below its controls and covers its result and
    // log, the main window moved to the top only when it must be.
    {"1600 x 1000 at 1.5", kScaled15, Centred(kScaled15), Centred(kScaled15), {0, 263, 1067, 404}, false},
    {"1600 x 1000 at 2", kScaled2, Centred(kScaled2), {79, 0, 641, 331}, {0, 95, 800, 405}, false},
    // Room beside it: the main window stays.
    {"2560 x 1440", {0, 0, 2560, 1440}, {960, 540, 641, 331}, {960, 540, 641, 331}, {1601, 540, 959, 725}, true},
    {"main at the right edge", {0, 0, 2560, 1440}, {1900, 100, 641, 331}, {1900, 100, 641, 331},
     {798, 100, 1102, 725}, true},
    {"a second screen", {1920, 0, 1920, 1200}, {1920, 0, 641, 331}, {1920, 0, 641, 331}, {2561, 0, 1102, 725}, true},
    {"a panel at the top", {0, 32, 1600, 868}, {480, 300, 641, 331}, {480, 32, 641, 331}, {480, 363, 1102, 537},
     true},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PlacementTest : public ::testing::TestWithParam<Case> {};

TEST_P(PlacementTest, OpensBesideTheMainWindowOnTheScreen) {
  const Case& c = GetParam();
  const Placement placed = PlaceBeside(MainFrame{c.main, kControlsHeight}, kPreferred, kMinimum, c.screen);
  EXPECT_EQ(placed.main, c.expectedMain);
  EXPECT_EQ(placed.window, c.expectedWindow);
  EXPECT_TRUE(c.screen.contains(placed.window));
  EXPECT_TRUE(c.screen.contains(placed.main));
  EXPECT_FALSE(placed.window.intersects(ControlsOf(placed.main)));
  EXPECT_EQ(placed.window.intersects(placed.main), !c.besideTheWholeMainWindow);
  EXPECT_GE(placed.window.width(), kMinimum.width());
  EXPECT_GE(placed.window.height(), kMinimum.height());
}

INSTANTIATE_TEST_SUITE_P(Screens, PlacementTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& row) {
                           std::string name;
                           for (const char c : std::string(row.param.name))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// The help window may not move the main window: with no room beside it, it
// goes below the main window's controls.
TEST(PlacementTest, AWindowThatMayNotMoveTheMainWindowGoesBelowItsControls) {
  const QRect main = Centred(k1024);
  const Placement placed = PlaceBeside(MainFrame{main, kControlsHeight}, QSize(722, 665), QSize(402, 325), k1024,
                                       false);
  EXPECT_EQ(placed.main, main);
  EXPECT_EQ(placed.window, QRect(191, 313, 722, 455));
  EXPECT_FALSE(placed.window.intersects(ControlsOf(main)));
}

// A low strip above the centred main window holds the minimum but not half
// the preferred size: the main window goes to the top and the window below it.
TEST(PlacementTest, ALowStripLosesToTheRoomBelowTheMainWindowAtTheTop) {
  const Placement placed = PlaceBeside(MainFrame{Centred(k1600), kControlsHeight}, kPreferred, QSize(562, 330), k1600);
  EXPECT_EQ(placed.main, QRect(479, 0, 641, 331));
  EXPECT_EQ(placed.window, QRect(479, 331, 1102, 669));
}

// A screen smaller than the window's minimum: the window shrinks to the
// screen, at its edge, and the main window stays where it is.
TEST(PlacementTest, OnAScreenSmallerThanTheMinimumTheWindowStaysOnIt) {
  const QRect screen(0, 0, 640, 360);
  const QRect main(0, 0, 641, 331);
  const Placement placed = PlaceBeside(MainFrame{main, kControlsHeight}, kPreferred, QSize(700, 420), screen);
  EXPECT_EQ(placed.main, main);
  EXPECT_EQ(placed.window, screen);
}

// Without a controls height the whole main window is kept clear.
TEST(PlacementTest, WithoutControlsTheWholeMainWindowIsKept) {
  const Placement placed = PlaceBeside(MainFrame{QRect(0, 0, 641, 331), 0}, kPreferred, kMinimum, k1024);
  EXPECT_EQ(placed.window, QRect(0, 331, 1024, 437));
}

}  // namespace
