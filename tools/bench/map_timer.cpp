/* Times a program from its launch to the X server's MapNotify of its first
 * top-level window whose title is the one given:
 *
 *   tavrin-map-timer TITLE PROGRAM [ARGS...]
 *
 * Prints the milliseconds on standard output and ends the program. The timer
 * listens on the root window for the server's own notification, so no polling
 * of a window list delays or hides the moment. Exit status 1 when the window
 * does not appear within 60 seconds or the program ends first. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

static double now_ms()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

/* The window's title, as _NET_WM_NAME (UTF-8) or WM_NAME. Qt may map the
 * window before it sets the title, so a window without one is asked again. */
static int has_title(Display* d, Window w, const char* title)
{
    Atom net_wm_name = XInternAtom(d, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    int match = 0;
    if (XGetWindowProperty(d, w, net_wm_name, 0, 1024, False, utf8, &type, &format, &n, &after, &data) ==
            Success &&
        data) {
        match = std::strcmp(reinterpret_cast<const char*>(data), title) == 0;
        XFree(data);
        if (match)
            return 1;
    }
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        match = std::strcmp(name, title) == 0;
        XFree(name);
    }
    return match;
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: tavrin-map-timer TITLE PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        fprintf(stderr, "tavrin-map-timer: cannot open the display\n");
        return 2;
    }
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);

    const double start = now_ms();
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    if (child < 0) {
        perror("fork");
        return 2;
    }

    int status = 1;
    double mapped = 0;
    while (now_ms() - start < 60000) {
        if (waitpid(child, nullptr, WNOHANG) == child) {
            fprintf(stderr, "tavrin-map-timer: %s ended before its window was mapped\n", argv[2]);
            return 1;
        }
        if (!XPending(d)) {
            pollfd p = {ConnectionNumber(d), POLLIN, 0};
            poll(&p, 1, 20);
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == MapNotify && !e.xmap.override_redirect) {
            const double t = now_ms();
            if (has_title(d, e.xmap.window, argv[1])) {
                mapped = t;
                status = 0;
                break;
            }
        }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(d);
    if (status == 0)
        printf("%.1f\n", mapped - start);
    else
        fprintf(stderr, "tavrin-map-timer: no window titled '%s' within 60 s\n", argv[1]);
    return status;
}
