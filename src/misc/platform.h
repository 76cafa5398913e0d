// The services the library needs from the desktop (or a terminal, or a test):
// message boxes, the log view, dialogs, the installed fonts, starting another
// program and the executable's path. The Qt windows, the command-line front
// end and the tests each implement it; the library never includes a toolkit.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexal {

enum class Icon { Critical, Warning, Question, Information };
enum class Buttons { Ok, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

// The font of logged text (size in whole points).
struct LogFont {
  std::string name = "Courier New";
  int size = 10;
  bool bold = true;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;

  bool operator==(const LogFont&) const = default;
};

// The rich-text control that shows the log. Positions and lengths count characters.
class LogView {
 public:
  virtual ~LogView() = default;
  virtual long TextLength() const = 0;
  virtual void Select(long start, long length) = 0;
  virtual void ReplaceSelection(std::string_view text) = 0;
  virtual void SetSelectionFont(const LogFont& font) = 0;
  virtual LogFont SelectionFont() const = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Shows a message box and returns the button pressed (Answer::Ok for Buttons::Ok).
  // With Buttons::YesNoCancel, "No" is the default button.
  virtual Answer ShowMessage(std::string_view text, std::string_view title, Icon icon,
                             Buttons buttons = Buttons::Ok) = 0;

  virtual LogView& Log() = 0;

  // Full path of the running executable, symbolic links resolved.
  virtual std::string ExecutablePath() const = 0;

  // Names of the fonts installed for display.
  virtual std::vector<std::string> InstalledFonts() const { return {}; }

  // Puts the mouse pointer back to the normal arrow (after an hourglass).
  virtual void SetNormalPointer() {}
};

}  // namespace vexal
