// vexal-cli energy with "-" works through standard input a block at a time:
// its memory stays the same whatever the amount of input (measured through
// the child's getrusage), the streamed CSV and JSON are those of the same
// energies given as arguments, and input that cannot be read says why.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_processes.h"
#include "test_paths.h"

namespace vexal {
namespace {

// The address space each run may take: some twenty times what it needs.
constexpr rlim_t kAddressSpaceBytes = rlim_t{1} << 30;

struct Measured {
  int status = -1;
  long maxResidentKiB = 0;
};

// vexal-cli with standard input from `input` (a file or a folder) and its
// output to `output`; its exit status and peak resident memory.
Measured RunFrom(const std::vector<std::string>& args, const std::string& input, const std::string& output,
                 const std::string& error) {
  std::vector<std::string> words{VEXAL_CLI};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
#if !defined(__SANITIZE_ADDRESS__)  // whose shadow memory takes far more address space
    // Input that memory grew with would make a run without end: it fails here instead.
    const rlimit addressSpace{kAddressSpaceBytes, kAddressSpaceBytes};
    ::setrlimit(RLIMIT_AS, &addressSpace);
#endif
    const int in = ::open(input.c_str(), O_RDONLY);
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(error.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(125);
    ::execv(argv[0], argv.data());
    ::_exit(126);
  }
  Measured measured;
  int status = 0;
  rusage usage{};
  if (pid > 0 && ::wait4(pid, &status, 0, &usage) == pid) {
    measured.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    measured.maxResidentKiB = usage.ru_maxrss;
  }
  return measured;
}

class EnergyStream : public ::testing::Test {
 protected:
  void SetUp() override { data_ = folder_.CopyFilesOf(testing::DataPath()); }

  // `count` energies, 1 to 20 keV, several to a line.
  std::string Energies(long count) const {
    const std::string path = scratch_.ProgramPath() + "energies-" + std::to_string(count);
    std::ofstream out(path);
    for (long i = 0; i < count; ++i) out << 1 + static_cast<double>(i % 1900) / 100.0 << ((i % 3 == 2) ? "\n" : " ");
    return path;
  }

  testing::ScratchFolder folder_, scratch_;
  std::string data_;
};

// Two million energies: before they were streamed, CSV took about 200 MB
// and JSON well over 1 GB. Whatever the input, the process stays near the
// size of the program itself.
TEST_F(EnergyStream, MemoryDoesNotGrowWithTheInput) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer keeps freed memory in its quarantine (256 MB) and adds shadow memory: "
                  "the release build holds the bound";
#endif
  const std::string input = Energies(2'000'000);
  constexpr long kBoundKiB = 48 * 1024;
  for (const char* format : {"csv", "json"}) {
    const Measured m = RunFrom({"--program-folder", data_, "energy", "Fe", "-", "--format", format}, input,
                               "/dev/null", scratch_.ProgramPath() + "err");
    EXPECT_EQ(m.status, 0) << format << ": " << testing::ReadFile(scratch_.ProgramPath() + "err");
    EXPECT_GT(m.maxResidentKiB, 0);
    EXPECT_LT(m.maxResidentKiB, kBoundKiB) << format;
  }
}

// However the energies are laid out, the memory is that of a block: a million
// on one line took about 140 MB when a line was read whole, and a word
// without end (a file of NULs) grew until the process was killed; it is
// refused after a few hundred bytes, shown as a message shows a typed text.
TEST_F(EnergyStream, OneLongLineOrAWordWithoutEndKeepsMemoryBounded) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer keeps freed memory in its quarantine (256 MB) and adds shadow memory: "
                  "the release build holds the bound";
#endif
  std::string line;
  for (int i = 0; i < 1'000'000; ++i) line += i % 2 == 0 ? "6.4 " : "1e1\t";
  const std::string input = scratch_.Write("one-line", line);
  constexpr long kBoundKiB = 48 * 1024;
  const std::string err = scratch_.ProgramPath() + "err";
  for (const char* format : {"csv", "json"}) {
    const Measured m = RunFrom({"--program-folder", data_, "energy", "Fe", "-", "--format", format}, input,
                               "/dev/null", err);
    EXPECT_EQ(m.status, 0) << format << ": " << testing::ReadFile(err);
    EXPECT_GT(m.maxResidentKiB, 0);
    EXPECT_LT(m.maxResidentKiB, kBoundKiB) << format;
  }

  const Measured zeros =
      RunFrom({"--program-folder", data_, "energy", "Fe", "-"}, "/dev/zero", scratch_.ProgramPath() + "out", err);
  EXPECT_EQ(zeros.status, 2);
  std::string nuls;
  for (int i = 0; i < 40; ++i) nuls += "<U+0000>";
  EXPECT_THAT(testing::ReadFile(err), ::testing::StartsWith("vexal-cli: standard input line 1: \"" + nuls +
                                                            "…\" is not a positive energy in keV\n"));
  EXPECT_EQ(testing::ReadFile(scratch_.ProgramPath() + "out"), "");
  EXPECT_LT(zeros.maxResidentKiB, kBoundKiB);
}

