// The About window's texts and its icon number in the suite's icon list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "calc/about.h"
#include "fake_platform.h"
#include "program.h"

namespace vexal {
namespace {

// Checks the icon number given for a program name and the text blocks that AboutWindowTexts builds
// from a Program. The window test sets the executable name and the version first, because the
// opening line of the text is made from them. Lines then cuts each text at its CR LF pairs, so
// that single lines can be checked by position.
TEST(MiscLoadIcon, AProgramOfTheSuiteHasItsIconAndAnyOtherTheMainProgramsIcon) {
  struct Case {
    std::string programName;
    int16_t icon;
  };
  // Letter case and surrounding blanks make no difference (" VEXAL " gives 1), but the whole name
  // must match: "Vexal2" gets 7, as the empty name does.
  const Case cases[] = {
      {"Vexal", 1}, {" VEXAL ", 1}, {"Dalvor", 2}, {"pixanth", 3}, {"Tesserin", 7},
      {"Sylvorin", 20}, {"Vexal2", 7}, {"", 7},
  };
  for (const Case& c : cases) EXPECT_EQ(MiscLoadIcon(c.programName), c.icon) << c.programName;
}

// The text split at each CR LF; every line must end in one.
std::vector<std::string> Lines(const std::string& text) {
  EXPECT_TRUE(text.ends_with("\r\n"));
  std::vector<std::string> lines;
  // Stepping by 2 passes the CR LF pair. "a\r\n\r\n" gives "a" and one empty line; text after the
  // last pair would be dropped, hence the check of the ending above.
  for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

TEST(AboutWindow, NamesTheExecutableAndVersionAboveAuthorshipAndSupport) {
  testing::FakePlatform platform;
  Program p{platform};
  p.files.ExecutableName = "vexal-test";
  p.startup.ProgramVersion = 6.09f;

  const AboutTexts texts = AboutWindowTexts(p);

  const std::vector<std::string> about = Lines(texts.about);
  // A wrong count ends the test here, since the indexes below reach 20.
  ASSERT_EQ(about.size(), 21u);  // program, platform, empty, 11 authorship, empty, 6 support
  EXPECT_EQ(about[0], "Program vexal-test v.  6.09");
  // The expected number follows the build: 8-byte pointers give "64 Bit for Linux".
  EXPECT_EQ(about[1], std::to_string(8 * sizeof(void*)) + " Bit for Linux");
  EXPECT_EQ(about[2], "");
  EXPECT_EQ(about[14], "");
  // The first and last lines of the authorship block (3, 13) and of the support block (15, 20), so
  // a block that has shifted shows up.
  for (std::size_t i : {3u, 13u, 15u, 20u}) EXPECT_FALSE(about[i].empty()) << i;
  EXPECT_THAT(texts.about, ::testing::HasSubstr("README.md"));

  const std::vector<std::string> disclaimer = Lines(texts.disclaimer);
  ASSERT_EQ(disclaimer.size(), 3u);
  EXPECT_EQ(disclaimer[1], "");
  for (const std::string& paragraph : {disclaimer[0], disclaimer[2]}) {
    EXPECT_FALSE(paragraph.empty());
    // Without the cast, a byte above 127 could reach std::islower as a negative number, for which
    // its result is undefined.
    for (char ch : paragraph) EXPECT_FALSE(std::islower(static_cast<unsigned char>(ch))) << paragraph;
  }
}

}  // namespace
}  // namespace vexal
