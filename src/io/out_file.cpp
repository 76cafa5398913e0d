#include "io/out_file.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "core/misc/file_system.h"
#include "core/misc/strings.h"
#include "io/disk_log.h"
#include "misc/check_name.h"
#include "misc/command_line.h"
#include "suite.h"

namespace vexal {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kOutKind = "OUT";

std::string OverwriteQuestion(std::string_view path) {
  return "Output File: \r\n" + std::string(path) +
         "\r\n already exists, are you sure you want to overwrite it (click No to append)?";
}

// Copies the disk log to the viewer copy and returns the copy's path. An open
// disk log is closed around the copy and opened again for appending, also when
// the copy fails, so that it keeps receiving the log.
std::string CopyForViewer(Suite& p) {
  const std::string copy = ResolvePath(p.settings.UserDataDirectory + "/" + std::string(kViewerCopyName));
  const bool wasOpen = p.log.DiskLogOpen;
  if (wasOpen) CloseDiskLog(p.log);

  std::error_code ec;
  fs::copy_file(ResolvePath(p.log.DiskLogName), copy, fs::copy_options::overwrite_existing, ec);
  if (wasOpen) OpenDiskLog(p.log, p.log.DiskLogName, DiskLogMode::Append);
  if (ec) throw std::runtime_error("Unable to copy " + p.log.DiskLogName + " to " + copy + ": " + ec.message());
  return copy;
}

// Starts the FileViewer setting, split like a command line, with the file as
// one further argument. No shell is involved.
void StartViewer(Suite& p, const std::string& file) {
  std::vector<std::string> words = SplitCommandLine(p.settings.FileViewer);
  if (words.empty()) throw std::runtime_error("No file viewer is specified");
  const std::string program = words.front();
  words.erase(words.begin());
  words.push_back(file);
  p.platform.StartProgram(program, words);
}

// Whether `path` names the copy that IOViewLog writes: a disk log there would
// be replaced by its own copy at the next view.
bool IsViewerCopy(const Suite& p, const std::string& path) {
  const fs::path file(path);
  if (!EqualsIgnoreCase(file.filename().string(), kViewerCopyName)) return false;
  std::error_code ec;
  const bool sameFolder = fs::equivalent(file.parent_path(), p.settings.UserDataDirectory, ec);
  return ec ? file.parent_path().lexically_normal() == fs::path(p.settings.UserDataDirectory).lexically_normal()
            : sameFolder;
}

}  // namespace

void IOOpenOUTFile(Suite& p) {
  RunProcedure(p, "IOOpenOUTFile", [&] {
    const std::string path = IOGetFileName(p, 0, kOutKind, "");
    if (p.ErrorFlag) return;

    DiskLogMode mode = DiskLogMode::Append;  // a missing file is created
    if (FileExists(path)) {
      const Answer answer =
          p.platform.ShowMessage(OverwriteQuestion(path), "IOOpenOUTFile", Icon::Question, Buttons::YesNoCancel);
      if (answer == Answer::Cancel) {
        p.ErrorFlag = true;
        return;
      }
      if (answer == Answer::Yes) mode = DiskLogMode::CreateAnew;
    }
    if (p.log.DiskLogOpen) CloseDiskLog(p.log);
    p.log.DiskLogName = OpenDiskLog(p.log, path, mode);
  });
}

void IOCloseOUTFile(Suite& p) {
  RunProcedure(p, "IOCloseOUTFile", [&] { CloseDiskLog(p.log); });
}

void IOViewLog(Suite& p) {
  RunProcedure(p, "IOViewLog", [&] {
    if (p.log.DiskLogName.empty()) {
      p.Warn("There is no current disk log file", "IOViewLog");
      return;
    }
    try {
      StartViewer(p, CopyForViewer(p));
    } catch (const std::exception& e) {
      p.Fail(std::string(e.what()) + "\r\nMake sure that the file viewer executable " + p.settings.FileViewer +
                 ", is correctly specified.",
             "IOViewLog");
    }
  });
}

std::string IOGetFileName(Suite& p, int16_t mode, std::string_view kind, std::string_view name) {
  return RunProcedure(p, "IOGetFileName", std::string(), [&]() -> std::string {
    // The dialog's filter and title are those of output files, the only kind this program writes.
    if (mode != 0 || !EqualsIgnoreCase(kind, kOutKind))
      throw std::invalid_argument("No file dialog for mode " + std::to_string(mode) + " and kind " +
                                  std::string(kind));

    const SaveFileRequest request{std::string(kOutFileFilter), std::string(kOutFileDialogTitle),
                                  p.settings.UserDataDirectory,
                                  std::string(name.empty() ? kOutFileProposedName : name), std::string(kind)};
    const std::optional<std::string> chosen = p.platform.SaveFileDialog(request);
    if (!chosen) {
      p.ErrorFlag = true;  // cancelled: the caller stops quietly
      return {};
    }
    const std::string extension = fs::path(*chosen).extension().string();  // ".out", or empty
    if (extension.size() < 2 || !EqualsIgnoreCase(std::string_view(extension).substr(1), kind)) {
      p.Warn("Missing or wrong ." + std::string(kind) + " extension in data file name", "IOGetFileName");
      return {};
    }
    MiscCheckName(p, 0, *chosen);
    if (p.ErrorFlag) return {};
    if (IsViewerCopy(p, *chosen)) {
      p.Warn("Filename " + *chosen + " is the copy that View Disk Log makes, please select another filename",
             "IOGetFileName");
      return {};
    }
    return *chosen;
  });
}

}  // namespace vexal
