#include "start_up_memory.h"

#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace vexal::gui {
namespace {

// Blocks below the first size come from the heap; the second is glibc's own
// rule for the memory kept, twice the first.
constexpr int kHeapBlockLimit = 4 << 20;
constexpr int kHeapKept = 2 * kHeapBlockLimit;

// The libraries whose code the start-up runs most of, by the start of their
// file name.
constexpr std::string_view kLibraries[] = {"libQt6Core.",  "libQt6Gui.",   "libQt6Widgets.",
                                           "libfreetype.", "libharfbuzz.", "libstdc++."};

// `path` is a loaded object's file name, empty for the program itself.
bool MapsCodeOf(std::string_view path) {
  if (path.empty()) return true;
  const std::string_view name = path.substr(path.find_last_of('/') + 1);
  for (const std::string_view library : kLibraries)
    if (name.starts_with(library)) return true;
  return false;
}

std::uintptr_t PageSize() { return static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)); }
std::uintptr_t PageDown(std::uintptr_t address) { return address & ~(PageSize() - 1); }
std::uintptr_t PageUp(std::uintptr_t address) { return PageDown(address + PageSize() - 1); }

int MapCodeSegments(dl_phdr_info* object, std::size_t, void*) {
  if (!MapsCodeOf(object->dlpi_name)) return 0;
  for (int i = 0; i < object->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = object->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0) continue;
    const std::uintptr_t start = PageDown(object->dlpi_addr + segment.p_vaddr);
    const std::uintptr_t end = PageUp(object->dlpi_addr + segment.p_vaddr + segment.p_memsz);
    madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_READ);
  }
  return 0;
}

}  // namespace

void KeepHeapForStartUp() {
  mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit);
  mallopt(M_TRIM_THRESHOLD, kHeapKept);
}

void MapHeapAhead(std::size_t bytes) {
  void* block = std::malloc(bytes);
  if (block == nullptr) return;
  const std::uintptr_t start = PageUp(reinterpret_cast<std::uintptr_t>(block));
  const std::uintptr_t end = PageDown(reinterpret_cast<std::uintptr_t>(block) + bytes);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
  std::free(block);
}

void MapCodeAhead() { dl_iterate_phdr(MapCodeSegments, nullptr); }

}  // namespace vexal::gui
