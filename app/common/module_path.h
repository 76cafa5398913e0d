// Where the front ends find the modules they load on demand (the plot window
// of vexal, the drawing of vexal-cli plot).
#pragma once

#include <string>
#include <string_view>

namespace vexal {

// Where a module loaded on demand (e.g. "vexal-plot.so") is: beside the
// executable in a build or a portable copy, else in the installed program's
// module folder (kInstalledModuleFolder). The first that exists, else the
// first, so that a failure to load names the file beside the executable.
std::string ModulePath(std::string_view executablePath, std::string_view moduleFile);

}  // namespace vexal
