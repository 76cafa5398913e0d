// The start-up's memory is mapped ahead: after the calls, the heap the window
// allocates and the Qt code it runs are touched without page faults, while
// memory outside them still faults (so that the counting itself is shown to
// work). The page faults are the calling thread's minor faults.
#include "start_up_memory.h"

#include <link.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QTest>
#include <cstdlib>
#include <cstring>
#include <string_view>

using namespace vexal::gui;

namespace {

// AddressSanitizer brings its own allocator, which keeps no heap to map ahead.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerAllocator = true;
#else
constexpr bool kSanitizerAllocator = false;
#endif

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

// Whether this kernel maps ahead (Linux 5.14 and later).
bool KernelMapsAhead() {
  const long page = sysconf(_SC_PAGESIZE);
  void* probe = mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  const bool maps = madvise(probe, page, MADV_POPULATE_WRITE) == 0;
  munmap(probe, page);
  return maps;
}

// The code segment of the loaded library whose file name starts with `name`.
struct Segment {
  const char* name;
  const volatile char* start = nullptr;
  std::size_t size = 0;
};

int FindCode(dl_phdr_info* object, std::size_t, void* wanted) {
  auto& segment = *static_cast<Segment*>(wanted);
  const std::string_view path = object->dlpi_name;
  if (!path.substr(path.find_last_of('/') + 1).starts_with(segment.name)) return 0;
  for (int i = 0; i < object->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = object->dlpi_phdr[i];
    if (header.p_type == PT_LOAD && (header.p_flags & PF_X) != 0) {
      segment.start = reinterpret_cast<const volatile char*>(object->dlpi_addr + header.p_vaddr);
      segment.size = header.p_memsz;
      return 1;
    }
  }
  return 0;
}

// Reads one byte of every page of the code of `library`, returning the page
// faults it took. Unchecked by AddressSanitizer, whose check of each byte would
// fault in its own shadow pages.
[[gnu::no_sanitize_address]] long FaultsReading(const char* library) {
  Segment code{library};
  dl_iterate_phdr(FindCode, &code);
  if (code.start == nullptr) return -1;
  const long page = sysconf(_SC_PAGESIZE);
  const long before = MinorFaults();
  char sum = 0;
  for (std::size_t at = 0; at < code.size; at += page) sum = static_cast<char>(sum + code.start[at]);
  (void)sum;
  return MinorFaults() - before;
}

// Writes every page of a fresh heap block of `bytes`, returning the page
// faults it took.
long FaultsWriting(std::size_t bytes) {
  const long before = MinorFaults();
  auto* block = static_cast<char*>(std::malloc(bytes));
  std::memset(block, 1, bytes);
  asm volatile("" : : "r"(block) : "memory");  // the writes must happen
  const long faults = MinorFaults() - before;
  std::free(block);
  return faults;
}

}  // namespace

class StartUpMemoryTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    if (!KernelMapsAhead()) QSKIP("this kernel cannot map memory ahead (it needs Linux 5.14 or later)");
  }

  void theHeapMappedAheadServesTheWindowsAllocationsWithoutFaults() {
    if (kSanitizerAllocator) QSKIP("AddressSanitizer brings its own allocator, which keeps no heap to map ahead");
    KeepHeapForStartUp();
    MapHeapAhead(kStartUpHeapBytes);
    // A backing store's worth and more, in one block, as the window takes it.
    QCOMPARE(FaultsWriting(1u << 20), 0L);
    // Beyond what was mapped, the heap faults page by page.
    QVERIFY(FaultsWriting(3u << 20) > 100);
  }

  void theCodeOfQtIsMappedAheadAndOtherLibrariesAreLeftAlone() {
    MapCodeAhead();
    QCOMPARE(FaultsReading("libQt6Widgets."), 0L);
    QCOMPARE(FaultsReading("libQt6Gui."), 0L);
    // ICU's internationalisation code is loaded with Qt but hardly run.
    QVERIFY(FaultsReading("libicui18n.") > 10);
  }
};

QTEST_MAIN(StartUpMemoryTest)
#include "start_up_memory_test.moc"
