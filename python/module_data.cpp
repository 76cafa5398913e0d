#include "module_data.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "core/absorb/edges_dat.h"
#include "core/element/elements_dat.h"
#include "core/misc/failure.h"
#include "core/misc/file_system.h"
#include "core/misc/shown_text.h"
#include "init/program_folder.h"

namespace vexal::python {
namespace {

namespace fs = std::filesystem;

// Where the installed program folder lies from the module's own folder: set
// by the build from the install layout (share/vexal of the prefix); a
// package installed by pip carries its own copy as vexal/data.
constexpr const char* kInstalledFoldersBesideModule[] = {VEXAL_PYTHON_INSTALLED_PROGRAM_FOLDER, "data"};
// Where a build tree's executables (and its program folder) lie from the module's folder.
constexpr const char* kBuildExecutables = VEXAL_PYTHON_BUILD_EXECUTABLES;
// A folder holds the program's data when it holds this file.
constexpr const char* kProgramFolderMark = "ELEMENTS.DAT";

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// The folder of the loaded extension, links resolved: a symlink to it in a
// venv or ~/.local finds the program folder beside the file itself.
std::string ModuleFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&DefaultProgramFolder), &info) == 0 || info.dli_fname == nullptr) return {};
  std::error_code error;
  const fs::path module = fs::canonical(info.dli_fname, error);
  return error ? std::string() : module.parent_path().string();
}

bool HoldsProgramData(const fs::path& folder) {
  std::error_code error;
  return fs::is_regular_file(folder / kProgramFolderMark, error);
}

// A rough count of what a prepared absorber holds: its coefficients grow
// with its elements, the reference tables' with their energies.
std::size_t PreparedSize(const PreparedAbsorber& prepared) {
  std::size_t bytes = sizeof prepared + prepared.compound.text.capacity();
  for (const std::string& note : prepared.notes) bytes += note.capacity();
  bytes += prepared.compound.constituents.size() * (sizeof(Constituent) + 4096);
  return bytes;
}

std::mutex currentLock;
std::shared_ptr<const ModuleData> current;

}  // namespace

std::shared_ptr<const ModuleData> ModuleData::Read(const std::string& folder) {
  if (folder.empty()) throw std::invalid_argument("No program folder was named");
  std::shared_ptr<ModuleData> data(new ModuleData());
  data->folder_ = WithSlash(fs::absolute(folder).lexically_normal().string());
  const std::string& f = data->folder_;
  data->elements_ = ReadElementsDat(f + "ELEMENTS.DAT");
  data->xray_ = ReadXrayTables(f + "XLINE.DAT");
  data->edges_ = ReadEdgesDat(f + std::string(kEdgesDatName), data->elements_);
  data->methods_ = ReadMethodFiles(f);
  data->view_ = data->methods_.View(data->elements_, &data->edges_);
  // A method's file that is missing leaves it without values, as the
  // programs take it; one that is there and cannot be read is told.
  for (const MethodInfo& method : kMethods) {
    const std::string& error = data->methods_.Error(method.method);
    if (!error.empty() && !method.dataFile.empty() && FileExists(ResolvePath(f + std::string(method.dataFile))))
      data->fileProblems_.push_back(error);
  }
  // As the programs take them: a file that cannot be read, or a line of it,
  // measured nothing; the reasons are kept to be told.
  data->measured_ = ReadMeasuredMacs(f + "EMPMAC.DAT", f + "LITMAC.DAT", data->elements_);
  for (std::string& problem : data->measured_.skipped) data->fileProblems_.push_back(std::move(problem));
  return data;
}

ParsedAbsorber ModuleData::ParseAbsorber(std::string_view text) const {
  AbsorberParse parse = vexal::ParseAbsorber(elements_, text);
  if (!parse.compound) throw std::invalid_argument("the absorber \"" + ShownText(text) + "\": " + parse.error);
  return {std::move(*parse.compound), std::move(parse.notes)};
}

std::shared_ptr<const PreparedAbsorber> ModuleData::Prepare(std::string_view text, const MethodInfo& method) const {
  std::string key(method.key);
  key += '\n';
  key += text;
  {
    const std::lock_guard lock(preparedLock_);
    if (const auto found = preparedByKey_.find(key); found != preparedByKey_.end()) {
      prepared_.splice(prepared_.begin(), prepared_, found->second);
      return found->second->second;
    }
  }
  ParsedAbsorber parsed = ParseAbsorber(text);
  CompoundMethod prepared = CompoundMethod::Prepare(view_, parsed.compound, method.method);
  auto made = std::make_shared<PreparedAbsorber>(
      PreparedAbsorber{std::move(parsed.compound), std::move(parsed.notes), std::move(prepared)});
  made->bytes = PreparedSize(*made) + key.capacity();
  std::shared_ptr<const PreparedAbsorber> entry = std::move(made);
  const std::lock_guard lock(preparedLock_);
  if (preparedByKey_.contains(key)) return entry;  // another thread kept its own meanwhile
  prepared_.emplace_front(std::move(key), entry);
  preparedByKey_.emplace(prepared_.front().first, prepared_.begin());
  preparedBytes_ += entry->bytes;
  // The least recently used go first; the one just made stays.
  while (preparedBytes_ > kPreparedBytes && prepared_.size() > 1) {
    preparedBytes_ -= prepared_.back().second->bytes;
    preparedByKey_.erase(prepared_.back().first);
    prepared_.pop_back();
  }
  return entry;
}

std::size_t ModuleData::PreparedBytes() const {
  const std::lock_guard lock(preparedLock_);
  return preparedBytes_;
}

std::string DefaultProgramFolder() {
  const std::string module = ModuleFolder();
  ProgramFolderFacts facts = ReadProgramFolderFacts("", "");
  if (!module.empty()) {
    facts.executableFolder = (fs::path(module) / kBuildExecutables).lexically_normal().string();
    facts.executableFolderHasSettings = FileExists(WithSlash(facts.executableFolder) + "TESSERIN.INI");
    for (const char* relative : kInstalledFoldersBesideModule) {
      const fs::path folder = (fs::path(module) / relative).lexically_normal();
      if (HoldsProgramData(folder)) {
        facts.installedFolder = folder.string();
        break;
      }
    }
  }
  const ProgramFolderChoice choice = ChooseProgramFolder(facts);
  if (choice.source != ProgramFolderSource::PerUser) return choice.folder;
  // The per-user folder once a start of the programs has made it; until
  // then what it is to be made from.
  if (!choice.folder.empty() && FolderExists(choice.folder)) return choice.folder;
  if (!facts.installedFolder.empty()) return choice.seedFolder;
  throw InputError("no program folder beside the module in " + module +
                   ": name the folder of the data files with VEXAL_PROGRAM_FOLDER or vexal.load(folder)");
}

std::shared_ptr<const ModuleData> CurrentData(bool* read) {
  const std::lock_guard lock(currentLock);
  if (read != nullptr) *read = !current;
  if (!current) current = ModuleData::Read(DefaultProgramFolder());
  return current;
}

void UseData(std::shared_ptr<const ModuleData> data) {
  const std::lock_guard lock(currentLock);
  current = std::move(data);
}

}  // namespace vexal::python
