#include "element/xray_check.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/element/record_file.h"
#include "core/misc/file_system.h"
#include "core/misc/format.h"
#include "core/misc/strings.h"
#include "io/log.h"
#include "suite.h"

namespace vexal {
namespace {

constexpr int kLineCount = 6;   // ka, kb, la, lb, ma, mb
constexpr int kEdgeCount = 9;   // K, L1, L2, L3, M1, M2, M3, M4, M5

// Edge (1-based, K..M5) that each line (1-based, ka..mb) needs.
constexpr std::array<int, kLineCount + 1> kEdgeOfLine = {0, 1, 1, 4, 3, 9, 8};

constexpr float kLowOvervoltage = 1.1f;

struct XrayFiles {
  explicit XrayFiles(const Files& files) : edges(files.XEdgeFile), lines(files.XLineFile) {}
  RecordFile edges;
  RecordFile lines;
};

// A channel's result. LogFailed: a log line could not be written (the log
// has shown why); the check stops there with ErrorFlag set.
enum class Outcome { KeepsLine, NoLine, Failed, LogFailed };

// A failed channel's finding: a warning box in mode 1, else a log line.
Outcome Report(Suite& p, int16_t mode, const std::string& text) {
  if (mode == 1) {
    p.Warn(text, "ElementCheckXray");
    return Outcome::Failed;
  }
  IOWriteLog(p, text);
  return p.ErrorFlag ? Outcome::LogFailed : Outcome::Failed;
}

std::string OvervoltageText(const SampleRecord& s, int i, float edgeKeV, float overvoltage) {
  return s.ElementSymbol[i] + " " + s.XraySymbol[i] + ", edge energy " + PlainNumber(edgeKeV) + " KeV, is " +
         PlainNumber(overvoltage);
}

// One analysed channel: reads its line and edge and tests the overvoltage
// (operating voltage in kV over the edge in keV, both single precision).
Outcome CheckChannel(Suite& p, int16_t mode, SampleRecord& s, int i, XrayFiles& files) {
  const int16_t line = IPOS1(kLineCount, s.XraySymbol[i], LineSymbols(p.elements));
  if (line == 0) return Outcome::NoLine;
  s.XrayLineNumber[i] = line;

  const int16_t z = s.AtomicNumber[i];
  if (z == 1 || z == 2) return Outcome::NoLine;  // no line or edge data for H and He
  if (z < 1 || z > kMaxElements)
    throw std::out_of_range("Atomic number " + BareNumber(z) + " out of range on channel " + BareNumber(i));

  const auto emission = files.lines.Read<kLineCount>(z + 2);
  const float lineEnergy = emission[static_cast<std::size_t>(line - 1)];
  if (lineEnergy <= 0.0f)
    return Report(p, mode, "No x-ray emission data for " + s.ElementSymbol[i] + " " + s.XraySymbol[i]);
  s.LineEnergy[i] = lineEnergy;

  const auto edges = files.edges.Read<kEdgeCount>(z + 2);
  const float edge = edges[static_cast<std::size_t>(kEdgeOfLine[static_cast<std::size_t>(line)] - 1)];
  if (edge <= 0.0f)
    return Report(p, mode, "No x-ray absorption edge data for " + s.ElementSymbol[i] + " " + s.XraySymbol[i]);

  const float edgeKeV = edge / 1000.0f;
  const float overvoltage = s.ElementKiloVolts[i] / edgeKeV;
  if (overvoltage <= 1.0f)
    return Report(p, mode, "Error: Overvoltage of " + OvervoltageText(s, i, edgeKeV, overvoltage) +
                               ". Please increase the operating voltage and try again.");
  if (overvoltage <= kLowOvervoltage) {
    IOWriteLog(p, "Warning: Overvoltage of " + OvervoltageText(s, i, edgeKeV, overvoltage));
    if (p.ErrorFlag) return Outcome::LogFailed;
  }
  return Outcome::KeepsLine;
}

}  // namespace

void ElementCheckXray(Suite& p, int16_t mode, SampleRecord& sample) {
  RunProcedure(p, "ElementCheckXray", [&] {
    if (p.settings.DebugMode) {
      IOWriteLog(p, "Checking x-ray lines...");
      if (p.ErrorFlag) return;
    }
    XrayFiles files(p.files);

    bool anyFailed = false;
    for (int i = 1; i <= sample.ChannelCount; ++i) {
      const Outcome outcome =
          i > sample.AnalyzedCount ? Outcome::NoLine : CheckChannel(p, mode, sample, i, files);
      if (outcome == Outcome::KeepsLine) continue;
      anyFailed = anyFailed || outcome != Outcome::NoLine;
      sample.XrayLineNumber[i] = kNoXrayLine;
      sample.XraySymbol[i].clear();
      if (outcome == Outcome::LogFailed) break;
    }
    p.ErrorFlag = anyFailed;
  });
}

}  // namespace vexal
