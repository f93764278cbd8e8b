/* Asks the window manager to close each window given by its id, all in one go, the way a
 * taskbar's close does (_NET_CLOSE_WINDOW); the manager then sends WM_DELETE_WINDOW. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "wm_close: cannot open the display\n");
        return 2;
    }
    const Atom closeWindow = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    for (int i = 1; i < argc; ++i) {
        XEvent event = {0};
        event.xclient.type = ClientMessage;
        event.xclient.window = (Window)strtoul(argv[i], NULL, 0);
        event.xclient.message_type = closeWindow;
        event.xclient.format = 32;
        event.xclient.data.l[0] = CurrentTime;
        event.xclient.data.l[1] = 2; /* from a pager or taskbar */
        XSendEvent(display, DefaultRootWindow(display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    }
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}