// Input of several blocks gives what the same energies give as arguments.
TEST_F(EnergyStream, StreamedOutputIsThatOfTheArguments) {
  std::vector<std::string> energies;
  std::string input;
  for (int i = 0; i < 10'000; ++i) {
    energies.push_back(std::to_string(0.5 + (i % 400) * 0.05).substr(0, 5));
    input += energies.back() + (i % 7 == 6 ? "\n" : "\t");
  }
  const std::string inputPath = scratch_.Write("input", input);
  for (const char* format : {"csv", "json"}) {
    std::vector<std::string> args = {"--program-folder", data_, "energy", "Fe2O3", "--format", format};
    std::vector<std::string> given = args;
    given.insert(given.end(), energies.begin(), energies.end());
    args.push_back("-");
    const std::string streamed = scratch_.ProgramPath() + "streamed", whole = scratch_.ProgramPath() + "whole";
    EXPECT_EQ(RunFrom(args, inputPath, streamed, scratch_.ProgramPath() + "err1").status, 0);
    EXPECT_EQ(RunFrom(given, "/dev/null", whole, scratch_.ProgramPath() + "err2").status, 0);
    const std::string text = testing::ReadFile(streamed);
    EXPECT_EQ(text, testing::ReadFile(whole)) << format;
    EXPECT_EQ(testing::ReadFile(scratch_.ProgramPath() + "err1"), testing::ReadFile(scratch_.ProgramPath() + "err2"));
    if (std::string(format) == "json") {
      const nlohmann::json document = nlohmann::json::parse(text);
      EXPECT_EQ(document["points"].size(), energies.size());
    } else {
      EXPECT_EQ(testing::SplitLines(text).size(), energies.size() + 1);
    }
  }
}

// Each JSON number is written with the digits of its CSV field (a whole
// number gains ".0"), so the two formats never disagree in the last digit.
TEST_F(EnergyStream, JsonNumbersAreTheCsvDigits) {
  const std::string input = scratch_.Write("input", "1 6.4\n8 1e+06\n");
  std::string texts[2];
  int i = 0;
  for (const char* format : {"csv", "json"}) {
    const std::string out = scratch_.ProgramPath() + "out-" + format;
    EXPECT_EQ(RunFrom({"--program-folder", data_, "energy", "Fe", "-", "--format", format}, input, out,
                      scratch_.ProgramPath() + "err")
                  .status,
              0);
    texts[i++] = testing::ReadFile(out);
  }
  const std::vector<std::string> rows = testing::SplitLines(texts[0]);
  const nlohmann::json points = nlohmann::json::parse(texts[1])["points"];
  ASSERT_EQ(rows.size(), 5u);
  ASSERT_EQ(points.size(), 4u);
  const char* columns[] = {"energy_keV", "photo_cm2g", "coherent_cm2g", "incoherent_cm2g", "total_cm2g"};
  for (std::size_t row = 1; row < rows.size(); ++row) {
    std::vector<std::string> fields;
    std::stringstream line(rows[row]);
    for (std::string field; std::getline(line, field, ',');) fields.push_back(field);
    fields.resize(5);
    for (std::size_t c = 0; c < fields.size(); ++c) {
      const std::string& field = fields[c];
      const std::string expected =
          field.empty() ? "null" : field.find_first_of(".e") == std::string::npos ? field + ".0" : field;
      EXPECT_THAT(texts[1], ::testing::HasSubstr("\"" + std::string(columns[c]) + "\": " + expected))
          << rows[row];
      if (!field.empty()) {
        EXPECT_EQ(points[row - 1][columns[c]].get<double>(), std::stod(field)) << rows[row];
      }
    }
  }
  EXPECT_THAT(texts[1], ::testing::HasSubstr("\"energy_keV\": 8.0,"));
  EXPECT_THAT(texts[1], ::testing::HasSubstr("\"energy_keV\": 1e+06,"));
}

// Refused input names the reason: a folder cannot be read, and a word that
// is no energy stops the output at the block it is in.
TEST_F(EnergyStream, InputThatCannotBeReadSaysWhy) {
  const std::string err = scratch_.ProgramPath() + "err", out = scratch_.ProgramPath() + "out";
  const Measured folder = RunFrom({"--program-folder", data_, "energy", "Fe", "-"}, scratch_.ProgramPath(), out, err);
  EXPECT_EQ(folder.status, 2);
  EXPECT_THAT(testing::ReadFile(err),
              ::testing::StartsWith("vexal-cli: standard input could not be read: Is a directory\n"));
  EXPECT_EQ(testing::ReadFile(out), "");

  // Beyond the first block the results before the bad block have been
  // written; a JSON document is ended, with the error in it, so that it reads
  // as JSON.
  std::string input;
  for (int i = 0; i < 9000; ++i) input += "6.4\n";
  input += "abc\n";
  const std::string reason = "standard input line 9001: \"abc\" is not a positive energy in keV";
  for (const char* format : {"csv", "json"}) {
    const Measured late = RunFrom({"--program-folder", data_, "energy", "Fe", "-", "--no-header", "--format", format},
                                  scratch_.Write("late", input), out, err);
    EXPECT_EQ(late.status, 2) << format;
    EXPECT_THAT(testing::ReadFile(err), ::testing::StartsWith("vexal-cli: " + reason + "\n")) << format;
    const std::string text = testing::ReadFile(out);
    if (std::string(format) == "csv") {
      EXPECT_EQ(testing::SplitLines(text).size(), 8192u);
      continue;
    }
    ASSERT_TRUE(nlohmann::json::accept(text)) << text.substr(text.size() - std::min<std::size_t>(text.size(), 200));
    const nlohmann::json document = nlohmann::json::parse(text);
    EXPECT_EQ(document["points"].size(), 8192u);
    EXPECT_EQ(document["error"], reason);
  }
}

}  // namespace
}  // namespace vexal
