#include "init/program_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "core/misc/file_system.h"
#include "init/program_info.h"

namespace vexal {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kProgramFolderOption = "--program-folder";

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

bool IsAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string Absolute(std::string_view path) {
  if (path.empty()) return {};
  std::error_code ec;
  const fs::path absolute = fs::absolute(std::string(path), ec);
  return ec ? std::string(path) : absolute.string();
}

// HOME, or where the user's account says the home folder is when HOME is unset.
std::string HomeFolder() {
  std::string home = Environment("HOME");
  if (!home.empty()) return home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr)
    home = found->pw_dir;
  return home;
}

bool IsNotFound(const std::error_code& ec) {
  return ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
}

// Why `folder` cannot be the `kind` ("program folder"), or empty when it can.
// The folder is named without its trailing "/", as a user types it.
std::string FolderProblem(const std::string& kind, const std::string& folder) {
  const std::string bare = fs::path(WithSlash(folder)).parent_path().string();
  std::error_code ec;
  const fs::file_status status = fs::status(bare, ec);
  if (ec && !IsNotFound(ec)) return "the " + kind + " " + bare + ": " + ec.message();
  if (!fs::exists(status)) return "there is no " + kind + " " + bare;
  if (!fs::is_directory(status)) return "the " + kind + " " + bare + " is a file, not a folder";

  const std::string settings = ResolvePath(WithSlash(folder) + "TESSERIN.INI");
  const fs::file_status settingsStatus = fs::status(settings, ec);
  if (ec && !IsNotFound(ec)) return "the " + kind + " " + bare + ": TESSERIN.INI: " + ec.message();
  if (!fs::exists(settingsStatus) || fs::is_directory(settingsStatus))
    return "the " + kind + " " + bare + " has no TESSERIN.INI";
  // A named pipe there would hang the start, a device or a huge file exhaust it.
  if (const std::string unreadable = UnreadableKind(settings); !unreadable.empty())
    return "the " + kind + " " + bare + ": TESSERIN.INI: " + unreadable;
  return {};
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Copies the folder `source` into the new folder `target`. The copy is the
// user's own: readable and writable by them, whatever the modes of the
// installed files, and made under their umask like any file they create.
// Only regular files (within the size limit) and folders are copied.
// Failures name the file where it is to end up, `shownTarget`.
void CopyFolderContent(const fs::path& source, const fs::path& target, const fs::path& shownTarget) {
  std::error_code ec;
  for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path name = it->path().filename();
    const fs::path to = target / name;
    if (!it->is_directory(ec)) {
      CopyNewFile(it->path().string(), to.string(), (shownTarget / name).string());
      continue;
    }
    const fs::perms modes = it->status(ec).permissions() | fs::perms::owner_all;
    if (::mkdir(to.c_str(), static_cast<mode_t>(modes)) != 0) ec.assign(errno, std::generic_category());
    if (ec) break;
    CopyFolderContent(it->path(), to, shownTarget / name);
  }
  if (ec) throw std::system_error(ec);
}

// A file that cannot be copied is named by CopyNewFile itself.
void CopyInstalledFolder(const ProgramFolderChoice& choice, const fs::path& target) {
  try {
    CopyFolderContent(choice.seedFolder, target, choice.folder);
  } catch (const std::system_error& e) {
    throw std::runtime_error("Unable to copy " + choice.seedFolder + " to " + choice.folder + ": " +
                             e.code().message());
  }
}

// Copies `source` to the new file `target` under a name of its own, put in
// place only where no entry of that name has appeared meanwhile (a link
// fails where one has): another start that added it first wins. False when
// that start did.
bool CopyWhenAbsent(const std::string& source, const std::string& target) {
  const std::string partial = UniqueSiblingName(target);
  CopyNewFile(source, partial, target);
  const int placed = ::link(partial.c_str(), target.c_str());
  const int error = errno;
  ::unlink(partial.c_str());
  if (placed == 0) return true;
  if (error == EEXIST) return false;
  throw std::runtime_error("Unable to copy " + source + " to " + target + ": " +
                           std::generic_category().message(error));
}

}  // namespace

