// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program on the current X display and reports how long it took, from the exec to the
// moment a window with the given title is mapped, and the program's peak resident memory then.
// Usage: quotello_cronometro TITLE PROGRAM [ARGS...]   prints "<ms> <peak kB>"
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string Titolo(Display* d, Window w)
{
    XTextProperty p{};
    std::string t;
    if (XGetWMName(d, w, &p) && p.value) {
        t.assign(reinterpret_cast<const char*>(p.value), p.nitems);
        XFree(p.value);
    }
    return t;
}

long PiccoMemoriaKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string riga; std::getline(status, riga);)
        if (riga.rfind("VmHWM:", 0) == 0)
            return std::stol(riga.substr(6));
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    // Without a window manager the programs' top-level windows are children of the root, so their
    // mapping is seen here; Qt names a window before it maps it.
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);

    const auto inizio = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    const std::string atteso = argv[1];
    for (;;) {
        XEvent ev;
        XNextEvent(d, &ev);
        Window w = 0;
        if (ev.type == MapNotify)
            w = ev.xmap.window;
        else
            continue;
        XWindowAttributes a{};
        if (Titolo(d, w) == atteso && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable)
            break;
    }
    const auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inizio).count();
    const long picco = PiccoMemoriaKb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(d);
    std::printf("%.1f %ld\n", ms, picco);
    return 0;
}
