// Watches a program's window on X while a script pastes into it: it owns the clipboard with the
// text of a file (handed over in pieces, as the X selection protocol does with large texts), asks
// the window every 10 ms whether its program answers (_NET_WM_PING, as window managers do), and
// notes the windows that appear and disappear (the error box). The script names the steps on
// standard input ("step NAME", "quit"); at the end one line of figures per step follows:
//   step=NAME longest_ms=... box_ms=... box_gone_ms=... clipboard_ms=... after_clipboard_ms=...
// longest_ms is the longest time a ping sent during the step went unanswered, box_ms and
// box_gone_ms the time from the step's start until another window of the display was mapped or
// unmapped, clipboard_ms how long the clipboard's transfer that began in the step took (from the
// program's request to the last piece) and after_clipboard_ms the longest wait for an answer from
// the moment the last piece went out; a figure that did not occur is -1. "close ID" asks the
// window ID to close, as a window manager's close button does; "quiet" stops the pings (the
// program's CPU is then measured without them) and the next step starts them again. The steps
// are those of PasteSteps.h, in its order: one out of it ends the probe with an error. --steps
// prints them.
//
//   orbit_paste_probe <window id> <text file>
//   orbit_paste_probe --steps
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "PasteSteps.h"

namespace {

using pastesteps::NowMs;

// Beside the figures of every probe (the clipboard's transfer ends with its last piece; longest
// is the longest wait for an answer to a ping), when another window was mapped and unmapped.
struct Step : pastesteps::StepFigures {
  double box = -1;
  double boxGone = -1;
};

// The clipboard's text, handed over whole or, when larger than a request may be, in pieces.
struct Transfer {
  Window requestor = 0;
  Atom property = 0;
  Atom type = 0;
  std::size_t sent = 0;
  bool active = false;
  bool finalPieceSent = false;
  double started = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--steps") {
    pastesteps::Print();
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <window id> <text file>\n", argv[0]);
    return 2;
  }
  const Window target = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
  std::ifstream file(argv[2], std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open the display\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  const Atom targets = XInternAtom(display, "TARGETS", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const Atom plain = XInternAtom(display, "text/plain;charset=utf-8", False);
  const Atom incr = XInternAtom(display, "INCR", False);
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom ping = XInternAtom(display, "_NET_WM_PING", False);

  const Window owner = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(display, clipboard, owner, CurrentTime);
  // Maps and unmaps of top-level windows; Qt sends its answer to a ping with the structure mask.
  XSelectInput(display, root, SubstructureNotifyMask | StructureNotifyMask);
  // A piece a quarter of the largest request, at most 1 MB.
  const long maxRequest = std::max(XExtendedMaxRequestSize(display), XMaxRequestSize(display));
  const std::size_t piece = std::min<std::size_t>(1 << 20, static_cast<std::size_t>(maxRequest));
  XFlush(display);

  pastesteps::Script<Step> script("orbit_paste_probe");
  std::vector<Step>& steps = script.Steps();
  Transfer transfer;
  long pingSerial = 0;
  long pingOutstanding = 0;
  double pingSentAt = 0;
  std::size_t pingStep = 0;
  double nextPing = NowMs();
  bool pinging = true;

  auto sendPiece = [&] {
    const std::size_t n = std::min(piece, text.size() - transfer.sent);
    XChangeProperty(
        display, transfer.requestor, transfer.property, transfer.type, 8, PropModeReplace,
        reinterpret_cast<const unsigned char*>(text.data() + transfer.sent), static_cast<int>(n));
    transfer.sent += n;
    if (n == 0) {
      transfer.finalPieceSent = true;
      steps.back().ClipboardDone(transfer.started);
    }
  };

  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == ClientMessage && event.xclient.message_type == protocols &&
          static_cast<Atom>(event.xclient.data.l[0]) == ping &&
          event.xclient.data.l[1] == pingOutstanding && pingOutstanding != 0) {
        Step& step = steps[pingStep];
        const double now = NowMs();
        step.longest = std::max(step.longest, now - pingSentAt);
        if (step.clipboardEndAt >= 0)
          step.afterClipboard =
              std::max(step.afterClipboard, now - std::max(pingSentAt, step.clipboardEndAt));
        pingOutstanding = 0;
      } else if (event.type == MapNotify && event.xmap.window != target &&
                 event.xmap.window != owner) {
        Step& step = steps.back();
        if (step.box < 0) step.box = NowMs() - step.start;
      } else if (event.type == UnmapNotify && event.xunmap.window != target) {
        Step& step = steps.back();
        if (step.boxGone < 0) step.boxGone = NowMs() - step.start;
      } else if (event.type == SelectionRequest) {
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        reply.property = request.property != None ? request.property : request.target;
        if (request.target == targets) {
          const Atom offered[] = {targets, utf8, plain, XA_STRING};
          XChangeProperty(display, request.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(offered), 4);
        } else if (request.target == utf8 || request.target == plain ||
                   request.target == XA_STRING) {
          transfer =
              Transfer{request.requestor, reply.property, request.target, 0, true, false, NowMs()};
          if (text.size() <= piece) {
            sendPiece();
            transfer.active = false;
            steps.back().ClipboardDone(transfer.started);
          } else {
            XSelectInput(display, request.requestor, PropertyChangeMask);
            const long size = static_cast<long>(text.size());
            XChangeProperty(display, request.requestor, reply.property, incr, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&size), 1);
          }
        } else {
          reply.property = None;
        }
        XSendEvent(display, request.requestor, False, NoEventMask,
                   reinterpret_cast<XEvent*>(&reply));
      } else if (event.type == PropertyNotify && transfer.active &&
                 event.xproperty.window == transfer.requestor &&
                 event.xproperty.atom == transfer.property &&
                 event.xproperty.state == PropertyDelete) {
        if (transfer.finalPieceSent) {
          transfer.active = false;
        } else {
          sendPiece();
        }
      }
    }

    const double now = NowMs();
    if (pinging && pingOutstanding == 0 && now >= nextPing && !script.Quitting()) {
      XEvent event{};
      event.xclient.type = ClientMessage;
      event.xclient.window = target;
      event.xclient.message_type = protocols;
      event.xclient.format = 32;
      event.xclient.data.l[0] = static_cast<long>(ping);
      event.xclient.data.l[1] = pingOutstanding = ++pingSerial;
      event.xclient.data.l[2] = static_cast<long>(target);
      XSendEvent(display, target, False, NoEventMask, &event);
      pingSentAt = now;
      pingStep = steps.size() - 1;
      nextPing = now + 10;
    }
    XFlush(display);
    if (script.Quitting() && (pingOutstanding == 0 || now - script.QuitAt() > 30000)) break;

    fd_set read;
    FD_ZERO(&read);
    const int xfd = ConnectionNumber(display);
    FD_SET(xfd, &read);
    if (!script.Quitting()) FD_SET(0, &read);
    timeval wait{0, 2000};
    if (select(xfd + 1, &read, nullptr, nullptr, &wait) > 0 && FD_ISSET(0, &read)) {
      char buffer[256];
      const bool inOrder =
          script.Take(buffer, ::read(0, buffer, sizeof buffer), [&](const std::string& line) {
            if (line.rfind("step ", 0) == 0) {
              pinging = true;
            } else if (line == "quiet") {
              pinging = false;
            } else if (line.rfind("close ", 0) == 0) {
              // As a window manager's close button: WM_DELETE_WINDOW.
              XEvent event{};
              event.xclient.type = ClientMessage;
              event.xclient.window =
                  static_cast<Window>(std::strtoul(line.c_str() + 6, nullptr, 0));
              event.xclient.message_type = protocols;
              event.xclient.format = 32;
              event.xclient.data.l[0] =
                  static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
              event.xclient.data.l[1] = CurrentTime;
              XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
            }
          });
      if (!inOrder) return 2;
    }
  }
  for (const Step& step : steps)
    std::printf(
        "step=%s longest_ms=%.0f box_ms=%.0f box_gone_ms=%.0f clipboard_ms=%.0f "
        "after_clipboard_ms=%.0f\n",
        step.name.c_str(), step.longest, step.box, step.boxGone, step.clipboard,
        step.afterClipboard);
  XCloseDisplay(display);
  return 0;
}