ProgramFolderChoice ChooseProgramFolder(const ProgramFolderFacts& facts) {
  using enum ProgramFolderSource;
  ProgramFolderChoice choice;
  const auto chosen = [&](ProgramFolderSource source, const std::string& folder) {
    choice.source = source;
    choice.folder = WithSlash(folder);
    return choice;
  };
  if (!facts.commandLine.empty()) return chosen(CommandLine, facts.commandLine);
  if (!facts.environment.empty()) return chosen(Environment, facts.environment);
  if (facts.executableFolderHasSettings) return chosen(Executable, facts.executableFolder);

  choice.source = PerUser;
  const fs::path installed = facts.installedFolder.empty()
                                ? fs::path(facts.executableFolder) / kInstalledProgramFolder
                                : fs::path(facts.installedFolder);
  choice.seedFolder = WithSlash(installed.lexically_normal().string());
  // Relative values of XDG_DATA_HOME are invalid and ignored, as are those of HOME.
  if (IsAbsolute(facts.xdgDataHome))
    choice.folder = WithSlash(facts.xdgDataHome) + "vexal/";
  else if (IsAbsolute(facts.home))
    choice.folder = WithSlash(facts.home) + ".local/share/vexal/";
  else
    choice.problem = "there is no per-user program folder: neither XDG_DATA_HOME nor HOME names a folder";
  return choice;
}

ProgramFolderFacts ReadProgramFolderFacts(std::string_view commandLineFolder, std::string_view executablePath) {
  ProgramFolderFacts facts;
  facts.commandLine = Absolute(commandLineFolder);
  facts.environment = Absolute(Environment("VEXAL_PROGRAM_FOLDER"));
  facts.executableFolder = fs::path(std::string(executablePath)).parent_path().string();
  facts.executableFolderHasSettings =
      !facts.executableFolder.empty() && FileExists(WithSlash(facts.executableFolder) + "TESSERIN.INI");
  facts.xdgDataHome = Environment("XDG_DATA_HOME");
  facts.home = HomeFolder();
  return facts;
}

std::string ProgramFolderOption(std::span<const std::string> args) {
  std::string folder;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == kProgramFolderOption && i + 1 < args.size())
      folder = args[++i];
    else if (arg.starts_with(kProgramFolderOption) && arg.size() > kProgramFolderOption.size() &&
             arg[kProgramFolderOption.size()] == '=')
      folder = arg.substr(kProgramFolderOption.size() + 1);
  }
  return folder;
}

bool GivenExplicitly(const ProgramFolderChoice& choice) {
  return choice.source == ProgramFolderSource::CommandLine || choice.source == ProgramFolderSource::Environment;
}

std::string ProgramFolderProblem(const ProgramFolderChoice& choice) {
  if (!choice.problem.empty()) return choice.problem;
  if (choice.folder.empty()) return {};
  if (choice.source == ProgramFolderSource::PerUser && !Exists(choice.folder))
    return FolderProblem("installed program folder", choice.seedFolder);
  return FolderProblem("program folder", choice.folder);
}

bool MakePerUserProgramFolder(const ProgramFolderChoice& choice) {
  if (choice.source != ProgramFolderSource::PerUser || choice.folder.empty() || Exists(choice.folder)) return false;
  const fs::path folder = fs::path(choice.folder).parent_path();
  std::error_code ec;
  fs::create_directories(folder.parent_path(), ec);
  if (ec) throw FolderNotCreated("Unable to create the folder " + folder.parent_path().string() + ": " + ec.message());
  RemoveStalePartials(folder.parent_path().string());
  return CreateWholeFolder(folder.string(), [&](const fs::path& partial) { CopyInstalledFolder(choice, partial); });
}

InstalledFilesAdded AddInstalledFiles(const ProgramFolderChoice& choice) {
  InstalledFilesAdded result;
  if (choice.source != ProgramFolderSource::PerUser || !FolderExists(choice.folder)) return result;
  std::error_code ec;
  std::vector<fs::directory_entry> installed;
  for (fs::directory_iterator it(choice.seedFolder, ec), end; !ec && it != end; it.increment(ec))
    installed.push_back(*it);
  if (ec) {
    result.failed.push_back("Unable to read the installed program folder " + choice.seedFolder + ": " + ec.message());
    return result;
  }
  std::sort(installed.begin(), installed.end());
  for (const fs::directory_entry& entry : installed) {
    const std::string name = entry.path().filename().string();
    const std::string target = choice.folder + name;
    if (entry.is_directory(ec) || Exists(ResolvePath(target))) continue;
    try {
      if (CopyWhenAbsent(entry.path().string(), target)) result.added.push_back(name);
    } catch (const std::runtime_error& e) {
      result.failed.emplace_back(e.what());
    }
  }
  return result;
}

}  // namespace vexal
