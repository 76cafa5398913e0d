// The keys of the suite settings file as tables: one row per key, in reading
// order, walked by one reader (init_ini.cpp). A row says how the key is read
// (its kind), where the value goes, its default, how it is tested, the
// message of a failed test and whether that failure falls back to the default
// or ends the program. Rules beyond that are small hooks on the row.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "init/outcome.h"
#include "init/settings.h"
#include "misc/ini_file.h"

namespace vexal {

struct Suite;

enum class Kind {
  Number,  // text converted by LeadingNumber; nothing after "=" gives 0
  Whole,   // leading whole number, 16-bit (32-bit when the field is int32_t)
  Flag,    // whole number, true when not 0; a default of true is written "-1"
  Text,    // text; nothing after "=" gives the empty text
};

enum class OnInvalid { Default, End };

// One of the six Faraday stage axes, 1..6 (X, Y, Z, W, T, R).
struct FaradayAxis {
  int index;
  bool operator==(const FaradayAxis&) const = default;
};

// Where a key's value is held. A flag held in an int16_t is stored as 0 or -1.
using Target = std::variant<float Settings::*, int16_t Settings::*, int32_t Settings::*, bool Settings::*,
                            std::string Settings::*, FaradayAxis>;

enum class Test {
  None,
  Range,     // min..max inclusive
  OneOf,     // one of `numbers`
  OneOfText, // one of `texts`, letter case included
  Length,    // min..max characters
  NotBlank,  // not empty once blanks at both ends are removed
};

struct Valid {
  Test test = Test::None;
  double min = 0;
  double max = 0;
  std::span<const double> numbers{};
  std::span<const std::string_view> texts{};
};

constexpr Valid NoTest() { return {}; }
constexpr Valid Range(double min, double max) { return {Test::Range, min, max}; }
constexpr Valid Length(double min, double max) { return {Test::Length, min, max}; }
constexpr Valid NotBlank() { return {Test::NotBlank}; }
constexpr Valid OneOf(std::span<const double> values) { return {Test::OneOf, 0, 0, values}; }
constexpr Valid OneOfText(std::span<const std::string_view> values) { return {Test::OneOfText, 0, 0, {}, values}; }

// What the reader passes to the hooks.
struct SettingsReader {
  Suite& p;
  const IniFile& ini;
  std::string_view section;

  Settings& s() const;
  const std::string& path() const { return ini.Path(); }
  // A message box with the exclamation icon and the title "InitINI".
  void Show(std::string_view text) const;
  // The validity message: `text` followed by the settings file's path.
  void Message(std::string_view text) const { Show(std::string(text) + path()); }
  // Shows the validity message and says End.
  Outcome EndWith(std::string_view text) const {
    Message(text);
    return Outcome::End;
  }
  // After a list splitter: its failure (already shown by the splitter) ends
  // start-up; the splitter's ErrorFlag is cleared, as InitINI sets the flag
  // only for unexpected failures.
  Outcome AfterSplit() const;
  // Shows `text` as it stands and says End.
  Outcome EndWithText(std::string_view text) const {
    Show(text);
    return Outcome::End;
  }
};

using Condition = bool (*)(const Settings&);
using DefaultFor = std::string (*)(const Suite&);
using Hook = Outcome (*)(const SettingsReader&);

struct SettingKey {
  std::string_view name;
  Kind kind;
  Target target;
  std::string_view defaultText;
  Valid valid = NoTest();
  std::string_view message = {};
  OnInvalid onInvalid = OnInvalid::Default;
  Condition readWhen = nullptr;       // the key is read only when this holds; otherwise it keeps zero
  Condition testWhen = nullptr;       // the value is tested only when this holds
  DefaultFor defaultFor = nullptr;    // a default that depends on other settings, instead of defaultText
  bool lowerTrimmed = false;          // a text held trimmed and in lower case (tested in that form)
  Hook after = nullptr;               // run after the key is read and tested
};

// True when every row's target can hold its kind: a number in a float (or a
// Faraday axis), a whole in an int16_t or int32_t, a flag in a bool or an
// int16_t (0 or -1), a text in a std::string. Each table asserts it.
constexpr bool KindsMatchTargets(std::span<const SettingKey> keys) {
  for (const SettingKey& k : keys) {
    const std::size_t t = k.target.index();  // order of the Target alternatives
    const bool ok = (k.kind == Kind::Number && (t == 0 || t == 5)) || (k.kind == Kind::Whole && (t == 1 || t == 2)) ||
                    (k.kind == Kind::Flag && (t == 1 || t == 3)) || (k.kind == Kind::Text && t == 4);
    if (!ok) return false;
  }
  return true;
}

// Row modifiers for the rules beyond the common columns.
constexpr SettingKey ReadWhen(SettingKey k, Condition c) { k.readWhen = c; return k; }
constexpr SettingKey TestWhen(SettingKey k, Condition c) { k.testWhen = c; return k; }
constexpr SettingKey DefaultFrom(SettingKey k, DefaultFor f) { k.defaultFor = f; return k; }
constexpr SettingKey LowerTrimmed(SettingKey k) { k.lowerTrimmed = true; return k; }
constexpr SettingKey After(SettingKey k, Hook h) { k.after = h; return k; }

struct SettingSection {
  std::string_view name;
  std::span<const SettingKey> keys;
};

// The sections in reading order, each with its keys in reading order.
std::span<const SettingSection> SettingSections();

// The section tables, one file each.
std::span<const SettingKey> GeneralKeys();
std::span<const SettingKey> SoftwareKeys();
std::span<const SettingKey> HardwareKeys();
std::span<const SettingKey> ImageKeys();
std::span<const SettingKey> FaradayKeys();
std::span<const SettingKey> CountingKeys();
std::span<const SettingKey> PHAKeys();
std::span<const SettingKey> PlotKeys();
std::span<const SettingKey> StandardsKeys();
std::span<const SettingKey> SerialKeys();

}  // namespace vexal
