// PlayerName: the rules for the name the player types once, which every row
// of the best-score board shows. Any UTF-8 text is a name (accented Latin,
// Chinese, emoji, spaces too) except an empty one, one with control
// characters and bytes that are not UTF-8. A name is kept whole characters
// at a time: at most kMaxCharacters of them in at most kMaxBytes bytes, which
// is what the store keeps of a text (so the store never has to cut it) and
// what a row of the board has room for.
#pragma once

#include <cstddef>
#include <string>

#include "frame/UserDataStore.h"

namespace PlayerName {

constexpr int kMaxCharacters = 16;
constexpr std::size_t kMaxBytes = kUserDataStringMax;

// The Unicode control characters: U+0000..U+001F, U+007F..U+009F.
bool isControlCharacter(char32_t c);

enum class Verdict { Accepted, Empty, ControlCharacter, NotUtf8 };

// The text without the spaces at its start and end (the space, the
// no-break space and the ideographic space of Chinese keyboards): a name of
// only spaces is empty, and so is refused.
std::string trimmed(const std::string& utf8);

// What confirming the text would do. A text too long is accepted: fit() cuts it.
Verdict check(const std::string& utf8);

// The longest start of the (valid UTF-8) text that ends on a character
// boundary and holds at most kMaxCharacters characters in kMaxBytes bytes.
std::string fit(const std::string& utf8);

// The name to show for what the store holds. A stored text that breaks the
// rules (written by hand or damaged) is shown repaired rather than refused:
// bytes that are not UTF-8 become U+FFFD, control characters are left out,
// and the rest is fit(). `repaired` tells whether anything had to change.
std::string shown(const std::string& stored, bool* repaired = nullptr);

}  // namespace PlayerName
