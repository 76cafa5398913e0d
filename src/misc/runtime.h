// The part of the program-wide state that every procedure needs: the platform
// and the error flag, with the procedure protocol built on them.
//
// Protocol: a procedure clears ErrorFlag on entry and sets it on failure; its
// caller tests the flag after the call and returns at once when it is set.
// A failure the user can correct is reported with Warn(); an unexpected one (a
// C++ exception) is caught at the boundary of the procedure that owns it and
// shown with the critical icon, the exception's text and the procedure's name.
#pragma once

#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/misc/failure.h"
#include "misc/platform.h"

namespace vexal {

struct Runtime {
  explicit Runtime(Platform& p) : platform(p) {}

  Platform& platform;
  bool ErrorFlag = false;

  // A problem the user can correct: warning box titled with the procedure, flag set.
  void Warn(std::string_view text, std::string_view title) {
    platform.ShowMessage(text, title, Icon::Warning);
    ErrorFlag = true;
  }

  // An unexpected failure: critical box titled with the procedure, flag set.
  void Fail(std::string_view text, std::string_view title) {
    platform.ShowMessage(text, title, Icon::Critical);
    ErrorFlag = true;
  }
};

// Runs body as the procedure `name`: clears ErrorFlag, and turns an exception
// escaping body into the critical message box titled `name`. Returns what body
// returns, or `onFailure` after an exception.
template <class Body, class Result = std::invoke_result_t<Body>>
  requires(!std::is_void_v<Result>)
Result RunProcedure(Runtime& rt, std::string_view name, Result onFailure, Body&& body) {
  rt.ErrorFlag = false;
  try {
    return std::forward<Body>(body)();
  } catch (const std::exception& e) {
    rt.Fail(FailureText(e), name);
    return onFailure;
  }
}

template <class Body>
  requires std::is_void_v<std::invoke_result_t<Body>>
void RunProcedure(Runtime& rt, std::string_view name, Body&& body) {
  rt.ErrorFlag = false;
  try {
    std::forward<Body>(body)();
  } catch (const std::exception& e) {
    rt.Fail(FailureText(e), name);
  }
}

}  // namespace vexal
