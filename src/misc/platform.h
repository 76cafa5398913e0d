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
  // Applies every field of the font to the selection (or, with nothing
  // selected, to text inserted at the insertion point).
  virtual void SetSelectionFont(const LogFont& font) = 0;
  // The selection's font; the name is empty when the selection mixes fonts.
  virtual LogFont SelectionFont() const = 0;
};

// The save-file dialog: a filter list, a title, the folder it opens in and the
// name it proposes. The dialog hides the read-only box, accepts only a folder
// that exists and a file that may be written, does not ask about overwriting
// (the caller asks), and adds defaultExtension when the typed name has none.
struct SaveFileRequest {
  std::string filter;  // "Description|pattern|Description|pattern|", the first one selected
  std::string title;
  std::string initialFolder;
  std::string proposedName;
  std::string defaultExtension;  // without the dot, e.g. "OUT"

  bool operator==(const SaveFileRequest&) const = default;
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

  // The save-file dialog: the chosen full path, or nothing when cancelled.
  virtual std::optional<std::string> SaveFileDialog(const SaveFileRequest&) { return std::nullopt; }

  // The font dialog, preset with `preset` and without effect controls (the
  // underline and strikethrough come back as preset): the chosen font, or
  // nothing when cancelled.
  virtual std::optional<LogFont> FontDialog(const LogFont& preset) {
    (void)preset;
    return std::nullopt;
  }

  // Starts `program` with `arguments`, without a shell and without waiting for
  // it. Throws std::runtime_error with the reason when it cannot be started.
  virtual void StartProgram(const std::string& program, const std::vector<std::string>& arguments);
};

}  // namespace vexal
