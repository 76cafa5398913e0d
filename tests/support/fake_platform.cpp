/*
 * Stands in for the user and the desktop: requests are appended to lists that tests inspect, and
 * replies are taken from the front of queues that tests fill. The log view edits a plain string
 * through a selection, as a text control does.
 */
#include "fake_platform.h"

#include <algorithm>
#include <stdexcept>

namespace vexal::testing {

void FakeLogView::Select(long start, long length) {
  // The start is limited first because the length depends on it: in a text of 10, Select(8, 5)
  // selects 2 characters, and Select(20, 5) none at 10.
  selectionStart = std::clamp(start, 0L, TextLength());
  selectionLength = std::clamp(length, 0L, TextLength() - selectionStart);
}

void FakeLogView::ReplaceSelection(std::string_view replacement) {
  text.replace(static_cast<std::size_t>(selectionStart), static_cast<std::size_t>(selectionLength), replacement);
  // The empty selection ends up behind the new text, so a further replacement continues there.
  selectionStart += static_cast<long>(replacement.size());
  selectionLength = 0;
  ++replacements;
}

Answer PlatformRecorder::RecordMessage(std::string_view text, std::string_view title, Icon icon, Buttons buttons) {
  messages.push_back({std::string(text), std::string(title), icon, buttons});
  if (onMessage) {
    const RecordedMessage shown = messages.back();  // the hook may show further messages
    onMessage(shown);
  }
  // Taken after the hook has run, so a message shown by the hook uses up the earlier answer.
  if (!answers.empty()) {
    const Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
}

namespace {

// The front of a queue of dialog answers; an empty queue cancels.
template <class T>
std::optional<T> NextAnswer(std::deque<std::optional<T>>& answers) {
  if (answers.empty()) return std::nullopt;
  std::optional<T> answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

}  // namespace

std::optional<std::string> PlatformRecorder::RecordSaveFileDialog(const SaveFileRequest& request) {
  saveRequests.push_back(request);
  return NextAnswer(saveAnswers);
}

std::optional<LogFont> PlatformRecorder::RecordFontDialog(const LogFont& preset) {
  fontPresets.push_back(preset);
  return NextAnswer(fontAnswers);
}

void PlatformRecorder::RecordStartProgram(const std::string& program, const std::vector<std::string>& arguments) {
  // Recorded before the throw, so failed attempts are listed too.
  started.push_back({program, arguments});
  if (!startFailure.empty()) throw std::runtime_error(startFailure);
}

std::vector<std::string> PlatformRecorder::Lines() const {
  // Indexed by the value of Icon, so the order must match that enum.
  static constexpr const char* kIcons[] = {"Critical", "Warning", "Question", "Information"};
  std::vector<std::string> out;
  for (const auto& m : messages) out.push_back(std::string(kIcons[static_cast<int>(m.icon)]) + ": " + m.title + ": " + m.text);
  return out;
}

}  // namespace vexal::testing
