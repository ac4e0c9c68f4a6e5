// SPDX-License-Identifier: MIT
// Prints the colours of points of the X screen as six upper-case hexadecimal
// digits, one line a point: pixel_probe X Y [X Y ...] (root window coordinates).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: pixel_probe X Y [X Y ...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "pixel_probe: no display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  for (int i = 1; i + 1 < argc; i += 2) {
    const int x = std::atoi(argv[i]);
    const int y = std::atoi(argv[i + 1]);
    XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) {
      std::fprintf(stderr, "pixel_probe: cannot read %d, %d\n", x, y);
      return 1;
    }
    XColor colour;
    colour.pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    XQueryColor(display, DefaultColormap(display, DefaultScreen(display)), &colour);
    std::printf("%02X%02X%02X\n", colour.red >> 8, colour.green >> 8, colour.blue >> 8);
  }
  XCloseDisplay(display);
  return 0;
}
