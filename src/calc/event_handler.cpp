#include "calc/event_handler.h"

#include <exception>
#include <string>

#include "io/log.h"
#include "program.h"

namespace vexal {
namespace {

// The first failure in debug mode: shown, the log saved, the program to end.
HandlerEnd EndAfterFailure(Program& p, std::string_view handler, std::string_view failure) {
  p.Fail(failure, handler);
  IOEndOfProgram(p);
  return HandlerEnd::EndProgram;
}

}  // namespace

HandlerEnd RunEventHandler(Program& p, std::string_view handler, std::initializer_list<std::function<void()>> steps) {
  const bool debugMode = p.settings.DebugMode;  // a step that switches it takes effect with the next event
  for (const std::function<void()>& step : steps) {
    try {
      step();
    } catch (const std::exception& e) {
      if (debugMode) return EndAfterFailure(p, handler, e.what());
    } catch (...) {
      if (debugMode) return EndAfterFailure(p, handler, "Unknown failure");
    }
  }
  return HandlerEnd::Normal;
}

}  // namespace vexal
