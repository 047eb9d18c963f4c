/*
 * Turns a message request into a modal Qt box with a single button and waits in it until it is
 * closed.
 */
#include "backends/qt/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "backends/qt/Conversions.h"
#include "backends/qt/MessageText.h"

namespace qtbackend {
namespace {

QMessageBox::Icon BoxIcon(vcl::MessageIcon icon) {
  switch (icon) {
    case vcl::MessageIcon::Stop:
      return QMessageBox::Critical;
    case vcl::MessageIcon::Warning:
      return QMessageBox::Warning;
    case vcl::MessageIcon::Information:
      return QMessageBox::Information;
    case vcl::MessageIcon::None:
      // None, like a value outside the enumeration, ends at NoIcon below.
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void ExecMessageBox(const vcl::MessageBoxRequest& request) {
  QMessageBox box(BoxIcon(request.icon), ToQString(request.caption), QString(),
                  QMessageBox::NoButton, QApplication::activeWindow());
  // Plain text keeps angle brackets in a message from being read as markup.
  box.setTextFormat(Qt::PlainText);
  // A message of any length (a pasted text quoted whole) in a box that fits the screen.
  SetMessageText(box, ToQString(request.text));
  // With no active window the box has no parent; application modality still blocks the program's
  // other windows.
  box.setWindowModality(Qt::ApplicationModal);
  QPushButton* ok = box.addButton(ToQString(request.button), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  // Runs a nested event loop, so timers and queued calls still fire meanwhile.
  box.exec();
}

}  // namespace qtbackend
