// Large pasted texts: the error box that quotes one fits the screen and keeps the whole message,
// and the radius field does not keep them in its undo history.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QtFixture.h"
#include "backends/qt/Conversions.h"
#include "components/Application.h"
#include "components/Form.h"
#include "components/FormClass.h"
#include "components/MessageText.h"
#include "components/RunTime.h"

using qttest::QtProgramTest;
using qttest::Window;

namespace {

// The field's text goes to the layer as UTF-8, exactly as Qt encodes it, lone surrogates too.
TEST(TextToLayer, EncodesAsQtDoes) {
  const char16_t loneHigh[] = {u'a', 0xD83D, 0};
  const char16_t loneLow[] = {0xDE00, u'z', 0};
  const char16_t highHigh[] = {0xD83D, 0xD83D, 0xDE00, 0};
  const QString cases[] = {
      QString(),
      QStringLiteral("Radius:=100"),
      QString::fromUtf8("9\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 x"),
      QString(QChar(0)) + QStringLiteral("a"),
      QString::fromUtf16(loneHigh),
      QString::fromUtf16(loneLow),
      QString::fromUtf16(highHigh),
      QString(1 << 20, QChar(0x20AC)),
  };
  for (const QString& text : cases) {
    EXPECT_EQ(qtbackend::ToStdString(text), text.toStdString()) << text.size() << " units";
  }
}

// What the layer has a box show of a message.
QString ShownMessageText(const QString& message) {
  return QString::fromStdString(components::ShortenedText(message.toStdString()).text);
}

// The field holds text whole (the layer reads it), and its line edit shows a part of it at most
// a few thousand characters long.
void ExpectFieldHolds(const Window& w, const QString& text) {
  EXPECT_TRUE(QString::fromStdString(Form1->Edit1->Text()) == text);
  EXPECT_LE(w.edit->text().size(), 4096);
  EXPECT_TRUE(text.contains(w.edit->text()));
}

QString Repeated(const QString& part, int times) {
  QString text;
  text.reserve(part.size() * times);
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

}  // namespace

TEST_F(QtProgramTest, TheBoxQuotingAHugePasteFitsTheScreenAndKeepsTheWholeMessage) {
  struct Case {
    const char* name;
    QString pasted;
  };
  // Not integers: each brings the error box quoting the whole text.
  const std::vector<Case> cases = {
      {"a million digits", Repeated(QStringLiteral("0123456789"), 100'000) + u'a'},
      {"a megabyte of mixed text",
       Repeated(QString::fromUtf8("9\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 x"), 100'000)},
  };
  Run([&](Window& w) {
    qttest::StopAnimation(w);
    const QRect screen = w.window->screen()->availableGeometry();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Form1->Edit1->SetText("");
      QApplication::clipboard()->setText(c.pasted);
      const QString message = QStringLiteral("'") + c.pasted + "' is not a valid integer value.";
      QElapsedTimer clock;
      qint64 shownAfterMs = -1;
      auto done = qttest::OnMessageBox([&](QMessageBox* box) {
        shownAfterMs = clock.elapsed();
        EXPECT_TRUE(box->detailedText().isEmpty());
        // The box shows the message's ends (with zero-width spaces where long runs may wrap).
        EXPECT_EQ(QString(box->text()).remove(QChar(0x200B)), ShownMessageText(message));
        // Under it, how much it leaves out, in the words every backend's box uses.
        const std::size_t leftOut = components::ShortenedText(message.toStdString()).leftOut;
        EXPECT_EQ(box->informativeText(),
                  QStringLiteral("(%1 characters left out here; Ctrl+C copies the whole message.)")
                      .arg(static_cast<qulonglong>(leftOut)));
        // The box fits the screen, and its OK button lies inside it.
        const QRect frame = box->frameGeometry();
        EXPECT_LE(frame.width(), screen.width());
        EXPECT_LE(frame.height(), screen.height());
        QAbstractButton* ok = nullptr;
        for (QAbstractButton* button : box->buttons())
          if (button->text() == "OK") ok = button;
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isVisible());
        EXPECT_TRUE(box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size())));
        // Ctrl+C copies the whole message.
        QApplication::clipboard()->clear();
        ASSERT_NE(box->focusWidget(), nullptr);
        QTest::keyClick(box->focusWidget(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), message);
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_FALSE(box->isVisible());
      });
      clock.start();
      w.edit->paste();
      ASSERT_TRUE(qttest::WaitFor([&] { return *done; }));
      // A bound for a hang, not a measure of speed: the unbounded box took 12 s and more.
      EXPECT_LT(shownAfterMs, 5000);
      // The field keeps the whole text; its line edit shows a part of it.
      ExpectFieldHolds(w, c.pasted);
      EXPECT_EQ(Form1->Orbit.Radius, 100);
    }
  });
}

namespace {

// Whether the field's own context menu offers Undo.
bool UndoOffered(QLineEdit* edit) {
  std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
  for (QAction* action : menu->actions())
    if (action->text().remove(u'&').startsWith("Undo")) return action->isEnabled();
  ADD_FAILURE() << "no Undo in the context menu";
  return false;
}

// Pastes as the user does in this program (Ctrl+V is a typed character, which the field's key
// filter drops): a click on Paste in the field's context menu.
void PasteThroughContextMenu(QLineEdit* edit) {
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll, [poll] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    poll->stop();
    poll->deleteLater();
    for (QAction* action : menu->actions()) {
      if (action->text().remove(u'&').startsWith("Paste")) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        return;
      }
    }
    ADD_FAILURE() << "no Paste in the context menu";
    menu->close();
  });
  poll->start(5);
  const QPoint at = edit->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
  QApplication::sendEvent(edit, &event);
}

}  // namespace

