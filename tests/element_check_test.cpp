// The symbol checks of a sample, the count of EDS-measured specified
// elements, and the sample label used in their messages.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "element/element_check.h"
#include "fake_platform.h"
#include "program.h"

namespace vexal {
namespace {

// Exercises the checks a sample has to pass, where the first finding ends the check with one
// warning and p.ErrorFlag set. ElementCheckElement compares the channels' symbols with the tables
// the fixture fills, and relies on ElementGetEDSElements when no channel is analysed.
// TypeLoadString makes the label that ends the warnings. Tests build a sample, mostly with
// SetRequest, and compare the complete list of messages, so an extra one fails too.
constexpr const char* kSymbols =
    "h he li be b c n o f ne na mg al si p s cl ar k ca sc ti v cr mn fe co ni cu zn ga ge as se br kr rb sr y zr "
    "nb mo tc ru rh pd ag cd in sn sb te i xe cs ba la ce pr nd pm sm eu gd tb dy ho er tm yb lu hf ta w re os ir "
    "pt au hg tl pb bi po at rn fr ra ac th pa u np pu am cm bk cf es fm";

// The calculator's sample leaves number, set, type and name alone.
constexpr const char* kCalculatorLabel = "St    0 ";

class ElementCheck : public ::testing::Test {
 protected:
  ElementCheck() {
    // The lines on analysed channels are compared with these symbols, so they have to be in place
    // before a check runs.
    SetXrayLineSymbols(p.elements);
    std::istringstream words(kSymbols);
    std::string symbol;
    for (int z = 1; words >> symbol; ++z) p.elements.ElementSymbols[z] = symbol;
  }

  // The calculator's request: the emitter and its line on channel 1, the absorber on channel 2.
  void SetRequest(const std::string& emitter, const std::string& line, const std::string& absorber) {
    // Channels up to AnalyzedCount are analysed and those after it, up to ChannelCount, are
    // specified. Here channel 1 needs a valid line and channel 2 needs none.
    sample.AnalyzedCount = 1;
    sample.ChannelCount = 2;
    sample.ElementSymbol[1] = emitter;
    sample.XraySymbol[1] = line;
    sample.ElementSymbol[2] = absorber;
  }

  // Compares the whole list, so a test that makes several calls has to clear platform.messages in
  // between.
  void ExpectOnlyWarning(const std::string& text) {
    EXPECT_TRUE(p.ErrorFlag);
    EXPECT_EQ(platform.Lines(), std::vector<std::string>{"Warning: ElementCheckElement: " + text});
  }

