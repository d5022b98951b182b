#include "ui/bytes.h"

namespace quelvar::ui {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // + a byte from 0x80 to 0xFF

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at the start of `bytes`, or 0: no overlong forms, no
// surrogates, nothing above U+10FFFF (the rules of RFC 3629).
std::size_t ValidSequenceLength(std::string_view bytes) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = at(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;  // the allowed range of the second byte
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  if (bytes.size() < length || at(1) < low || at(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuation(at(i))) return 0;
  }
  return length;
}

bool IsEscapedByte(const QChar c) { return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF; }

}  // namespace

QString FromBytesExactly(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  std::size_t run = 0;  // where the valid UTF-8 not yet decoded starts
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t length = ValidSequenceLength(bytes.substr(i));
    if (length != 0) {
      i += length;
      continue;
    }
    text += FromBytes(bytes.substr(run, i - run));
    text += QChar(kEscapeBase + static_cast<unsigned char>(bytes[i]));
    run = ++i;
  }
  text += FromBytes(bytes.substr(run));
  return text;
}

std::string ToBytesExactly(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  qsizetype run = 0;  // where the text not yet encoded starts
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i;  // a pair: a character beyond the Basic Multilingual Plane
    } else if (IsEscapedByte(c)) {
      bytes += ToBytes(text.mid(run, i - run));
      bytes += static_cast<char>(c.unicode() - kEscapeBase);
      run = i + 1;
    }
  }
  bytes += ToBytes(text.mid(run));
  return bytes;
}

}  // namespace quelvar::ui