TEST_F(QtProgramTest, APastedTextTooLargeForUndoLeavesNoHistoryBehind) {
  Run([](Window& w) {
    qttest::StopAnimation(w);
    QTest::mouseClick(w.edit, Qt::LeftButton);
    // A small edit by the user can be undone as usual.
    Form1->Edit1->SetText("");
    qttest::PressKey(Qt::Key_5, Qt::NoModifier, "5");
    EXPECT_EQ(w.edit->text(), "5");
    EXPECT_TRUE(UndoOffered(w.edit));

    const QString pasted = Repeated(QStringLiteral("0123456789"), 10'000) + u'a';  // 100 KB
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(round);
      QApplication::clipboard()->setText(pasted);
      // The paste is not a number: its error box is closed as it opens.
      auto done = qttest::OnMessageBox([](QMessageBox*) {});
      w.edit->selectAll();
      PasteThroughContextMenu(w.edit);
      ASSERT_TRUE(qttest::WaitFor([&] { return *done; }));
      ExpectFieldHolds(w, pasted);
      EXPECT_FALSE(w.edit->isUndoAvailable());
      EXPECT_FALSE(UndoOffered(w.edit));
      // Cleared by the user: nothing to bring the large text back either.
      w.edit->selectAll();
      QTest::keyClick(w.edit, Qt::Key_Backspace);
      EXPECT_EQ(w.edit->text(), "");
      EXPECT_FALSE(w.edit->isUndoAvailable());
      w.edit->undo();
      EXPECT_EQ(w.edit->text(), "");
      EXPECT_EQ(w.edit->cursorPosition(), 0);
    }
  });
}

namespace {

// How often the field's OnChange runs; the program's handler still runs each time.
std::shared_ptr<int> CountChanges() {
  auto calls = std::make_shared<int>(0);
  const components::TNotifyEvent handler = Form1->Edit1->OnChange;
  Form1->Edit1->OnChange = [calls, handler](components::TObject* sender) {
    ++*calls;
    handler(sender);
  };
  return calls;
}

std::string Text() {
  return Form1->Edit1->Text();
}

}  // namespace

