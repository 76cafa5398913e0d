#include "misc/ini_file.h"

#include <stdexcept>

#include "core/misc/file_system.h"
#include "core/misc/format.h"
#include "core/misc/strings.h"

namespace vexal {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view Unquote(std::string_view value) {
  if (value.size() < 2) return value;
  const char first = value.front();
  if ((first != '"' && first != '\'') || value.back() != first) return value;
  return value.substr(1, value.size() - 2);
}

// The next line of `content` from `pos` (without its LF or CR LF); advances pos.
std::string_view NextLine(std::string_view content, std::size_t& pos) {
  const std::size_t end = content.find('\n', pos);
  std::string_view line = content.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
  pos = end == std::string_view::npos ? content.size() + 1 : end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::string LineText(int line) { return " on line " + PlainNumber(line); }

}  // namespace

IniFile IniFile::Parse(std::string_view content, std::string path) {
  IniFile file;
  file.path_ = std::move(path);
  std::map<std::string, Entry>* section = nullptr;
  // A byte-order mark, as some editors write one, is not part of the first
  // line. Only one is dropped: a second is text of the first line.
  std::size_t pos = content.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  for (int number = 1; pos <= content.size(); ++number) {
    const std::string_view line = Trim(NextLine(content, pos));
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      const std::string_view name = close == std::string_view::npos ? "" : Trim(line.substr(1, close - 1));
      if (name.empty()) {
        file.malformed_.push_back(number);
        section = nullptr;  // keys up to the next good section header cannot be found
        continue;
      }
      section = &file.sections_[ToLower(name)];
      continue;
    }
    const std::size_t equals = line.find('=');
    const std::string_view key = equals == std::string_view::npos ? "" : Trim(line.substr(0, equals));
    if (key.empty() || section == nullptr) {
      file.malformed_.push_back(number);
      continue;
    }
    // try_emplace keeps the first value of a key given twice.
    section->try_emplace(ToLower(key), Entry{std::string(Unquote(Trim(line.substr(equals + 1)))), number});
  }
  return file;
}

// The file is read as it stands: Parse drops its byte-order mark, so a file
// that begins with two marks reads as the same text parsed in memory.
IniFile IniFile::Load(std::string_view path) { return Parse(ReadableFile(path).ReadAll(), std::string(path)); }

const IniFile::Entry* IniFile::Find(std::string_view section, std::string_view key) const {
  const auto s = sections_.find(ToLower(Trim(section)));
  if (s == sections_.end()) return nullptr;
  const auto k = s->second.find(ToLower(Trim(key)));
  return k == s->second.end() ? nullptr : &k->second;
}

std::string IniFile::ReadText(std::string_view section, std::string_view key, std::string_view fallback) const {
  const Entry* entry = Find(section, key);
  const std::string_view value = entry ? std::string_view(entry->value) : fallback;
  return std::string(value.substr(0, SettingsValueLimit));
}

int32_t IniFile::ReadWhole(std::string_view section, std::string_view key, int32_t fallback, int32_t lowest,
                           int32_t highest) const {
  const Entry* entry = Find(section, key);
  if (!entry) return fallback;
  std::string_view text = std::string_view(entry->value).substr(0, SettingsValueLimit);
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty() || text.front() < '0' || text.front() > '9') return fallback;

  // Digits beyond the 32-bit range only need to be known as "too large".
  constexpr long long kTooLarge = 1LL << 40;
  long long magnitude = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    if (magnitude < kTooLarge) magnitude = magnitude * 10 + (c - '0');
  }
  const long long value = negative ? -magnitude : magnitude;
  if (value < lowest || value > highest)
    throw std::runtime_error("Overflow: the value of " + std::string(key) + " is outside " + BareNumber(lowest) +
                             " to " + BareNumber(highest) + " in " + path_ + LineText(entry->line));
  return static_cast<int32_t>(value);
}

int16_t IniFile::ReadWhole16(std::string_view section, std::string_view key, int16_t fallback) const {
  return static_cast<int16_t>(ReadWhole(section, key, fallback, INT16_MIN, INT16_MAX));
}

int IniFile::LineOf(std::string_view section, std::string_view key) const {
  const Entry* entry = Find(section, key);
  return entry ? entry->line : 0;
}

std::string InitGetINIData(Runtime& rt, std::string_view path, std::string_view section, std::string_view key,
                           std::string_view fallback) {
  return RunProcedure(rt, "InitGetINIData", std::string(), [&]() -> std::string {
    if (!FileExists(path)) {
      rt.Warn("Unable to open file " + std::string(path), "InitGetINIData");
      return {};
    }
    return IniFile::Load(path).ReadText(section, key, fallback);
  });
}

}  // namespace vexal
