// Typed text as messages show it back: characters that do not print as their
// codes, bytes that are not UTF-8 as theirs, and no more than 40 characters.
#include "core/misc/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vexal {
namespace {

TEST(ShownText, CharactersThatDoNotPrintAreShownAsTheirCodes) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"Fe2O3 (CuSO4\xC2\xB7" "5H2O)", "Fe2O3 (CuSO4\xC2\xB7" "5H2O)"},
      {"\xC3\xA9\xC2\xB0\xCE\xBC\xF0\x9F\x98\x80", "\xC3\xA9\xC2\xB0\xCE\xBC\xF0\x9F\x98\x80"},  // é°μ and an emoji
      {"Fe\tO", "Fe<U+0009>O"},
      {std::string("a\0b", 3), "a<U+0000>b"},
      {"\r\n\x1B\x7F", "<U+000D><U+000A><U+001B><U+007F>"},
      {"Fe\xC2\xA0O", "Fe<U+00A0>O"},                    // no-break space
      {"\xC2\x85\xC2\xAD", "<U+0085><U+00AD>"},          // next line, soft hyphen
      {"\xE2\x80\x8B\xE2\x80\xAE\xE2\x81\xA6", "<U+200B><U+202E><U+2066>"},  // zero width, direction override, isolate
      {"\xEF\xBB\xBF" "Fe", "<U+FEFF>Fe"},               // byte-order mark
      {"\xE3\x80\x80", "<U+3000>"},                      // ideographic space
      {"Fe\xFFO", "Fe<0xFF>O"},
      {"\xC3", "<0xC3>"},                                // a sequence cut short
      {"\xC3(", "<0xC3>("},
      {"\xC0\xAF", "<0xC0><0xAF>"},                      // overlong "/"
      {"\xED\xA0\x80", "<0xED><0xA0><0x80>"},            // a surrogate
      {"\xF4\x90\x80\x80", "<0xF4><0x90><0x80><0x80>"},  // beyond U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(ShownText(c.text), c.shown) << c.shown;
}

TEST(ShownText, TextIsCutAfter40CharactersWithAnEllipsis) {
  const std::string ellipsis = "\xE2\x80\xA6";
  std::string accents;
  for (int i = 0; i < 41; ++i) accents += "\xC3\xA9";
  std::string tabs;
  for (int i = 0; i < 40; ++i) tabs += "<U+0009>";
  const struct {
    std::string text, shown;
  } cases[] = {
      {std::string(40, 'a'), std::string(40, 'a')},
      {std::string(41, 'a'), std::string(40, 'a') + ellipsis},
      {accents, accents.substr(0, 80) + ellipsis},
      {std::string(41, '\t'), tabs + ellipsis},
      {std::string(39, 'a') + "\xFF\xFF", std::string(39, 'a') + "<0xFF>" + ellipsis},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownText(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace vexal
