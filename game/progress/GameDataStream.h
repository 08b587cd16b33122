#pragma once
// The wrapping of "cookie.dat": a binary serialization stream (MS-NRBF) whose only
// root object is one string, the JSON document. Byte by byte:
//   header record   00 | root id 01 00 00 00 | header id FF FF FF FF | major 01 00 00 00 | minor 00 00 00 00
//   string record   06 | object id 01 00 00 00 | byte length as 7-bit varint (low bits first) | UTF-8 bytes
//   end record      0B
// Files written by earlier versions of the game use exactly this layout, so it
// must stay byte-exact.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace st::GameDataStream {

std::string Encode(std::string_view text);

// The string held by `bytes`, or none when they are not such a stream (wrong
// header, truncated...): then `error` says what is wrong. Bytes after the end
// record are not part of the stream and are left unread, as the platform's own
// reader does; `trailingBytes` (if given) says how many there were.
std::optional<std::string> Decode(std::string_view bytes, std::string* error = nullptr,
                                  size_t* trailingBytes = nullptr);

}  // namespace st::GameDataStream
