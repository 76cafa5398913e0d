/*
 * Gives the targets programs in a known start-up state, resting on one platform and one scratch
 * folder per process, both made on first use. PrepareProgram reads the start-up files once for
 * each stage asked for and copies the kept result into its program. LoadDataFile adds the input as
 * a scratch file and runs one loader on it. Failures of the harness itself end in Stop, which
 * aborts.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>

#include "calc/method_data.h"
#include "core/misc/delimited_reader.h"
#include "element/element_file.h"
#include "init/charges.h"
#include "init/crystals.h"
#include "init/init_ini.h"
#include "init/motors.h"
#include "init/scalers.h"
#include "init/startup.h"
#include "misc/text_writer.h"

namespace vexal::fuzz {
namespace {

namespace fs = std::filesystem;

// How the texts of the C++ standard library's own exceptions begin
// (std::bad_alloc, std::string and container range checks, number conversions).
constexpr std::array<std::string_view, 13> kLibraryTexts = {
    "std::", "basic_string", "vector::", "deque::", "array::", "map::at", "unordered_map::at",
    "stoi",  "stol",         "stoul",    "stof",    "stod",    "bitset",
};

[[noreturn]] void Stop(const std::string& what);

class Scratch {
 public:
  Scratch() {
    std::random_device rd;
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100 && folder_.empty(); ++attempt) {
      const fs::path candidate = base / ("vexal-fuzz-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
      // create_directory returns false when the name is already taken, which leaves folder_ empty
      // and sends the loop on to another name.
      if (fs::create_directory(candidate)) folder_ = candidate;
    }
    if (folder_.empty()) throw std::runtime_error("cannot create a scratch program folder");
    for (const auto& entry : fs::directory_iterator(VEXAL_DATA_DIR))
      if (entry.is_regular_file()) fs::copy_file(entry.path(), folder_ / entry.path().filename());
    path_ = folder_.string() + "/";
    // The path is passed in directly: SilentPlatform::ExecutablePath() goes through TheScratch(),
    // whose static object is still being built here, and entering it again would be undefined.
    Program p(Silent());
    InitFiles(p, path_ + "vexal");
    if (p.ErrorFlag) Stop("the scratch program folder cannot be started in");
    files_ = p.files;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const std::string& path() const { return path_; }
  const Files& files() const { return files_; }

 private:
  fs::path folder_;
  std::string path_;
  Files files_;
};

// Everything start-up reads before each stage, filled once.
struct Prepared {
  Files files;
  Settings settings;
  ElementTables elements;
  CrystalTable crystals;
  Instrument instrument;
};

[[noreturn]] void Stop(const std::string& what) {
  std::fprintf(stderr, "fuzz harness: %s (last message: %s)\n", what.c_str(), Silent().lastMessage.c_str());
  std::abort();
}

void LoadFrom(Program& p, const std::string& path, const std::string& name,
              void (*loader)(Suite&, DelimitedReader&)) {
  DelimitedReader in = DelimitedReader::Open(path);
  loader(p, in);
  if (p.ErrorFlag) Stop("the shipped " + name + " does not load");
}

// The shipped file, whatever the scratch folder holds at the moment.
void Load(Program& p, const std::string& name, void (*loader)(Suite&, DelimitedReader&)) {
  LoadFrom(p, std::string(VEXAL_DATA_DIR) + "/" + name, name, loader);
}

Prepared Read(Before stage) {
  Program p(Silent());
  p.files = ScratchFiles();
  if (InitINI(p) != Outcome::Continue || p.ErrorFlag) Stop("the shipped settings file does not load");
  if (stage >= Before::Crystals) {
    SetXrayLineSymbols(p.elements);
    Load(p, "CRYSTALS.DAT", &InitCrystals);
  }
  if (stage >= Before::Elements) Load(p, "ELEMENTS.DAT", &InitElements);
  if (stage >= Before::Motors) Load(p, "MOTORS.DAT", &InitMotors);
  if (stage >= Before::Scalers) Load(p, "SCALERS.DAT", &InitScalers);
  if (stage >= Before::Charges) {
    // This table is created in the scratch folder and read back from there, while Load takes the
    // others from the shipped folder. The writer is closed before the file is opened for reading.
    TextWriter out = TextWriter::Create(p.files.ChargesFile);
    InitChargesCreate(p, out);
    if (p.ErrorFlag) Stop("the default CHARGES.DAT cannot be written");
    out.Close();
    LoadFrom(p, p.files.ChargesFile, "CHARGES.DAT", &InitCharges);
  }
  return {p.files, p.settings, p.elements, p.crystals, p.instrument};
}

}  // namespace

Answer SilentPlatform::ShowMessage(std::string_view text, std::string_view title, Icon icon, Buttons buttons) {
  ++messages;
  lastMessage.assign(title).append(": ").append(text);
  // Only the start of a critical text counts: "stoi" stops the run, while "bad number: stoi"
  // passes.
  if (icon == Icon::Critical)
    for (std::string_view t : kLibraryTexts)
      if (text.starts_with(t))
        Stop("a standard library exception reached the user: " + std::string(title) + ": " + std::string(text));
  return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
}

std::string SilentPlatform::ExecutablePath() const { return ScratchProgramPath() + "vexal"; }

// The method tables are read into a temporary program, from which only mcmaster and calc are kept;
// each call copies these two into a program prepared up to Before::Elements.
void PrepareProgramWithMethods(Program& p) {
  struct Tables {
    McMasterTable mcmaster;
    Calculator calc;
  };
  static const std::unique_ptr<Tables> tables = [] {
    Program loaded(Silent());
    PrepareProgram(loaded, Before::Elements);
    for (const MethodInfo& method : kCalculatorMethods) {
      VexalLoadMethodData(loaded, method.method);
      if (loaded.ErrorFlag) Stop("the shipped method tables do not load: " + Silent().lastMessage);
    }
    return std::make_unique<Tables>(Tables{loaded.mcmaster, loaded.calc});
  }();
  PrepareProgram(p, Before::Elements);
  p.mcmaster = tables->mcmaster;
  p.calc = tables->calc;
}

// The messages count runs on across inputs, so a target that checks for boxes compares it before
// and after its own steps.
SilentPlatform& Silent() {
  static SilentPlatform platform;
  return platform;
}

const Scratch& TheScratch() {
  static const Scratch scratch;
  return scratch;
}

const std::string& ScratchProgramPath() { return TheScratch().path(); }
const Files& ScratchFiles() { return TheScratch().files(); }

void WriteScratchFile(const std::string& name, const uint8_t* data, std::size_t size) {
  std::ofstream out(ScratchProgramPath() + name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closing flushes what is still buffered, so the check after it also catches a write that fails
  // only then.
  out.close();
  if (!out) Stop("cannot write " + name + " into the scratch program folder");
}

void RestoreScratchFile(const std::string& name) {
  std::error_code ec;
  fs::copy_file(fs::path(VEXAL_DATA_DIR) / name, ScratchProgramPath() + name, fs::copy_options::overwrite_existing,
                ec);
  if (ec) Stop("cannot restore " + name + ": " + ec.message());
}

// The array has one slot for each Before value, indexed by it, so a new stage needs a larger
// array. ErrorFlag, mcmaster and calc are not set here, so leftovers in a used program would stay.
void PrepareProgram(Program& p, Before stage) {
  static std::array<std::unique_ptr<Prepared>, 6> done;
  auto& slot = done[static_cast<std::size_t>(stage)];
  if (!slot) slot = std::make_unique<Prepared>(Read(stage));
  p.files = slot->files;
  p.settings = slot->settings;
  p.elements = slot->elements;
  p.crystals = slot->crystals;
  p.instrument = slot->instrument;
}

}  // namespace vexal::fuzz

namespace vexal::fuzz {

void LoadDataFile(Program& p, const uint8_t* data, std::size_t size, const std::string& name, Before stage,
                  DataFileLoader loader) {
  // Comes before the input is written, because the first reading of a stage works in the scratch
  // folder itself: at Before::Charges it writes CHARGES.DAT, which would replace an input already
  // there.
  PrepareProgram(p, stage);
  WriteScratchFile(name, data, size);
  // Set after PrepareProgram, which overwrites all the settings; a size of 7 turns debug mode on,
  // 8 turns it off.
  p.settings.DebugMode = size % 2 == 1;
  // Start-up opens the file inside its own procedure, which reports a failure.
  RunProcedure(p, "InitData", [&] {
    DelimitedReader in = DelimitedReader::Open(p.files.ProgramPath + name);
    loader(p, in);
  });
}

}  // namespace vexal::fuzz
