// What the program does to its own process for its memory, in one place. Each measure stays only
// for what a row of scripts/bench.sh shows it buys (docs/benchmarks.md): one heap for all of Qt's
// threads (about 60 kB of private memory under Xvfb), and the memory that only start-up used given
// back a second after start (about 90 kB in the heap, 50 kB of the main thread's stack); large
// blocks (a long pasted text's copies) given back as soon as they are freed; and the free pages
// inside the heap given back after an error box (about 0.7 MB of what its first showing leaves)
// and once a long text has left the field.
#pragma once

namespace qtbackend {

class ProcessTuning {
 public:
  // Before Qt starts any thread: the heap's settings.
  ProcessTuning();
  // Once the QApplication exists: what only start-up used is given back a second later.
  void QtStarted();

  // Gives the free pages inside the heap back to the system: after something that used much of
  // the heap for a while (an error box, a long text) is gone.
  static void GiveBackFreedMemory();
};

}  // namespace qtbackend