// A text far longer than the line edit is shown is still edited as a whole: the key filter, the
// change per edit, Home and End, pasting, the error box, Select All, the clamp and Undo act as
// they do on a short text.
TEST_F(QtProgramTest, ALongTextIsEditedWholeThroughTheFieldsView) {
  Run([](Window& w) {
    qttest::StopAnimation(w);
    QTest::mouseClick(w.edit, Qt::LeftButton);
    const std::string zeros(20'000, '0');
    const std::shared_ptr<int> changes = CountChanges();
    Form1->Edit1->SetText(zeros + "7");
    EXPECT_EQ(*changes, 1);
    EXPECT_EQ(Form1->Orbit.Radius, 7);
    EXPECT_LE(w.edit->text().size(), 4096);
    EXPECT_FALSE(w.edit->isUndoAvailable());

    // The filter still withholds a letter; a digit typed at the end (End) is one change.
    *changes = 0;
    QTest::keyClick(w.edit, Qt::Key_A, Qt::NoModifier);
    QTest::keyClick(w.edit, Qt::Key_End);
    QTest::keyClick(w.edit, Qt::Key_5, Qt::NoModifier);
    EXPECT_EQ(*changes, 1);
    EXPECT_EQ(Text(), zeros + "75");
    EXPECT_EQ(Form1->Orbit.Radius, 75);
    EXPECT_EQ(w.label1->text().size(), static_cast<qsizetype>(zeros.size()) + 10);

    // A digit typed in front of the zeros (Home) makes the value too large: the error box, and
    // the field keeps the whole text.
    int boxes = 0;
    auto done = qttest::OnMessageBox([&](QMessageBox*) { ++boxes; });
    QTest::keyClick(w.edit, Qt::Key_Home);
    QTest::keyClick(w.edit, Qt::Key_1, Qt::NoModifier);
    ASSERT_TRUE(qttest::WaitFor([&] { return *done; }));
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(Text(), "1" + zeros + "75");
    EXPECT_EQ(Form1->Orbit.Radius, 75);
    // Backspace takes the digit back out.
    QTest::keyClick(w.edit, Qt::Key_Backspace);
    EXPECT_EQ(Text(), zeros + "75");
    EXPECT_EQ(Form1->Orbit.Radius, 75);

    // A paste (Shift+Insert) at the cursor, and again over a selection inside the view.
    QApplication::clipboard()->setText("z");
    auto pasteBox = qttest::OnMessageBox(
        [](QMessageBox* box) { EXPECT_TRUE(box->text().startsWith("'z000")); });
    QTest::keyClick(w.edit, Qt::Key_Insert, Qt::ShiftModifier);
    ASSERT_TRUE(qttest::WaitFor([&] { return *pasteBox; }));
    EXPECT_EQ(Text(), "z" + zeros + "75");
    QApplication::clipboard()->setText("+");
    w.edit->setSelection(0, 1);
    QTest::keyClick(w.edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Text(), "+" + zeros + "75");
    EXPECT_EQ(Form1->Orbit.Radius, 75);

    // Select All and a typed digit: the whole text is replaced.
    *changes = 0;
    w.edit->selectAll();
    QTest::keyClick(w.edit, Qt::Key_9, Qt::NoModifier);
    EXPECT_EQ(*changes, 1);
    EXPECT_EQ(Text(), "9");
    EXPECT_EQ(w.edit->text(), "9");
    EXPECT_EQ(Form1->Orbit.Radius, 9);

    // A long text above the largest radius is clamped, with the nested change.
    *changes = 0;
    Form1->Edit1->SetText(zeros + "999");
    EXPECT_EQ(*changes, 2);
    EXPECT_EQ(Text(), std::to_string(Form1->Orbit.MaxRadius));
    EXPECT_EQ(w.edit->text(), QString::number(Form1->Orbit.MaxRadius));
    // Short again, the field has Qt's usual undo for a small edit.
    QTest::keyClick(w.edit, Qt::Key_End);
    QTest::keyClick(w.edit, Qt::Key_Backspace);
    EXPECT_TRUE(w.edit->isUndoAvailable());
  });
}

// Left alone for a moment (the loop idle), a long text is still the field's whole text for every
// later edit, move of the view and copy, and for a disabled field that refuses a text set from
// outside; a text the layer holds otherwise (a lone surrogate, which the layer reads as '?') is
// copied as the field was given it.
TEST_F(QtProgramTest, ALongTextLeftQuietIsStillEditedAndCopiedWhole) {
  Run([](Window& w) {
    qttest::StopAnimation(w);
    QTest::mouseClick(w.edit, Qt::LeftButton);
    const auto quiet = [] { QCoreApplication::processEvents(); };
    const auto copied = [&w] {
      w.edit->selectAll();
      QApplication::clipboard()->clear();
      QTest::keyClick(w.edit, Qt::Key_Insert, Qt::ControlModifier);
      return QApplication::clipboard()->text();
    };
    const std::string zeros(20'000, '0');
    Form1->Edit1->SetText(zeros + "7");
    quiet();
    QTest::keyClick(w.edit, Qt::Key_End);
    QTest::keyClick(w.edit, Qt::Key_5, Qt::NoModifier);
    EXPECT_TRUE(Text() == zeros + "75");
    EXPECT_EQ(Form1->Orbit.Radius, 75);
    quiet();
    // Home shows the beginning of the text; Delete there takes its first character.
    QTest::keyClick(w.edit, Qt::Key_Home);
    quiet();
    QTest::keyClick(w.edit, Qt::Key_Delete);
    const std::string shorter = zeros.substr(1) + "75";
    EXPECT_TRUE(Text() == shorter);
    EXPECT_TRUE(w.edit->text() == QString::fromStdString(shorter.substr(0, w.edit->text().size())));
    quiet();
    EXPECT_TRUE(copied().toStdString() == shorter);
    quiet();

    // Running, the field is disabled: a text set from outside gives way to the whole text again.
    qttest::ClickButton(w);
    ASSERT_FALSE(w.edit->isEnabled());
    quiet();
    w.edit->setText("5");
    ExpectFieldHolds(w, QString::fromStdString(shorter));
    // Shown again where a text set by the program is shown: at its end.
    EXPECT_GT(w.edit->text().size(), 1000);
    EXPECT_TRUE(QString::fromStdString(shorter).endsWith(w.edit->text()));
    qttest::StopAnimation(w);
    quiet();

    // A long text of characters of 2, 3 and 4 bytes in UTF-8 (no integer: an error box for each
    // change), pasted, then typed at either end while the layer alone holds it.
    const QString mixed =
        Repeated(QString::fromUtf8("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80x"), 5'000);
    int boxes = 0;
    const auto changeWithBox = [&](const std::function<void()>& change) {
      auto shown = qttest::OnMessageBox([&](QMessageBox*) { ++boxes; });
      change();
      ASSERT_TRUE(qttest::WaitFor([&] { return *shown; }));
      quiet();
    };
    changeWithBox([&] {
      QApplication::clipboard()->setText(mixed);
      w.edit->selectAll();
      QTest::keyClick(w.edit, Qt::Key_Insert, Qt::ShiftModifier);
    });
    EXPECT_TRUE(Text() == mixed.toStdString());
    changeWithBox([&] {
      QTest::keyClick(w.edit, Qt::Key_End);
      QTest::keyClick(w.edit, Qt::Key_5, Qt::NoModifier);
    });
    EXPECT_TRUE(Text() == (mixed + "5").toStdString());
    changeWithBox([&] {
      QTest::keyClick(w.edit, Qt::Key_Home);
      quiet();
      QTest::keyClick(w.edit, Qt::Key_Delete);
    });
    EXPECT_TRUE(Text() == (mixed.mid(1) + "5").toStdString());
    EXPECT_EQ(boxes, 3);
    ExpectFieldHolds(w, mixed.mid(1) + "5");

    // A long text with a lone surrogate at its end, set from outside over a short one: no
    // integer, so the error box.
    Form1->Edit1->SetText("1");
    const QString lone = QString::fromStdString(zeros) + QChar(0xD83D);
    auto done = qttest::OnMessageBox([](QMessageBox*) {});
    w.edit->setText(lone);
    ASSERT_TRUE(qttest::WaitFor([&] { return *done; }));
    quiet();
    EXPECT_TRUE(Text() == zeros + "?");
    EXPECT_TRUE(copied() == lone);
  });
}

namespace {

// Counts the work posted to a widget as it is delivered (queued calls reach it as MetaCall
// events).
class PostedWorkCounter final : public QObject {
 public:
  explicit PostedWorkCounter(QObject* target) : target_(target) {
    target->installEventFilter(this);
  }
  ~PostedWorkCounter() override {
    if (target_) target_->removeEventFilter(this);
  }
  int delivered = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MetaCall) ++delivered;
    return false;
  }

 private:
  QPointer<QObject> target_;
};

}  // namespace

// While the error box of a long text is open, the field posts no work to itself over and over
// (it kept the loop awake, a whole core, until the box closed): the box's loop, run through many
// passes, delivers the field at most the one piece of work that was pending when the box opened.
TEST_F(QtProgramTest, TheFieldPostsNoWorkOverAndOverWhileTheBoxOfALongTextIsOpen) {
  struct Way {
    const char* name;
    std::function<void(const Window&, const QString&)> paste;
  };
  const std::vector<Way> ways = {
      {"Shift+Insert",
       [](const Window& w, const QString& text) {
         QApplication::clipboard()->setText(text);
         w.edit->selectAll();
         QTest::keyClick(w.edit, Qt::Key_Insert, Qt::ShiftModifier);
       }},
      {"the line edit's own paste",
       [](const Window& w, const QString& text) {
         QApplication::clipboard()->setText(text);
         w.edit->selectAll();
         w.edit->paste();
       }},
      {"a text set from outside",
       [](const Window& w, const QString& text) { w.edit->setText(text); }},
  };
  Run([&](Window& w) {
    qttest::StopAnimation(w);
    QTest::mouseClick(w.edit, Qt::LeftButton);
    for (const Way& way : ways) {
      for (const qsizetype length : {qsizetype{5'000}, qsizetype{100'000}}) {
        SCOPED_TRACE(std::string(way.name) + ", " + std::to_string(length));
        Form1->Edit1->SetText("1");
        const QString pasted = QString(length, u'x');
        int delivered = -1;
        auto done = qttest::OnMessageBox([&](QMessageBox*) {
          const PostedWorkCounter counter(w.edit);
          for (int pass = 0; pass < 100; ++pass) QCoreApplication::processEvents();
          delivered = counter.delivered;
        });
        way.paste(w, pasted);
        ASSERT_TRUE(qttest::WaitFor([&] { return *done; }));
        EXPECT_LE(delivered, 1);
        ExpectFieldHolds(w, pasted);
      }
    }
  });
}
