// Shared pieces of the instrument files read row by row (MOTORS.DAT,
// SCALERS.DAT, DETECTORS.DAT): each row holds one item per motor or scaler,
// then the row's description; with DebugMode on each complete row is listed
// in the log as its items right-aligned in 8 characters, two blanks and the
// description.
#pragma once

#include <string>
#include <string_view>

namespace vexal {

class DelimitedReader;

enum class ItemKind { Text, Single, Double, Integer };

// One item as read. `number` holds a single-precision, double-precision or
// 16-bit value exactly, so converting it back to its kind loses nothing.
struct Item {
  std::string text;
  double number = 0.0;

  float single() const { return static_cast<float>(number); }
};

Item ReadItem(DelimitedReader& in, ItemKind kind);

// The item as the debug listing shows it: texts as they are, numbers as bare
// number text of their own precision, right-aligned in 8 characters.
std::string ListingField(const Item& item, ItemKind kind);

}  // namespace vexal
