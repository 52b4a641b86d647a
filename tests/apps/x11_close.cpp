// Asks an X11 window to close as a window manager would (WM_DELETE_WINDOW), for the desktop
// test of vxdemo: xdotool can only destroy a window, which no program survives gracefully.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: x11_close WINDOW-ID\n");
    return 1;
  }
  Display* D = XOpenDisplay(nullptr);
  if (!D) {
    std::fprintf(stderr, "x11_close: cannot open the display\n");
    return 1;
  }
  const Window W = std::strtoul(argv[1], nullptr, 0);
  XEvent E{};
  E.xclient.type = ClientMessage;
  E.xclient.window = W;
  E.xclient.message_type = XInternAtom(D, "WM_PROTOCOLS", False);
  E.xclient.format = 32;
  E.xclient.data.l[0] = static_cast<long>(XInternAtom(D, "WM_DELETE_WINDOW", False));
  E.xclient.data.l[1] = CurrentTime;
  const Status Sent = XSendEvent(D, W, False, NoEventMask, &E);
  XSync(D, False);
  XCloseDisplay(D);
  return Sent ? 0 : 1;
}
