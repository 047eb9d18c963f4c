// The text of a message box: what the layer decided the box shows of the message (a long one by
// its beginning and end), laid out so that the box fits the screen.
#pragma once

#include <QString>
#include <cstddef>
#include <string>

class QMessageBox;

namespace qtbackend {

// Puts a message into a box: shown is what the box shows, leftOut how many characters of message
// it leaves out. When some are, a line says how many, and Ctrl+C in the box copies the whole
// message (UTF-8), which must outlive the box.
void SetMessageText(QMessageBox& box, const QString& shown, std::size_t leftOut,
                    const std::string& message);

}  // namespace qtbackend
