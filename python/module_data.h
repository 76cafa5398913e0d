// What the Python module works on: the tables of one program folder, read
// once and never written, and the absorbers prepared on them. Safe from many
// threads: the tables are not changed after they are read, and a folder
// loaded later replaces them whole while earlier callers keep theirs.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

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

// An absorber as typed, parsed, and prepared by one method.
struct PreparedAbsorber {
  Compound compound;
  CompoundMethod method;
};

class ModuleData {
 public:
  // Reads ELEMENTS.DAT, XLINE.DAT, EDGES.DAT, every method's and reference's
  // data file and the measured MACs (EMPMAC.DAT) from `folder`. Throws
  // std::runtime_error naming the file when one of the first three cannot be
  // read; a method's file that cannot be read leaves that method without a
  // value anywhere; measured MACs that cannot be read are passed over.
  static std::shared_ptr<const ModuleData> Read(const std::string& folder);

  const std::string& Folder() const { return folder_; }  // ends in "/"
  const ElementTables& Elements() const { return elements_; }
  const XrayTables& Xray() const { return xray_; }
  const EdgeTable& Edges() const { return edges_; }
  const MethodTables& Tables() const { return view_; }
  const MeasuredMacs& Measured() const { return measured_; }

  // The absorber `text` (as vexal-cli takes it) parsed. Throws
  // std::invalid_argument with vexal-cli's message, e.g.
  // the absorber "Fe2OXx": Unknown element symbol "Xx" at position 5
  Compound ParseAbsorber(std::string_view text) const;

  // The absorber prepared by `method`, kept for the next call with the same
  // text and method. Throws as ParseAbsorber.
  std::shared_ptr<const PreparedAbsorber> Prepare(std::string_view text, const MethodInfo& method) const;

 private:
  ModuleData() = default;

  std::string folder_;
  ElementTables elements_;
  XrayTables xray_;
  EdgeTable edges_;
  MethodFiles methods_;
  MethodTables view_;  // over elements_ and methods_
  MeasuredMacs measured_;  // EMPMAC.DAT; none when the folder has no such file

  mutable std::mutex preparedLock_;
  mutable std::unordered_map<std::string, std::shared_ptr<const PreparedAbsorber>> prepared_;
};

// The program folder the module reads when none is loaded: as vexal-cli, the
// folder named by VEXAL_PROGRAM_FOLDER; else the installed program folder
// (share/vexal of the prefix the module is installed in); else, in a build
// tree, the program folder beside the executables. Ends in "/". Throws
// std::runtime_error when there is none.
std::string DefaultProgramFolder();

// The data in use: the default program folder's, read on the first call.
std::shared_ptr<const ModuleData> CurrentData();

// Makes `data` the data in use from now on.
void UseData(std::shared_ptr<const ModuleData> data);

// The method whose key is `key` ("mcmaster"); throws std::invalid_argument
// naming the keys for any other text.
const MethodInfo& MethodByKey(std::string_view key);

}  // namespace vexal::python
