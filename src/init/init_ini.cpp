/*
 * Walks a table of setting keys, section by section, and turns each key's text in the settings
 * file into a typed member of Settings. ReadKey decides whether a key is read at all, picks its
 * default and passes it to the reader for its kind, which converts, validates and stores the value
 * before the key's own follow-up runs. Conditions and follow-ups see the settings as filled so
 * far, so the order of sections and keys matters. An End from a key stops the walk at once and
 * leaves the values already stored in place.
 */
#include "init/init_ini.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

#include "core/misc/file_system.h"
#include "core/misc/format.h"
#include "core/misc/strings.h"
#include "init/list_parsing.h"
#include "init/settings_keys.h"
#include "misc/ini_file.h"
#include "suite.h"

namespace vexal {

// The reader is const, yet the settings it hands out can be written: constness stops at the suite
// it refers to.
Settings& SettingsReader::s() const { return p.settings; }

void SettingsReader::Show(std::string_view text) const { p.platform.ShowMessage(text, "InitINI", Icon::Warning); }

// Turns a raised error flag into End and lowers it, so that the outcome alone carries the failure
// onwards.
Outcome SettingsReader::AfterSplit() const {
  if (!p.ErrorFlag) return Outcome::Continue;
  p.ErrorFlag = false;
  return Outcome::End;
}

std::span<const SettingSection> SettingSections() {
  // Static because the returned span points into this array, which has to outlive the call. The
  // order of the rows is the order of reading.
  static const SettingSection sections[] = {
      {"General", GeneralKeys()}, {"Software", SoftwareKeys()},   {"Hardware", HardwareKeys()},
      {"Image", ImageKeys()},     {"Faraday", FaradayKeys()},     {"Counting", CountingKeys()},
      {"PHA", PHAKeys()},         {"Plot", PlotKeys()},           {"Standards", StandardsKeys()},
      {"Serial", SerialKeys()},
  };
  return sections;
}

namespace {

// ---- Where values go -------------------------------------------------------

template <class T>
T Settings::*MemberOf(const Target& target) {
  // A row whose kind and target disagree, such as a Text key aimed at a float member, throws below
  // instead of writing through the wrong type.
  if (const auto* member = std::get_if<T Settings::*>(&target)) return *member;
  throw std::logic_error("Settings table row holds a value of another kind");
}

void StoreNumber(Settings& s, const Target& target, float value) {
  if (const auto* axis = std::get_if<FaradayAxis>(&target)) {
    s.FaradayStagePositions[axis->index] = value;
    return;
  }
  s.*MemberOf<float>(target) = value;
}

void StoreWhole(Settings& s, const Target& target, int32_t value) {
  if (std::holds_alternative<int32_t Settings::*>(target)) {
    s.*MemberOf<int32_t>(target) = value;
    return;
  }
  // The cast loses nothing of a value read from the file: ReadWhole asks for the 16-bit range
  // unless the target is a 32-bit member.
  s.*MemberOf<int16_t>(target) = static_cast<int16_t>(value);
}

// A flag held as a whole number is 0 or -1.
void StoreFlag(Settings& s, const Target& target, bool value) {
  if (std::holds_alternative<int16_t Settings::*>(target)) {
    s.*MemberOf<int16_t>(target) = static_cast<int16_t>(value ? -1 : 0);
    return;
  }
  s.*MemberOf<bool>(target) = value;
}

// A key that is not read keeps the value it has at start-up: 0, false or empty.
void StoreZero(Settings& s, const Target& target) {
  std::visit(
      [&s](auto member) {
        // A FaradayAxis holds an index, not a member pointer, so the choice is made at compile
        // time; the other branch would not compile for it.
        if constexpr (std::is_same_v<decltype(member), FaradayAxis>)
          s.FaradayStagePositions[member.index] = 0.0f;
        else
          s.*member = {};
      },
      target);
}

// ---- Tests -----------------------------------------------------------------

// Numbers are compared in single precision, so a bound such as 0.01 admits the
// value 0.01 as read.
bool Passes(const Valid& v, float value) {
  switch (v.test) {
    // Both bounds are included. In single precision 0.01 is slightly less than the double 0.01, so
    // without the casts a minimum of 0.01 would reject a value of 0.01.
    case Test::Range: return value >= static_cast<float>(v.min) && value <= static_cast<float>(v.max);
    case Test::OneOf:
      return std::any_of(v.numbers.begin(), v.numbers.end(), [value](double n) { return static_cast<float>(n) == value; });
    default: return true;
  }
}

bool Passes(const Valid& v, int32_t value) {
  switch (v.test) {
    case Test::Range: return value >= v.min && value <= v.max;
    // The comparison is made in double, which holds each 32-bit whole number exactly, so no
    // rounding can produce a false match.
    case Test::OneOf: return std::any_of(v.numbers.begin(), v.numbers.end(), [value](double n) { return n == value; });
    default: return true;
  }
}

// Length counts the blanks in the value as well, NotBlank trims only for the test and leaves the
// value as it is, and OneOfText needs an exact match, including case.
bool Passes(const Valid& v, const std::string& value) {
  switch (v.test) {
    case Test::Length: return static_cast<double>(value.size()) >= v.min && static_cast<double>(value.size()) <= v.max;
    case Test::NotBlank: return !TrimBlanks(value).empty();
    case Test::OneOfText: return std::find(v.texts.begin(), v.texts.end(), value) != v.texts.end();
    default: return true;
  }
}

// The value when it passes the key's test (or is not tested); otherwise the
// message is shown and the result is the fallback, or nothing when the
// failure ends start-up.
template <class T>
std::optional<T> Validated(const SettingsReader& r, const SettingKey& key, T value, T fallback) {
  // testWhen looks at the current settings, so it can depend only on keys that come earlier in the
  // table for values from this file.
  const bool tested = key.valid.test != Test::None && (!key.testWhen || key.testWhen(r.s()));
  if (!tested || Passes(key.valid, value)) return value;
  r.Message(key.message);
  if (key.onInvalid == OnInvalid::End) return std::nullopt;
  // The fallback is returned without being tested itself.
  return fallback;
}

// ---- Reading by kind -------------------------------------------------------

float ToSingle(double value, const SettingsReader& r, const SettingKey& key) {
  // Written as "within the limit" so that infinity and NaN both fail and end in the overflow
  // error.
  if (std::abs(value) <= std::numeric_limits<float>::max()) return static_cast<float>(value);
  throw std::runtime_error("Overflow: the value of " + std::string(key.name) + " is too large in " + r.path() +
                           " on line " + PlainNumber(r.ini.LineOf(r.section, key.name)));
}

// Text without leading digits, or with a number too large for 32 bits, leaves the initial 0.
// "12abc" gives 12, while "+5" gives 0 because from_chars accepts no plus sign.
int32_t WholeDefault(std::string_view text) {
  int32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

Outcome ReadNumber(const SettingsReader& r, const SettingKey& key, const std::string& fallback) {
  const std::string text = r.ini.ReadText(r.section, key.name, fallback);
  // An empty text counts as 0, not as the default, and that 0 must still pass the key's test.
  const float value = text.empty() ? 0.0f : ToSingle(LeadingNumber(text), r, key);
  const auto checked = Validated(r, key, value, static_cast<float>(LeadingNumber(fallback)));
  if (!checked) return Outcome::End;
  StoreNumber(r.s(), key.target, *checked);
  return Outcome::Continue;
}

Outcome ReadWhole(const SettingsReader& r, const SettingKey& key, const std::string& fallback) {
  // The width of the target sets the accepted range: a member that is not 32-bit gets
  // -32768..32767.
  const bool wide = std::holds_alternative<int32_t Settings::*>(key.target);
  const int32_t lowest = wide ? INT32_MIN : INT16_MIN;
  const int32_t highest = wide ? INT32_MAX : INT16_MAX;
  const int32_t defaultValue = WholeDefault(fallback);
  const int32_t value = r.ini.ReadWhole(r.section, key.name, defaultValue, lowest, highest);
  const auto checked = Validated(r, key, value, defaultValue);
  if (!checked) return Outcome::End;
  StoreWhole(r.s(), key.target, *checked);
  return Outcome::Continue;
}

Outcome ReadFlag(const SettingsReader& r, const SettingKey& key, const std::string& fallback) {
  // Any non-zero number means true, so 2 is stored as -1 in a whole-number flag. Validated is not
  // called, so a test given for a flag key has no effect.
  StoreFlag(r.s(), key.target, r.ini.ReadWhole(r.section, key.name, WholeDefault(fallback), INT16_MIN, INT16_MAX) != 0);
  return Outcome::Continue;
}

Outcome ReadText(const SettingsReader& r, const SettingKey& key, const std::string& fallback) {
  std::string value = r.ini.ReadText(r.section, key.name, fallback);
  // This comes before the test, so the allowed texts of such a key have to be in lower case
  // themselves. A fallback used after a failed test is stored without this treatment.
  if (key.lowerTrimmed) value = ToLower(TrimBlanks(value));
  const auto checked = Validated(r, key, std::move(value), fallback);
  if (!checked) return Outcome::End;
  r.s().*MemberOf<std::string>(key.target) = *checked;
  return Outcome::Continue;
}

Outcome ReadKey(const SettingsReader& r, const SettingKey& key) {
  // A skipped key gets neither its default nor its test, and its follow-up does not run.
  if (key.readWhen && !key.readWhen(r.s())) {
    StoreZero(r.s(), key.target);
    return Outcome::Continue;
  }
  // A computed default takes precedence over the fixed text and may draw on settings stored by
  // earlier keys.
  const std::string fallback = key.defaultFor ? key.defaultFor(r.p) : std::string(key.defaultText);
  Outcome outcome = Outcome::Continue;
  switch (key.kind) {
    case Kind::Number: outcome = ReadNumber(r, key, fallback); break;
    case Kind::Whole: outcome = ReadWhole(r, key, fallback); break;
    case Kind::Flag: outcome = ReadFlag(r, key, fallback); break;
    case Kind::Text: outcome = ReadText(r, key, fallback); break;
  }
  // The follow-up runs only after the value has been stored, and can still end start-up through
  // its own outcome.
  if (outcome == Outcome::End || !key.after) return outcome;
  return key.after(r);
}

// ---- The file --------------------------------------------------------------

void ReportMalformedRows(Suite& p, const IniFile& ini) {
  const std::vector<int>& rows = ini.MalformedRows();
  if (rows.empty()) return;
  std::string text = "Unreadable line (not a [section], a key = value pair or a comment) in " + ini.Path() +
                     " on line " + PlainNumber(rows.front());
  // Three bad rows give the number of the first and "(and 2 more)".
  if (rows.size() > 1) text += " (and " + BareNumber(static_cast<long long>(rows.size() - 1)) + " more)";
  p.platform.ShowMessage(text, "InitINI", Icon::Warning);
}

// The lists that no single key fills start empty.
void ClearLists(Settings& s) {
  // The list splitters leave entries past the last item untouched, so without this a second
  // reading could keep entries from the first.
  s.CounterTimerDeviceNames.fill({});
  s.FaradayStagePositions.fill(0.0f);
  s.StageBitMapFile.fill({});
  s.StageBitMapXmin.fill(0.0f);
  s.StageBitMapXmax.fill(0.0f);
  s.StageBitMapYmin.fill(0.0f);
  s.StageBitMapYmax.fill(0.0f);
  s.StandardPositions.fill({});
}

Outcome ReadSettingsFile(Suite& p) {
  const std::string& path = p.files.SettingsFile;
  if (!FileExists(path)) {
    p.platform.ShowMessage("Unable to open file " + path, "InitINI", Icon::Warning);
    return Outcome::End;
  }
  const IniFile ini = IniFile::Load(path);
  // Malformed rows are only reported; the reading goes on with the rest of the file.
  ReportMalformedRows(p, ini);
  ClearLists(p.settings);
  for (const SettingSection& section : SettingSections()) {
    const SettingsReader reader{p, ini, section.name};
    for (const SettingKey& key : section.keys)
      if (ReadKey(reader, key) == Outcome::End) return Outcome::End;
  }
  return Outcome::Continue;
}

}  // namespace

Outcome InitINI(Suite& p) {
  // The End passed here is the result when the reading throws, as it does for a number too large
  // for single precision.
  return RunProcedure(p, "InitINI", Outcome::End, [&p] { return ReadSettingsFile(p); });
}

}  // namespace vexal
