#include "backends/qt/messages/MessageBox.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmapCache>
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

// Lets go of what a box's showing left in Qt's caches for good: the icon theme's index that its
// icon was looked up in (about 80 kB of heap; read again for the next box) and the style's
// pictures of its frame and button (drawn again where next needed).
void ForgetBoxCaches() {
  QIcon::setThemeSearchPaths(QIcon::themeSearchPaths());
  QPixmapCache::clear();
}

void ShowBox(const components::MessageBoxRequest& request) {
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
}

}  // namespace

void ExecMessageBox(const components::MessageBoxRequest& request) {
  ShowBox(request);
  // What the box's first showing took of the heap (its fonts' and layout's caches, its widgets)
  // is mostly free again once it is gone; left in the heap it stays in the process for good.
  ForgetBoxCaches();
  ProcessTuning::GiveBackFreedMemory();
}

}  // namespace qtbackend
