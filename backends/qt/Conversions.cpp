#include "backends/qt/Conversions.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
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
