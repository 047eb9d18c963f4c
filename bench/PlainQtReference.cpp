// The yardstick for the program's start-up on Qt: the plainest Qt Widgets program that draws the
// same dots. One top-level widget of the window's outer size at its place, shown, then a timer
// of one interval; each tick moves the red dot one step on its square and asks for a repaint of
// the two places, which paints the black and the red dot. Nothing of the program's layers is in
// it. bench.sh measures from outside when its first red dot reaches the screen.
//
//   plain_qt_reference [--interval MS]   (default 22 ms, the program's at speed 45)
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

class Dots final : public QWidget {
 public:
  Dots() { setAutoFillBackground(true); }

  void Step() {
    update(DotRect(x_, y_));
    ++angle_;
    const double radians = angle_ * 3.14159265358979323846 / 180;
    x_ = kCentreX + std::clamp(static_cast<int>(std::cos(radians) * 100), -70, 70);
    y_ = kCentreY + std::clamp(static_cast<int>(std::sin(radians) * 100), -70, 70);
    update(DotRect(x_, y_));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(DotRect(kCentreX, kCentreY));
    if (angle_ == 45) return;  // no tick yet
    painter.setBrush(Qt::red);
    painter.drawEllipse(DotRect(x_, y_));
  }

 private:
  static constexpr int kCentreX = 350, kCentreY = 243;
  static QRect DotRect(int x, int y) { return {x - 4, y - 4, 8, 8}; }

  int angle_ = 45, x_ = kCentreX, y_ = kCentreY;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  int interval = 22;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--interval") == 0) interval = std::atoi(argv[i + 1]);
  Dots window;
  window.setWindowTitle("Form1");
  window.setGeometry(616, 141, 684, 520);
  window.show();
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, &window, &Dots::Step);
  timer.start(interval);
  return QApplication::exec();
}
