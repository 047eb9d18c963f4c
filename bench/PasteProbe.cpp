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
// window ID to close, as a window manager's close button does. The steps are those of
// PasteSteps.h, in its order: one out of it ends the probe with an error. --steps prints them.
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
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "PasteSteps.h"

namespace {

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Step {
  std::string name;
  double start = 0;
  double longest = -1;
  double box = -1;
  double boxGone = -1;
  double clipboard = -1;
  // When the clipboard's last piece went out, and the longest wait for an answer from then on.
  double clipboardEndAt = -1;
  double afterClipboard = -1;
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

  std::vector<Step> steps{{"begin", NowMs()}};
  pastesteps::Order order;
  Transfer transfer;
  long pingSerial = 0;
  long pingOutstanding = 0;
  double pingSentAt = 0;
  std::size_t pingStep = 0;
  double nextPing = NowMs();
  bool quitting = false;
  double quitAt = 0;
  std::string input;

  auto sendPiece = [&] {
    const std::size_t n = std::min(piece, text.size() - transfer.sent);
    XChangeProperty(
        display, transfer.requestor, transfer.property, transfer.type, 8, PropModeReplace,
        reinterpret_cast<const unsigned char*>(text.data() + transfer.sent), static_cast<int>(n));
    transfer.sent += n;
    if (n == 0) {
      transfer.finalPieceSent = true;
      Step& step = steps.back();
      if (step.clipboard < 0) step.clipboard = NowMs() - transfer.started;
      step.clipboardEndAt = NowMs();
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
            Step& step = steps.back();
            if (step.clipboard < 0) step.clipboard = NowMs() - transfer.started;
            step.clipboardEndAt = NowMs();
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
    if (pingOutstanding == 0 && now >= nextPing && !quitting) {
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
    if (quitting && (pingOutstanding == 0 || now - quitAt > 30000)) break;

    fd_set read;
    FD_ZERO(&read);
    const int xfd = ConnectionNumber(display);
    FD_SET(xfd, &read);
    if (!quitting) FD_SET(0, &read);
    timeval wait{0, 2000};
    if (select(xfd + 1, &read, nullptr, nullptr, &wait) > 0 && FD_ISSET(0, &read)) {
      char buffer[256];
      const ssize_t n = ::read(0, buffer, sizeof buffer);
      if (n <= 0) {
        quitting = true;
        quitAt = NowMs();
      } else {
        input.append(buffer, static_cast<std::size_t>(n));
      }
      for (std::size_t end; (end = input.find('\n')) != std::string::npos;) {
        const std::string line = input.substr(0, end);
        input.erase(0, end + 1);
        if (line.rfind("step ", 0) == 0) {
          if (!order.Next(line.substr(5))) {
            std::fprintf(stderr, "orbit_paste_probe: a step out of order: %s\n", line.c_str());
            return 2;
          }
          steps.push_back({line.substr(5), NowMs()});
        } else if (line.rfind("close ", 0) == 0) {
          // As a window manager's close button: WM_DELETE_WINDOW.
          XEvent event{};
          event.xclient.type = ClientMessage;
          event.xclient.window = static_cast<Window>(std::strtoul(line.c_str() + 6, nullptr, 0));
          event.xclient.message_type = protocols;
          event.xclient.format = 32;
          event.xclient.data.l[0] =
              static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
          event.xclient.data.l[1] = CurrentTime;
          XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
        } else if (line == "quit") {
          quitting = true;
          quitAt = NowMs();
        }
      }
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
