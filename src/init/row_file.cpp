/*
 * Turns the next item of a row file into an Item and an Item into its listing text, with ItemKind
 * choosing the reader call and the number format.
 */
#include "init/row_file.h"

#include "core/misc/delimited_reader.h"
#include "core/misc/format.h"

namespace vexal {

Item ReadItem(DelimitedReader& in, ItemKind kind) {
  Item item;
  switch (kind) {
    case ItemKind::Text:
      item.text = in.ReadText();
      break;
    case ItemKind::Single:
      item.number = in.ReadSingle();
      break;
    case ItemKind::Double:
      item.number = in.ReadDouble();
      break;
    case ItemKind::Integer:
      item.number = in.ReadInteger();
      break;
  }
  return item;
}

std::string ListingField(const Item& item, ItemKind kind) {
  switch (kind) {
    case ItemKind::Text:
      return FormatText(item.text, TextField8);
    case ItemKind::Single:
      // Narrowed to float first, so that 0.1 lists with single precision's digits and not the
      // longer ones of its double value.
      return FormatText(BareNumber(item.single()), TextField8);
    case ItemKind::Double:
      return FormatText(BareNumber(item.number), TextField8);
    case ItemKind::Integer:
      return FormatText(BareNumber(static_cast<long long>(item.number)), TextField8);
  }
  return {};
}

}  // namespace vexal
