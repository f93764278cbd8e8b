/* Small X helpers for the side-by-side benchmark.
 *
 *   xwatch mapped PID TIMEOUT_MS
 *       waits until a viewable window whose _NET_WM_PID is PID exists (a program's window or
 *       its embedded tray icon) and prints the milliseconds since the call started.
 *   xwatch change WINDOW_ID TIMEOUT_MS COMMAND...
 *       runs COMMAND, then reads the window's pixels every half millisecond until they differ
 *       from before, and prints the milliseconds from the command's start to that repaint.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

static int window_pid(Display* d, Window w, Atom pid_atom) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    int pid = -1;
    if (XGetWindowProperty(d, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success && data) {
        if (count == 1 && format == 32) pid = (int)*(unsigned long*)data;
        XFree(data);
    }
    return pid;
}

static int find_mapped(Display* d, Window w, Atom pid_atom, int pid) {
    XWindowAttributes attrs;
    if (window_pid(d, w, pid_atom) == pid && XGetWindowAttributes(d, w, &attrs) &&
        attrs.map_state == IsViewable)
        return 1;
    Window root, parent, *children = NULL;
    unsigned int n = 0;
    int found = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n && !found; ++i)
            found = find_mapped(d, children[i], pid_atom, pid);
        if (children) XFree(children);
    }
    return found;
}

static int ignore_errors(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: xwatch mapped PID TIMEOUT_MS | change WINDOW TIMEOUT_MS CMD...\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) return 2;
    XSetErrorHandler(ignore_errors);
    double start = now_ms(), timeout = atof(argv[3]);
    if (strcmp(argv[1], "mapped") == 0) {
        Atom pid_atom = XInternAtom(d, "_NET_WM_PID", False);
        int pid = atoi(argv[2]);
        while (now_ms() - start < timeout) {
            if (find_mapped(d, DefaultRootWindow(d), pid_atom, pid)) {
                printf("%.1f\n", now_ms() - start);
                return 0;
            }
            usleep(2000);
        }
        return 1;
    }
    if (strcmp(argv[1], "change") == 0 && argc >= 5) {
        Window w = (Window)strtoul(argv[2], NULL, 0);
        XWindowAttributes attrs;
        if (!XGetWindowAttributes(d, w, &attrs)) return 2;
        XImage* before = XGetImage(d, w, 0, 0, attrs.width, attrs.height, AllPlanes, ZPixmap);
        if (!before) return 2;
        size_t size = (size_t)before->bytes_per_line * before->height;
        start = now_ms();
        pid_t child = fork();
        if (child == 0) {
            execvp(argv[4], argv + 4);
            _exit(127);
        }
        int found = 0;
        while (!found && now_ms() - start < timeout) {
            XImage* now = XGetImage(d, w, 0, 0, attrs.width, attrs.height, AllPlanes, ZPixmap);
            if (now) {
                found = memcmp(before->data, now->data, size) != 0;
                XDestroyImage(now);
            }
            if (found) printf("%.1f\n", now_ms() - start);
            else usleep(500);
        }
        waitpid(child, NULL, 0);
        return found ? 0 : 1;
    }
    return 2;
}
