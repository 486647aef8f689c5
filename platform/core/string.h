// The one string type of the whole game: the runtime's immutable UTF-16 strings.
//
// Positions, lengths, Mid and Instr count UTF-16 code units, exactly as the game's
// rules count characters. Text becomes UTF-8 only at the platform boundary (file
// paths, SDL text input, FreeType) through ToUtf8/FromUtf8.
#pragma once

#include <string>
#include <string_view>

using String = std::u16string;

namespace plat {

// UTF-8 <-> UTF-16. Malformed UTF-8 bytes become U+FFFD; unpaired surrogates are
// written as U+FFFD.
std::string ToUtf8(std::u16string_view s);
String FromUtf8(std::string_view s);

// One byte per character (Latin-1), and the low 8 bits of each character back.
String FromLatin1(std::string_view s);
std::string ToLatin1(std::u16string_view s);

// Convenience for literals and ASCII in code: S("abc").
inline String S(std::string_view ascii) { return FromUtf8(ascii); }

}  // namespace plat
