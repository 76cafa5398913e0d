// The folder for what belongs to one user's running programs alone, such as
// the single-instance lock: $XDG_RUNTIME_DIR, or else a folder
// "runtime-<user>" in the temporary folder that is the user's own.
//
// A folder that other users could make or enter first (the temporary folder
// is shared) is taken only when it is a real folder, owned by the user and
// closed to everyone else; otherwise no folder is taken at all, never a name
// that every user shares. The modes of a folder that is there already are
// never changed: XDG_RUNTIME_DIR may well be /tmp, which every user needs.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace vexal {

struct RuntimeFolder {
  std::string folder;   // without a trailing "/"; empty when there is none
  std::string problem;  // why there is none, naming the folder: "/tmp/runtime-ann is a link, not a folder"
  // Why XDG_RUNTIME_DIR, when set, was passed over: "XDG_RUNTIME_DIR /tmp is
  // open to other users"; empty when it was taken or is unset.
  std::string passedOver;
};

// `xdgRuntimeDir`: the value of XDG_RUNTIME_DIR (empty when unset); it is
// taken when it names a folder of the user's own closed to others.
// Otherwise `temporaryFolder` + "/runtime-" + `userName`, made with modes 0700
// when missing and checked: a folder, not a link, owned by `uid`, closed to
// others (one found open is refused, not closed).
RuntimeFolder UserRuntimeFolder(std::string_view xdgRuntimeDir, std::string_view temporaryFolder, uid_t uid,
                                std::string_view userName);

}  // namespace vexal
