// The platform of the command-line front end: log lines go to one stream,
// message boxes to another as "Icon: Title: Text", and questions are answered
// with the default button.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>
#include <system_error>

#include "misc/platform.h"

namespace vexal::cli {

// A log view that prints what is appended to it, with CR LF turned into LF.
class StreamLogView : public LogView {
 public:
  explicit StreamLogView(std::ostream& out) : out_(out) {}
  long TextLength() const override { return length_; }
  void Select(long start, long length) override;
  void ReplaceSelection(std::string_view text) override;
  void SetSelectionFont(const LogFont& font) override { font_ = font; }
  LogFont SelectionFont() const override { return font_; }
  // While muted, appended text is counted but not printed.
  void Mute(bool muted) { muted_ = muted; }

 private:
  std::ostream& out_;
  bool muted_ = false;
  long length_ = 0;
  long selectionStart_ = 0;
  long selectionLength_ = 0;
  LogFont font_;
};

class StreamPlatform : public Platform {
 public:
  StreamPlatform(std::ostream& log, std::ostream& messages) : log_(log), messages_(messages) {}
  Answer ShowMessage(std::string_view text, std::string_view title, Icon icon, Buttons buttons) override;
  LogView& Log() override { return log_; }
  std::string ExecutablePath() const override;
  void MuteLog(bool muted) { log_.Mute(muted); }

 private:
  StreamLogView log_;
  std::ostream& messages_;
};

// Output to a file descriptor through a buffer that remembers why the first
// failed write failed ("No space left on device"), which the state of an
// ostream does not keep. Writing stops at the first failure.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  ~DescriptorBuffer() override { sync(); }
  DescriptorBuffer(const DescriptorBuffer&) = delete;
  DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

  // The reason of the first failed write; none while every write succeeded.
  std::error_code Failure() const { return failure_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool Drain();

  int fd_;
  std::error_code failure_;
  char buffer_[8192];
};

// Text with every CR LF turned into LF.
std::string ToUnixLineEnds(std::string_view text);

}  // namespace vexal::cli
