// Time of one IODumpLog of a 15,000-character batch into the desktop
// program's log view (a QtLogView over a shown QPlainTextEdit, Qt's offscreen
// platform) when the view holds about 10,000,000 characters, the largest
// LogWindowBufferSize:
//   - BM_IODumpLogTrimmed: the view has just grown past the limit, so the dump
//     first cuts 4000 characters from its top, as every dump does once a
//     long-running log has filled up;
//   - BM_IODumpLogBelowLimit: the same view one line below the limit, no cut.
// Every timed iteration starts from the same view: the batch is removed and
// the cut characters are put back with the timer stopped.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <string>

#include "io/log.h"
#include "log_view.h"
#include "program.h"
#include "qt_platform.h"

namespace {

using namespace vexal;

constexpr int32_t kBufferSize = 10'000'000;  // characters, the largest LogWindowBufferSize
constexpr int kLineLength = 72;              // characters before CR LF, as the grid and range lines
constexpr long kViewLineLength = kLineLength + 1;  // the view keeps CR LF as one line break
constexpr std::size_t kBatchSize = 15'000;   // characters of one dump, CR LF included

// The 72-character lines of the log: the grid line's nine-character columns,
// with an energy that changes from line to line.
std::string LogLine(long i) {
  char line[kLineLength + 1];
  const double energy = 6.3039 + static_cast<double>(i % 201) * 0.001;
  std::snprintf(line, sizeof line, "%9s%9s%9s%9.4f%9.2e%9.2e%9.2e%9.2e", "Fe", "ka", "Fe", energy, 68.3, 2.01,
                0.0632, 70.3);
  return line;
}

std::string LogLines(long first, long count) {
  std::string text;
  text.reserve(static_cast<std::size_t>(count) * (kLineLength + 2));
  for (long i = first; i < first + count; ++i) text += LogLine(i) + "\r\n";
  return text;
}

// 202 lines of 72 characters and one of 50, each with CR LF: 15,000 characters.
std::string Batch() {
  std::string batch = LogLines(0, 202);
  batch += LogLine(202).substr(0, kBatchSize - batch.size() - 2) + "\r\n";
  return batch;
}

// The desktop platform with its message boxes answered at once: a failing
// dump must end the benchmark with an error, not wait for a click.
class UnattendedQtPlatform : public gui::QtPlatform {
 public:
  Answer ShowMessage(std::string_view text, std::string_view title, Icon, Buttons) override {
    message = std::string(title) + ": " + std::string(text);
    return Answer::Ok;
  }
  std::string message;
};

// A shown window whose log view is the main window's: a QPlainTextEdit
// without line wrapping, of the main window's log size, behind the platform.
class LogWindow {
 public:
  LogWindow() : log_(&window_), program_(platform_) {
    window_.resize(639, 306);
    log_.setLineWrapMode(QPlainTextEdit::NoWrap);
    log_.setGeometry(0, 112, 639, 194);
    platform_.AttachWindow(&window_, &log_);
    window_.show();
    program_.settings.LogWindowBufferSize = kBufferSize;
  }

  Program& program() { return program_; }
  const std::string& message() const { return platform_.message; }
  long ViewLength() { return platform_.Log().TextLength(); }

  // Grows or shrinks the view at its end to `lines` whole lines of the log.
  bool HoldLines(long lines) {
    const long now = ViewLength() / kViewLineLength;
    if (now < lines) {
      program_.log.PendingLogText = LogLines(now, lines - now);
      IODumpLog(program_);
    } else if (now > lines) {
      RemoveTail(lines * kViewLineLength);
    }
    QApplication::processEvents();
    return !program_.ErrorFlag && ViewLength() == lines * kViewLineLength;
  }

  // Removes everything after the first `length` characters of the view.
  void RemoveTail(long length) {
    platform_.Log().Select(length, ViewLength() - length);
    platform_.Log().ReplaceSelection("");
  }

  // Puts `text` (view characters) back at the top of the view.
  void InsertAtTop(const QString& text) {
    QTextCursor cursor(log_.document());
    cursor.insertText(text);
  }

 private:
  QWidget window_;
  QPlainTextEdit log_;
  UnattendedQtPlatform platform_;
  Program program_;
};

// One window for every benchmark: filling a view with ten million characters takes seconds.
LogWindow& SharedWindow() {
  static LogWindow window;
  return window;
}

// One dump of the batch into a view of `lines` whole lines; `trimmed`: the
// dump is expected to cut kLogTrimStep characters from the top first.
void DumpInto(benchmark::State& state, long lines, bool trimmed) {
  LogWindow& window = SharedWindow();
  if (!window.HoldLines(lines)) return state.SkipWithError(("filling the view failed: " + window.message()).c_str());
  const long start = window.ViewLength();
  const std::string batch = Batch();
  const long batchInView = gui::ToViewText(batch).size();
  const long expected = start - (trimmed ? kLogTrimStep : 0) + batchInView;
  // The view characters that the cut removes, to be put back after each dump.
  const QString top = gui::ToViewText(LogLines(0, kLogTrimStep / kViewLineLength + 1)).left(kLogTrimStep);

  Program& p = window.program();
  for (auto _ : state) {
    p.log.PendingLogText = batch;
    IODumpLog(p);

    state.PauseTiming();
    if (p.ErrorFlag || window.ViewLength() != expected) {
      state.SkipWithError(("the dump did not leave the view as expected: " + window.message()).c_str());
      break;
    }
    window.RemoveTail(expected - batchInView);
    if (trimmed) window.InsertAtTop(top);
    QApplication::processEvents();  // the view paints between two timer ticks
    if (window.ViewLength() != start) {
      state.SkipWithError("the view was not restored");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["view_chars"] = static_cast<double>(start);
  state.counters["batch_chars"] = static_cast<double>(batch.size());
}

// The first whole line past the limit: 136,987 lines, 10,000,051 characters.
constexpr long kLinesPastLimit = kBufferSize / kViewLineLength + 1;

void BM_IODumpLogTrimmed(benchmark::State& state) { DumpInto(state, kLinesPastLimit, true); }
void BM_IODumpLogBelowLimit(benchmark::State& state) { DumpInto(state, kLinesPastLimit - 1, false); }

}  // namespace

BENCHMARK(BM_IODumpLogTrimmed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IODumpLogBelowLimit)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
