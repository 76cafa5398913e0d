// Maps the memory the window's start-up is about to touch, in a few system
// calls, before it is touched.
//
// Each page the start-up touches for the first time costs a page fault, and
// on a virtual machine a page fault is dear: about 12 µs for a page of heap
// and 20 to 45 µs for a page of library code, against well under 1 µs a page
// when one madvise call maps them all. Between main() and its first painted
// window the program would otherwise take some 650 such faults; with these
// calls it takes under 100.
//
// Where the kernel cannot map ahead (before Linux 5.14) the two Map calls
// change nothing.
#pragma once

#include <cstddef>

namespace vexal::gui {

// The heap the start-up uses on its main thread up to the first painted window
// (measured at 96 dpi, backing store included), and on the font thread.
inline constexpr std::size_t kStartUpHeapBytes = 1536u << 10;
inline constexpr std::size_t kFontThreadHeapBytes = 512u << 10;

// Lets blocks up to 4 MB come from the heap, so that the window's backing
// store (about 780 KB) does too, and keeps up to 8 MB of freed memory at the
// top of the heap. Call first thing in main(), before any other thread.
void KeepHeapForStartUp();

// Takes `bytes` of the calling thread's heap, maps them and gives them back:
// the allocations that follow find their pages mapped.
void MapHeapAhead(std::size_t bytes);

// Maps the code of the program and of the Qt, FreeType, HarfBuzz and C++
// libraries it runs while it starts.
void MapCodeAhead();

}  // namespace vexal::gui
