// A test fixture: a program on a program folder (the shipped one unless a test
// loads another) with its crystal and element tables read, as after start-up,
// and absorbers parsed on those tables.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/absorb/compound.h"
#include "fake_platform.h"
#include "program.h"
#include "test_paths.h"

namespace vexal::testing {

class ShippedProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { Load(DataPath()); }

  // A new program on `folder` (ending in "/"); the test fails when its tables do not load.
  void Load(const std::string& folder);

  // The absorber `text`; the test fails, and an empty compound comes back, when it is refused.
  Compound Parse(const std::string& text) const;

  FakePlatform platform;
  std::unique_ptr<Program> p;
};

}  // namespace vexal::testing