  testing::FakePlatform platform;
  Program p{platform};
  SampleRecord sample;
};

TEST_F(ElementCheck, KnownSymbolsPassIgnoringCaseAndBlanks) {
  SetRequest(" fe ", "KA", "Si");
  ElementCheckElement(p, sample);
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ElementCheck, UnknownElementNamesTheChannelAndTheSample) {
  SetRequest("Xx", "ka", "Fe");
  ElementCheckElement(p, sample);
  ExpectOnlyWarning(std::string("Element Xx is not a legal element on channel  1 for sample ") + kCalculatorLabel);
}

TEST_F(ElementCheck, AllFortyChannelsAreCheckedAndBlankOnesSkipped) {
  SetRequest("Fe", "ka", "   ");  // blanks only: no element entered
  sample.ElementSymbol[40] = "Zz";  // beyond ChannelCount, still checked
  ElementCheckElement(p, sample);
  // Two blanks stand before the channel number whether it is 1 or 40; it is not padded to a width.
  ExpectOnlyWarning(std::string("Element Zz is not a legal element on channel  40 for sample ") + kCalculatorLabel);
}

TEST_F(ElementCheck, UnknownLineOfAnAnalysedChannel) {
  // An empty or blank line counts as unknown, unlike a blank element symbol, which is skipped. The
  // warning quotes the line as it was given.
  for (const char* line : {"kc", "", "  "}) {
    platform.messages.clear();
    SetRequest("Fe", line, "Si");
    ElementCheckElement(p, sample);
    ExpectOnlyWarning(std::string("X-ray ") + line + " is not a legal xray line on channel  1 for sample " +
                      kCalculatorLabel);
  }
}

TEST_F(ElementCheck, FirstFindingOnlyAndElementsBeforeLines) {
  // Both channels are wrong. The elements of all channels are checked before any line, so channel
  // 2 is reported although the bad line is on channel 1.
  SetRequest("Fe", "kc", "Qq");
  ElementCheckElement(p, sample);
  ExpectOnlyWarning(std::string("Element Qq is not a legal element on channel  2 for sample ") + kCalculatorLabel);
}

TEST_F(ElementCheck, LinesOfSpecifiedChannelsAreNotLookedAt) {
  SetRequest("Fe", "ka", "Si");
  sample.XraySymbol[2] = "zz";
  ElementCheckElement(p, sample);
  EXPECT_FALSE(p.ErrorFlag);
}

TEST_F(ElementCheck, WithoutAnalysedChannelsOnlyAnEdsElementMakesTheSampleAcceptable) {
  // AnalyzedCount stays 0, so both channels are specified ones and the sample has nothing measured
  // until an EDS flag is set.
  sample.ChannelCount = 2;
  sample.ElementSymbol[1] = "Si";
  sample.ElementSymbol[2] = "O";
  ElementCheckElement(p, sample);
  ExpectOnlyWarning(std::string("No analyzed elements have been entered for sample ") + kCalculatorLabel);

  platform.messages.clear();
  sample.EdsFlags[2] = 1;
  // The flag left by the first call has to be cleared by the check itself, as the test does not
  // reset it.
  ElementCheckElement(p, sample);
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ElementCheck, EdsCountCoversSpecifiedChannelsInUseOnly) {
  sample.AnalyzedCount = 2;
  sample.ChannelCount = 5;
  // Channel 1 is left out as analysed and channel 6 as beyond ChannelCount. The -1 on channel 5
  // counts just as 1 does.
  for (int i : {1, 3, 5, 6}) sample.EdsFlags[i] = static_cast<int16_t>(i == 5 ? -1 : 1);
  EXPECT_EQ(ElementGetEDSElements(p, sample), 2);  // channels 3 and 5
  EXPECT_FALSE(p.ErrorFlag);
}

TEST_F(ElementCheck, ChannelCountBeyondFortyIsAnUnexpectedFailure) {
  // One more than the channels a sample has. This gives a critical message titled with the
  // function's name and a count of 0, not a warning.
  sample.ChannelCount = 41;
  EXPECT_EQ(ElementGetEDSElements(p, sample), 0);
  EXPECT_TRUE(p.ErrorFlag);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "ElementGetEDSElements");
  EXPECT_EQ(platform.messages[0].icon, Icon::Critical);

  platform.messages.clear();
  ElementCheckElement(p, sample);  // stops after the failed count, adding no message
  EXPECT_TRUE(p.ErrorFlag);
  EXPECT_EQ(platform.messages.size(), 1u);
}

TEST_F(ElementCheck, SampleLabelByTypeAndSet) {
  struct Case {
    int16_t number, set, type;
    const char* name;
    const char* label;
  };
  // The number is right-aligned to four places after a blank and the set to three, and longer
  // values are written in full, as 12345 and 1234 show. Types 1, 2 and 3 give St, Un and Wa, and
  // only St names its set. A set of 0 or below gives St without a set, and type 4 gives an empty
  // label without an error.
  const Case cases[] = {
      {0, 0, 0, "", "St    0 "},
      {12, 0, 2, "Basalt", "St   12 Basalt"},  // no set: a standard whatever the type
      {12, -3, 3, "Basalt", "St   12 Basalt"},
      {5, 7, 1, "Quartz", "St    5 Set   7 Quartz"},
      {5, 1234, 1, "Quartz", "St    5 Set 1234 Quartz"},
      {205, 7, 2, "Run 4", "Un  205 Run 4"},
      {3, 7, 3, "Scan", "Wa    3 Scan"},
      {12345, 7, 2, "x", "Un 12345 x"},
      {3, 7, 4, "Other", ""},
  };
  for (const Case& c : cases) {
    SampleRecord s;
    s.SampleNumber = c.number;
    s.SetNumber = c.set;
    s.SampleType = c.type;
    s.SampleName = c.name;
    EXPECT_EQ(TypeLoadString(p, s), c.label);
    EXPECT_FALSE(p.ErrorFlag);
  }
}

}  // namespace
}  // namespace vexal
