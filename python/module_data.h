// What the Python module works on: the tables of one program folder, read
// once and never written, and the absorbers prepared on them. Safe from many
// threads: the tables are not changed after they are read, and a folder
// loaded later replaces them whole while earlier callers keep theirs.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/absorb/absorption_edge.h"
#include "core/absorb/compound.h"
#include "core/absorb/compound_mac.h"
#include "core/absorb/measured_macs.h"
#include "core/absorb/method_files.h"
#include "core/absorb/method_tables.h"
#include "core/absorb/methods.h"
#include "core/element/element_tables.h"
#include "core/element/xray_tables.h"

namespace vexal::python {

// An absorber as typed, parsed, and prepared by one method, with the notes
// on how the text was read ("\"FE\" is read as the element Fe").
struct PreparedAbsorber {
  Compound compound;
  std::vector<std::string> notes;
  CompoundMethod method;
  std::size_t bytes = 0;  // what it holds, roughly, for the cache's bound
};

// A parsed absorber and its notes.
struct ParsedAbsorber {
  Compound compound;
  std::vector<std::string> notes;
};

class ModuleData {
 public:
  // Reads ELEMENTS.DAT, XLINE.DAT, EDGES.DAT, every method's and reference's
  // data file and the measured MACs (EMPMAC.DAT, LITMAC.DAT) from `folder`.
  // Throws vexal::InputError naming the file when one of the first three
  // cannot be read, std::invalid_argument for an empty folder name; a
  // method's file that cannot be read leaves that method without a value
  // anywhere; why such a file, and what of the measured MACs, could not be
  // read is in FileProblems().
  static std::shared_ptr<const ModuleData> Read(const std::string& folder);

  const std::string& Folder() const { return folder_; }  // ends in "/"
  const ElementTables& Elements() const { return elements_; }
  const XrayTables& Xray() const { return xray_; }
  const EdgeTable& Edges() const { return edges_; }
  const MethodTables& Tables() const { return view_; }
  const MeasuredMacs& Measured() const { return measured_; }
  // Why a method's file that the folder holds, or EMPMAC.DAT or LITMAC.DAT
  // or lines of them, were passed over, naming the file and line.
  const std::vector<std::string>& FileProblems() const { return fileProblems_; }

  // The absorber `text` (as vexal-cli takes it) parsed. Throws
  // std::invalid_argument with vexal-cli's message, e.g.
  // the absorber "Fe2OXx": Unknown element symbol "Xx" at position 5
  ParsedAbsorber ParseAbsorber(std::string_view text) const;

  // The absorber prepared by `method`, kept for the next call with the same
  // text and method while the prepared absorbers kept hold no more than
  // kPreparedBytes. Throws as ParseAbsorber.
  std::shared_ptr<const PreparedAbsorber> Prepare(std::string_view text, const MethodInfo& method) const;

  // What the prepared absorbers kept hold, in bytes, as the bound counts it.
  std::size_t PreparedBytes() const;

 private:
  ModuleData() = default;

  std::string folder_;
  ElementTables elements_;
  XrayTables xray_;
  EdgeTable edges_;
  MethodFiles methods_;
  MethodTables view_;  // over elements_ and methods_
  MeasuredMacs measured_;
  std::vector<std::string> fileProblems_;

  // Least recently used last. The index's keys are views of the list's, so
  // that each key (the absorber's text, however long) is held once.
  using Kept = std::list<std::pair<std::string, std::shared_ptr<const PreparedAbsorber>>>;
  mutable std::mutex preparedLock_;
  mutable Kept prepared_;
  mutable std::unordered_map<std::string_view, Kept::iterator> preparedByKey_;
  mutable std::size_t preparedBytes_ = 0;
};

// The bound of what a folder's prepared absorbers hold.
inline constexpr std::size_t kPreparedBytes = std::size_t{64} << 20;

// The program folder the module reads when none is loaded, chosen as
// vexal-cli chooses its own (ChooseProgramFolder): the folder named by
// VEXAL_PROGRAM_FOLDER; a build tree's folder beside the executables; the
// per-user folder ($XDG_DATA_HOME/vexal/, ~/.local/share/vexal/) when it has
// been made; else the installed program folder it is made from (share/vexal
// of the module's prefix), which the module reads without copying. Ends in
// "/". Throws vexal::InputError when there is none.
std::string DefaultProgramFolder();

// The data in use: the default program folder's, read on the first call;
// `read`, when given, is set when this call read them.
std::shared_ptr<const ModuleData> CurrentData(bool* read = nullptr);

// Makes `data` the data in use from now on.
void UseData(std::shared_ptr<const ModuleData> data);

}  // namespace vexal::python
