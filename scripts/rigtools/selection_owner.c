/* Exits 0 when some window owns the X selection named by argv[1] (used to wait for a tray host). */
#include <X11/Xlib.h>
#include <stdio.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s SELECTION\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) return 1;
    Atom selection = XInternAtom(display, argv[1], False);
    Window owner = XGetSelectionOwner(display, selection);
    XCloseDisplay(display);
    return owner != None ? 0 : 1;
}
