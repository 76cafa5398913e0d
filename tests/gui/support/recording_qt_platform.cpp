/*
 * Stands in for a user and a desktop in window tests. Message and dialog requests are stored first
 * and then answered from the front of queues that a test fills beforehand, in the order of the
 * calls. An empty queue gives a fixed answer, so no call here waits for anyone.
 */
#include "recording_qt_platform.h"

#include <stdexcept>

namespace vexal::testing {
namespace {

// A queued nullopt is used up like any other entry, so a test can have one call return nothing and
// the next a value.
template <class T>
std::optional<T> Next(std::deque<std::optional<T>>& queue) {
  if (queue.empty()) return std::nullopt;
  std::optional<T> value = queue.front();
  queue.pop_front();
  return value;
}

}  // namespace

Answer RecordingQtPlatform::ShowMessage(std::string_view text, std::string_view title, Icon icon, Buttons buttons) {
  messages.push_back({std::string(text), std::string(title), icon, buttons});
  if (!answers.empty()) {
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
}

std::optional<std::string> RecordingQtPlatform::SaveFileDialog(const SaveFileRequest& request) {
  saveRequests.push_back(request);
  return Next(savePaths);
}

std::optional<LogFont> RecordingQtPlatform::FontDialog(const LogFont& preset) {
  fontPresets.push_back(preset);
  return Next(fonts);
}

void RecordingQtPlatform::StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
  // The throw comes before the push, so `started` holds only successful calls. The failure stays
  // set for later calls.
  if (startFailure) throw std::runtime_error(*startFailure);
  started.push_back({program, arguments});
}

void RecordingQtPlatform::OpenHelp(const std::string& helpFile, int16_t context) {
  helpRequests.emplace_back(helpFile, context);
}

void RecordingQtPlatform::SetBusyPointer() {
  busy = true;
  ++busyCount;
}

void RecordingQtPlatform::SetNormalPointer() { busy = false; }

std::vector<std::string> RecordingQtPlatform::Lines() const {
  static constexpr const char* kIcons[] = {"Critical", "Warning", "Question", "Information"};
  std::vector<std::string> lines;
  for (const auto& m : messages) lines.push_back(std::string(kIcons[static_cast<int>(m.icon)]) + ": " + m.title + ": " + m.text);
  return lines;
}

}  // namespace vexal::testing
