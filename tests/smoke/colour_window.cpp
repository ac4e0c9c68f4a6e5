// SPDX-License-Identifier: MIT
// A window of known colours for the eyedropper to pick from: its left half in
// one colour, its right half in another, until the program is ended.
// usage: colour_window X Y WIDTH HEIGHT LEFT RIGHT   (colours as RRGGBB)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace {

unsigned long Pixel(Display* display, const char* code) {
  XColor colour{};
  const unsigned long value = std::strtoul(code, nullptr, 16);
  colour.red = static_cast<unsigned short>(((value >> 16) & 0xFF) * 0x101);
  colour.green = static_cast<unsigned short>(((value >> 8) & 0xFF) * 0x101);
  colour.blue = static_cast<unsigned short>((value & 0xFF) * 0x101);
  XAllocColor(display, DefaultColormap(display, DefaultScreen(display)), &colour);
  return colour.pixel;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: colour_window X Y WIDTH HEIGHT LEFT RIGHT\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "colour_window: no display\n");
    return 1;
  }
  const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
  const unsigned width = static_cast<unsigned>(std::atoi(argv[3])), height = static_cast<unsigned>(std::atoi(argv[4]));
  const unsigned long left = Pixel(display, argv[5]), right = Pixel(display, argv[6]);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;  // placed exactly where asked, with or without a window manager
  attributes.event_mask = ExposureMask;
  const Window window =
      XCreateWindow(display, DefaultRootWindow(display), x, y, width, height, 0, CopyFromParent, InputOutput,
                    CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
  XMapRaised(display, window);
  const GC gc = XCreateGC(display, window, 0, nullptr);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != Expose) continue;
    XSetForeground(display, gc, left);
    XFillRectangle(display, window, gc, 0, 0, width / 2, height);
    XSetForeground(display, gc, right);
    XFillRectangle(display, window, gc, static_cast<int>(width / 2), 0, width - width / 2, height);
    XFlush(display);
  }
}
