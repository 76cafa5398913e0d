/*
 * Finds a row by number with a linear search, null if none.
 */
#include "core/absorb/methods.h"

namespace vexal {

const MethodInfo* FindMethod(int16_t number) {
  for (const MethodInfo& m : kMethods)
    if (m.number == number) return &m;
  return nullptr;
}

}  // namespace vexal
