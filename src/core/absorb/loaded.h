// What reading a method's data file gives: its tables, or the reason they
// could not be read, naming the file and, where it lies in one, the line.
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "core/misc/failure.h"

namespace vexal {

template <class Tables>
struct Loaded {
  // None when the file could not be read. Shared: the tables never change
  // once read, so a copy of the state that holds them shares them.
  std::shared_ptr<const Tables> tables;
  std::string error;                     // why not; empty when it was read

  explicit operator bool() const { return tables != nullptr; }
};

// Runs `read` (which returns the tables or throws with the reason) and keeps
// what it gives, or the text of its failure.
template <class Tables, class Read>
Loaded<Tables> LoadTables(Read&& read) {
  Loaded<Tables> loaded;
  try {
    loaded.tables = read();
  } catch (const std::exception& e) {
    loaded.error = FailureText(e);
  }
  return loaded;
}

}  // namespace vexal
