#include "backends/qt/Conversions.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QStringEncoder>
#include <limits>

namespace qtbackend {

QRect ToQRect(const components::TRect& rect) {
  const std::int64_t width = rect.Width();
  const std::int64_t height = rect.Height();
  if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max() ||
      height > std::numeric_limits<int>::max())
    return QRect();
  return QRect(rect.Left, rect.Top, static_cast<int>(width), static_cast<int>(height));
}

std::string ToStdString(const QString& text, bool* lossless) {
  const QChar* units = text.constData();
  const qsizetype count = text.size();
  // A pair of surrogates at i, or 0.
  const auto pairAt = [&](qsizetype i) -> char32_t {
    if (!units[i].isHighSurrogate() || i + 1 >= count || !units[i + 1].isLowSurrogate()) return 0;
    return QChar::surrogateToUcs4(units[i], units[i + 1]);
  };
  std::size_t length = 0;
  bool loneSurrogate = false;
  for (qsizetype i = 0; i < count; ++i) {
    const char16_t unit = units[i].unicode();
    if (unit < 0x80 || units[i].isSurrogate()) {
      // A lone surrogate becomes '?', as Qt's own conversion has it.
      const bool pair = pairAt(i) != 0;
      loneSurrogate = loneSurrogate || (unit >= 0x80 && !pair);
      length += pair ? 4 : 1;
      i += pair ? 1 : 0;
    } else {
      length += unit < 0x800 ? 2 : 3;
    }
  }
  if (lossless != nullptr) *lossless = !loneSurrogate;
  std::string result(length, '\0');
  if (!loneSurrogate) {
    // Qt's own (vectorised) encoder, which writes exactly that length for such a text.
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const char* end = encoder.appendToBuffer(result.data(), text);
    if (end == result.data() + result.size()) return result;
  }
  char* out = result.data();
  const auto put = [&out](unsigned value) { *out++ = static_cast<char>(value); };
  for (qsizetype i = 0; i < count; ++i) {
    const char16_t unit = units[i].unicode();
    if (unit < 0x80) {
      put(unit);
    } else if (unit < 0x800) {
      put(0xC0 | (unit >> 6));
      put(0x80 | (unit & 0x3F));
    } else if (!units[i].isSurrogate()) {
      put(0xE0 | (unit >> 12));
      put(0x80 | ((unit >> 6) & 0x3F));
      put(0x80 | (unit & 0x3F));
    } else if (const char32_t c = pairAt(i); c != 0) {
      put(0xF0 | (c >> 18));
      put(0x80 | ((c >> 12) & 0x3F));
      put(0x80 | ((c >> 6) & 0x3F));
      put(0x80 | (c & 0x3F));
      ++i;
    } else {
      put('?');
    }
  }
  return result;
}

namespace {

// Whether the font database has a family. Each question is a fontconfig substitution; the answer
// does not change while the program runs, and the program asks about one or two families.
bool HasFamily(const QString& family) {
  static QHash<QString, bool> known;
  const auto found = known.constFind(family);
  if (found != known.constEnd()) return *found;
  const bool has = QFontDatabase::hasFamily(family);
  known.insert(family, has);
  return has;
}

}  // namespace

QFont ToQFont(const components::TFont& font) {
  QFont result;
  const QString family = ToQString(font.Name);
  if (HasFamily(family)) {
    result.setFamilies({family});
  } else {
    // "MS Sans Serif" is a Windows face: its place is taken by the desktop's general sans-serif
    // font (DejaVu Sans on a plain Debian machine).
    result.setFamilies({family, QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    result.setStyleHint(QFont::SansSerif);
  }
  result.setBold(font.Bold);
  result.setItalic(font.Italic);
  result.setUnderline(font.Underline);
  result.setStrikeOut(font.StrikeOut);
  if (font.Height < 0) {
    result.setPixelSize(-font.Height);
  } else if (font.Height > 0) {
    // A cell height: the largest character height whose line fits into it.
    int size = font.Height;
    result.setPixelSize(size);
    while (size > 1 && QFontMetrics(result).height() > font.Height) {
      --size;
      result.setPixelSize(size);
    }
  }
  return result;
}

}  // namespace qtbackend
