// A fixture for tests that run the built vexal-cli on one copy of the shipped
// program folder for the whole suite, beside a library program with the
// element tables read, to work out what the command line should print.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_processes.h"
#include "element_setup.h"
#include "fake_platform.h"
#include "init/files.h"
#include "program.h"
#include "test_paths.h"

namespace vexal::testing {

class ShippedCliTest : public ::testing::Test {
 protected:
  // One program folder for the whole suite: each run starts on it anew.
  static void SetUpTestSuite() {
    folder_ = new ScratchFolder;
    data_ = folder_->CopyFilesOf(DataPath());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  void SetUp() override {
    SetProgramPath(p.files, DataPath());
    LoadElementTables(p, DataPath());
    ASSERT_FALSE(p.ErrorFlag);
  }

  // vexal-cli on the suite's program folder, `input` on its standard input.
  static CliRun Run(std::vector<std::string> args, const std::string& input = {}) {
    args.insert(args.begin(), {"--program-folder", data_});
    return RunCliWithInput(args, input);
  }

  static std::string DataFolder() { return data_; }

  FakePlatform platform;
  Program p{platform};

 private:
  inline static ScratchFolder* folder_ = nullptr;
  inline static std::string data_;
};

}  // namespace vexal::testing
