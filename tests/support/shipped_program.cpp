/*
 * Gives the fixture a new program for each load and parses absorbers on the element tables that
 * the last load read.
 */
#include "shipped_program.h"

#include "element_setup.h"
#include "init/files.h"

namespace vexal::testing {

void ShippedProgramTest::Load(const std::string& folder) {
  p = std::make_unique<Program>(platform);
  SetProgramPath(p->files, folder);
  LoadElementTables(*p, folder);
  ASSERT_FALSE(p->ErrorFlag) << ::testing::PrintToString(platform.Lines());
}

Compound ShippedProgramTest::Parse(const std::string& text) const {
  AbsorberParse parsed = ParseAbsorber(p->elements, text);
  // EXPECT, because gtest's ASSERT macros need a void function.
  EXPECT_TRUE(parsed.compound) << text << ": " << parsed.error;
  return parsed.compound.value_or(Compound{});
}

}  // namespace vexal::testing
