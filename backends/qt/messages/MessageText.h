// The text of a message box, bounded: a message of any length shows in a box that fits the screen.
#pragma once

#include <QString>

class QMessageBox;

namespace qtbackend {

// A message up to this long, and of at most kShownLines lines, shows whole.
inline constexpr int kShownCharacters = 480;
inline constexpr int kShownLines = 12;

// What the box shows of a message: the message itself when it is short; otherwise its beginning
// and its end, each at most half the characters and half the lines, joined by an ellipsis.
QString ShownMessageText(const QString& message);

// Puts a message into a box. A long one shows shortened, with a line that says how much is left
// out; Ctrl+C in the box copies the whole message.
void SetMessageText(QMessageBox& box, const QString& message);

}  // namespace qtbackend
