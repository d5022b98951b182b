// Conversions at the edge between core and Qt: the file system's bytes and Qt's text, and core's
// sizes and Qt's int counts.
#pragma once

#include <QString>
#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace quelvar::ui {

// The text of `bytes` read as UTF-8; a byte that is not valid UTF-8 shows as a replacement
// character (core keeps the bytes themselves).
inline QString FromBytes(std::string_view bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string ToBytes(const QString& text) { return text.toUtf8().toStdString(); }

// Text that holds `bytes` exactly, for a path that may not be valid UTF-8 (a command-line
// argument, say) on its way through Qt: UTF-8 decoded, and each byte that is not part of valid
// UTF-8 held as the lone surrogate U+DC80 + byte, which no valid UTF-8 decodes to. Qt's
// string functions keep such a surrogate, so ToBytesExactly gives the bytes back.
QString FromBytesExactly(std::string_view bytes);
std::string ToBytesExactly(const QString& text);

// `value`, or the largest int where it is larger: Qt counts rows and steps in int.
inline int ClampToInt(std::size_t value) {
  return static_cast<int>(std::min<std::size_t>(value, std::numeric_limits<int>::max()));
}

}  // namespace quelvar::ui
