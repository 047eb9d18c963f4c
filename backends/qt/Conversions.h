// Conversions between the layer's values and Qt's: texts (UTF-8), colours, fonts, rectangles.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <string>

#include "components/Graphics.h"

namespace qtbackend {

inline QString ToQString(const std::string& text) {
  return QString::fromStdString(text);
}
// UTF-8, as toStdString gives it, made in one allocation of the exact size: toStdString makes a
// byte array and copies it, twice the memory and time for a pasted 50 MB text.
// lossless, when given, tells whether the text comes back whole from the result (false when a
// lone surrogate became '?').
std::string ToStdString(const QString& text, bool* lossless = nullptr);

inline QColor ToQColor(components::Rgb rgb) {
  return QColor(rgb.r, rgb.g, rgb.b);
}
inline components::Rgb ToRgb(const QColor& color) {
  return components::Rgb{static_cast<std::uint8_t>(color.red()),
                         static_cast<std::uint8_t>(color.green()),
                         static_cast<std::uint8_t>(color.blue())};
}

// The rectangle from (Left, Top) up to but not including (Right, Bottom); empty when either
// side does not fit the platform's int.
QRect ToQRect(const components::TRect& rect);
inline components::TRect ToTRect(const QRect& rect) {
  return components::TRect{rect.left(), rect.top(), rect.left() + rect.width(),
                           rect.top() + rect.height()};
}

// The family of the font, or the desktop's sans-serif face where it is not installed. A negative
// Height is the character height in pixels; a positive one the height of the whole cell.
QFont ToQFont(const components::TFont& font);

}  // namespace qtbackend
