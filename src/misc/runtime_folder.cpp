/*
 * Picks a folder that belongs to one user alone, trying the XDG folder first and then one below
 * the temporary folder. Both candidates pass the same check, NotOwnFolder, whose text becomes
 * passedOver for the first and problem for the second. A refused second candidate ends the search
 * with an empty folder.
 */
#include "misc/runtime_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace vexal {
namespace {

std::string Reason(int error) { return std::generic_category().message(error); }

// Why `folder` (looked at itself, a link not followed) is not the user's own
// closed folder; empty when it is. Its modes are left as they are.
std::string NotOwnFolder(const std::string& folder, uid_t uid) {
  struct stat status {};
  if (::lstat(folder.c_str(), &status) != 0) return "cannot be looked at: " + Reason(errno);
  if (S_ISLNK(status.st_mode)) return "is a link, not a folder";
  if (!S_ISDIR(status.st_mode)) return "is not a folder";
  if (status.st_uid != uid) return "belongs to another user (user id " + std::to_string(status.st_uid) + ")";
  // Any group or other bit refuses the folder: 0750 & 077 leaves 050, while 0700 leaves 0.
  if ((status.st_mode & 077) != 0) return "is open to other users";
  return {};
}

}  // namespace

RuntimeFolder UserRuntimeFolder(std::string_view xdgRuntimeDir, std::string_view temporaryFolder, uid_t uid,
                                std::string_view userName) {
  // With a trailing "/" lstat would follow a link, so those are cut first; "/" alone stays.
  std::string xdg(xdgRuntimeDir);
  while (xdg.size() > 1 && xdg.back() == '/') xdg.pop_back();
  std::string passedOver;
  if (!xdg.empty()) {
    const std::string problem = xdg.front() == '/' ? NotOwnFolder(xdg, uid) : "is not an absolute path";
    if (problem.empty()) return {xdg, {}, {}};
    passedOver = "XDG_RUNTIME_DIR " + xdg + " " + problem;
  }

  std::string temporary(temporaryFolder.empty() ? std::string_view("/tmp") : temporaryFolder);
  while (temporary.size() > 1 && temporary.back() == '/') temporary.pop_back();
  const std::string folder = temporary + "/runtime-" + std::string(userName);
  // EEXIST is no failure here: whatever holds the name already goes through the check below.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return {{}, folder + " cannot be made: " + Reason(errno), passedOver};
  if (const std::string problem = NotOwnFolder(folder, uid); !problem.empty())
    return {{}, folder + " " + problem, passedOver};
  return {folder, {}, passedOver};
}

}  // namespace vexal
