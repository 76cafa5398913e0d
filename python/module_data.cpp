#include "module_data.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "core/absorb/edges_dat.h"
#include "core/element/elements_dat.h"
#include "core/misc/file_system.h"
#include "core/misc/shown_text.h"

namespace vexal::python {
namespace {

namespace fs = std::filesystem;

// Prepared absorbers kept per loaded folder: enough for any script's working
// set, bounded for one that walks through thousands of compositions.
constexpr std::size_t kMostPrepared = 1024;

// Where the program folder lies from the module's own folder: the installed
// share/vexal (set by the build from the install layout), then the build
// tree's copy beside the executables.
constexpr const char* kFoldersBesideModule[] = {VEXAL_PYTHON_INSTALLED_PROGRAM_FOLDER, "../bin"};
// A folder holds the program's data when it holds this file.
constexpr const char* kProgramFolderMark = "ELEMENTS.DAT";

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string ModuleFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&DefaultProgramFolder), &info) == 0 || info.dli_fname == nullptr) return {};
  std::error_code error;
  const fs::path module = fs::canonical(info.dli_fname, error);
  return error ? std::string() : module.parent_path().string();
}

std::mutex currentLock;
std::shared_ptr<const ModuleData> current;

}  // namespace

std::shared_ptr<const ModuleData> ModuleData::Read(const std::string& folder) {
  std::shared_ptr<ModuleData> data(new ModuleData());
  data->folder_ = WithSlash(fs::absolute(folder).lexically_normal().string());
  const std::string& f = data->folder_;
  data->elements_ = ReadElementsDat(f + "ELEMENTS.DAT");
  data->xray_ = ReadXrayTables(f + "XLINE.DAT");
  data->edges_ = ReadEdgesDat(f + std::string(kEdgesDatName), data->elements_);
  data->methods_ = ReadMethodFiles(f);
  data->view_ = data->methods_.View(data->elements_, &data->edges_);
  // As the programs take them: a file that cannot be read, or a line of it,
  // measured nothing.
  data->measured_ = ReadMeasuredMacs(f + "EMPMAC.DAT", f + "LITMAC.DAT", data->elements_);
  return data;
}

Compound ModuleData::ParseAbsorber(std::string_view text) const {
  AbsorberParse parse = vexal::ParseAbsorber(elements_, text);
  if (!parse.compound) throw std::invalid_argument("the absorber \"" + ShownText(text) + "\": " + parse.error);
  return std::move(*parse.compound);
}

std::shared_ptr<const PreparedAbsorber> ModuleData::Prepare(std::string_view text, const MethodInfo& method) const {
  std::string key(method.key);
  key += '\n';
  key += text;
  {
    const std::lock_guard lock(preparedLock_);
    if (const auto found = prepared_.find(key); found != prepared_.end()) return found->second;
  }
  Compound compound = ParseAbsorber(text);
  CompoundMethod prepared = CompoundMethod::Prepare(view_, compound, method.method);
  auto entry = std::make_shared<const PreparedAbsorber>(PreparedAbsorber{std::move(compound), std::move(prepared)});
  const std::lock_guard lock(preparedLock_);
  if (prepared_.size() >= kMostPrepared) prepared_.clear();
  prepared_.emplace(std::move(key), entry);
  return entry;
}

std::string DefaultProgramFolder() {
  if (const char* named = std::getenv("VEXAL_PROGRAM_FOLDER"); named != nullptr && *named != '\0')
    return WithSlash(fs::absolute(named).lexically_normal().string());
  const std::string module = ModuleFolder();
  for (const char* relative : kFoldersBesideModule) {
    const fs::path folder = (fs::path(module) / relative).lexically_normal();
    std::error_code error;
    if (!module.empty() && fs::is_regular_file(folder / kProgramFolderMark, error)) return WithSlash(folder.string());
  }
  throw std::runtime_error("no program folder beside the module in " + module +
                           ": name the folder of the data files with VEXAL_PROGRAM_FOLDER or vexal.load(folder)");
}

std::shared_ptr<const ModuleData> CurrentData() {
  const std::lock_guard lock(currentLock);
  if (!current) current = ModuleData::Read(DefaultProgramFolder());
  return current;
}

void UseData(std::shared_ptr<const ModuleData> data) {
  const std::lock_guard lock(currentLock);
  current = std::move(data);
}

const MethodInfo& MethodByKey(std::string_view key) {
  std::string keys;
  for (const MethodInfo& method : kMethods) {
    if (method.key == key) return method;
    keys += (keys.empty() ? "" : ", ") + std::string(method.key);
  }
  throw std::invalid_argument("unknown method \"" + ShownText(key) + "\": the methods are " + keys);
}

}  // namespace vexal::python
