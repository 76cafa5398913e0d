// Text typed by a user, as messages show it back: every character readable,
// and never more than a line of it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vexal {

// Characters of a typed text that a message shows; the rest is cut and "…"
// shown in its place.
inline constexpr std::size_t kShownCharacters = 40;

// Length in bytes of the UTF-8 character that begins `text`: 1 for a byte
// that begins no valid UTF-8 sequence, 0 for an empty text.
std::size_t CharacterLength(std::string_view text);

// The code of the character `character` (one, as CharacterLength gives it)
// when it does not print: "U+0009" for a control character, a no-break or
// other special space, an invisible or a direction mark; "0xFF" for a byte
// that is not UTF-8. Empty for a character that prints, the blank included.
std::string NonPrintingCode(std::string_view character);

// `text` as a message shows it: each character that does not print as its
// code in angle brackets ("Fe<U+00A0>O"), cut after kShownCharacters
// characters with "…".
std::string ShownText(std::string_view text);

}  // namespace vexal
