#include "backends/qt/messages/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "backends/qt/Conversions.h"
#include "backends/qt/messages/MessageText.h"
#include "backends/qt/startup/ProcessTuning.h"

namespace qtbackend {
namespace {

QMessageBox::Icon BoxIcon(components::MessageIcon icon) {
  switch (icon) {
    case components::MessageIcon::Stop:
      return QMessageBox::Critical;
    case components::MessageIcon::Warning:
      return QMessageBox::Warning;
    case components::MessageIcon::Information:
      return QMessageBox::Information;
    case components::MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void ExecMessageBox(const components::MessageBoxRequest& request) {
  // The box lives on the stack for the length of its loop. Its Qt parent, the active window (the
  // form's window, or a box already open), only places it: the form's window goes with its peer
  // after the message loop has ended, and QuitLoop ends this box's loop with it; a box already
  // open cannot return before this one does. The OK button belongs to the box as its Qt parent.
  QMessageBox box(BoxIcon(request.icon), ToQString(request.caption), QString(),
                  QMessageBox::NoButton, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  // A message of any length (a pasted text quoted whole) in a box that fits the screen: what
  // the layer decided the box shows of it.
  SetMessageText(box, ToQString(request.shown), request.leftOut, request.text);
  box.setWindowModality(Qt::ApplicationModal);
  QPushButton* ok = box.addButton(ToQString(request.button), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
  // What the box's first showing took of the heap (its icon, its fonts' and layout's caches) is
  // mostly free again once it has closed; left in the heap it stays in the process for good.
  ProcessTuning::GiveBackFreedMemory();
}

}  // namespace qtbackend
