#include "fake_platform.h"

#include <algorithm>

namespace vexal::testing {

void FakeLogView::Select(long start, long length) {
  selectionStart = std::clamp(start, 0L, TextLength());
  selectionLength = std::clamp(length, 0L, TextLength() - selectionStart);
}

void FakeLogView::ReplaceSelection(std::string_view replacement) {
  text.replace(static_cast<std::size_t>(selectionStart), static_cast<std::size_t>(selectionLength), replacement);
  selectionStart += static_cast<long>(replacement.size());
  selectionLength = 0;
  ++replacements;
}

Answer FakePlatform::ShowMessage(std::string_view text, std::string_view title, Icon icon, Buttons buttons) {
  messages.push_back({std::string(text), std::string(title), icon, buttons});
  if (!answers.empty()) {
    const Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
}

std::vector<std::string> FakePlatform::Lines() const {
  static constexpr const char* kIcons[] = {"Critical", "Warning", "Question", "Information"};
  std::vector<std::string> out;
  for (const auto& m : messages) out.push_back(std::string(kIcons[static_cast<int>(m.icon)]) + ": " + m.title + ": " + m.text);
  return out;
}

}  // namespace vexal::testing
