// What the start-up leaves for the windows: fixed values, the menu check
// marks, the beam-current units and the once-only mark of the sequence.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexal {

struct MenuChecks {
  bool DebugMode = false;       // Output > Debug Mode
  bool ExtendedFormat = false;  // Output > Extended Format
  bool SaveToDiskLog = false;   // Output > Save To Disk Log
};

// The standard list and index of the suite's standard database. This program
// never reads them; start-up only empties them, as the suite does.
struct StandardTables {
  std::array<int16_t, 48> StandardList{};
  std::array<int16_t, 1000> StandardIndex{};
  int16_t StandardIndexCount = 0;
};

struct StartupState {
  float ProgramVersion = 0.0f;  // 6.09 once start-up has run
  MenuChecks Menu;
  std::string BeamCurrentUnits;        // "cps" or "nA"
  std::string_view BeamCurrentFormat;  // Fixed8x1 or Fixed8x3
  StandardTables Standards;
  bool Done = false;  // the sequence has completed once
  // The installed folder this start made the per-user program folder from;
  // empty when it was there already.
  std::string ProgramFolderMadeFrom;
  // The files this start copied into the per-user program folder, made
  // before, from the installed one, which has them and it lacked; and why
  // others could not be.
  std::vector<std::string> InstalledFilesAdded;
  std::vector<std::string> InstalledFilesNotCopied;
  // What this start could not write in a program folder named explicitly,
  // one text each naming the file or folder and the reason.
  std::vector<std::string> Unwritten;
  bool UserDataUnwritten = false;  // the default user-data folder is among them
};

}  // namespace vexal
