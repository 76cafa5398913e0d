#include "core/absorb/macjta_lines_dat.h"

#include <memory>

#include "core/misc/delimited_reader.h"

namespace vexal {
namespace {

// Skips a heading record of two fields.
void SkipHeading(DelimitedReader& in) {
  in.ReadText();
  in.ReadText();
}

// 95 records of an atomic number (not used: records are in order) and the values.
template <class Row>
void ReadRecords(DelimitedReader& in, OneBased<Row, kJtaElements>& table) {
  for (Row& row : table) {
    in.ReadInteger();
    for (float& value : row) value = in.ReadSingle();
  }
}

std::unique_ptr<const JtaTables> ReadTables(std::string_view path) {
  auto tables = std::make_unique<JtaTables>();
  DelimitedReader in = DelimitedReader::Open(path);
  SkipHeading(in);
  SkipHeading(in);
  ReadRecords(in, tables->emission);
  SkipHeading(in);
  ReadRecords(in, tables->edges);
  return tables;
}

}  // namespace

Loaded<JtaTables> ReadLinesDat(std::string_view path) {
  return LoadTables<JtaTables>([&] { return ReadTables(path); });
}

}  // namespace vexal
