// How the core reports what went wrong: an input failure names the file and
// the line; any failure is worded for a user by FailureText.
#pragma once

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

namespace vexal {

// An input failure while reading a data file: names the file and the line.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text of an unexpected failure: the exception's own, or "Out of memory"
// for an allocation that failed (whose own text, "std::bad_alloc", tells a
// user nothing).
inline std::string FailureText(const std::exception& e) {
  if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return "Out of memory";
  return e.what();
}

}  // namespace vexal
