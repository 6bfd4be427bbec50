#!/usr/bin/env python3
"""Measures how soon a window answers input, from outside the program.

Run on an X display (Xvfb) while the program works: every --interval seconds it
clicks the first title of the window's menu bar with XTest and times how long
until the menu's window is mapped (the program has taken the click and acted on
it), then presses Escape and times how long until the menu is unmapped again.
The program is not changed or told anything; the server's MapNotify and
UnmapNotify events mark the answers. Prints one line per answer
("open|close SECONDS") until the process --pid ends, on standard output.
Uses libX11 and libXtst through ctypes (no Python modules beyond the standard library).
"""
import argparse
import ctypes
import os
import select
import subprocess
import sys
import time

MAP_NOTIFY, UNMAP_NOTIFY = 19, 18
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
XK_ESCAPE = 0xFF1B

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

# XEvent is a union of 24 longs; a MapNotify/UnmapNotify holds the window at long 5.
XEvent = ctypes.c_long * 24


def alive(pid):
    try:
        os.kill(pid, 0)
    except OSError:
        return False
    # A zombie has ended too.
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().split(")")[-1].split()[0] != "Z"
    except OSError:
        return False


def main_window(pid, timeout):
    """Position of the program's largest visible window, found with xdotool."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and alive(pid):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                               capture_output=True, text=True).stdout.split()
        best = None
        for window in found:
            shape = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                                   capture_output=True, text=True).stdout
            values = dict(line.split("=", 1) for line in shape.split() if "=" in line)
            if "WIDTH" in values:
                area = int(values["WIDTH"]) * int(values["HEIGHT"])
                if best is None or area > best[0]:
                    best = (area, int(values["X"]), int(values["Y"]))
        if best:
            return best[1], best[2]
        time.sleep(0.02)
    return None


def wait_for(display, kind, timeout):
    """Seconds until the next event of this kind, or None after timeout."""
    start = time.monotonic()
    event = XEvent()
    fd = x11.XConnectionNumber(display)
    while True:
        while x11.XPending(display):
            x11.XNextEvent(display, ctypes.byref(event))
            if ctypes.cast(event, ctypes.POINTER(ctypes.c_int))[0] == kind:
                return time.monotonic() - start
        left = timeout - (time.monotonic() - start)
        if left <= 0:
            return None
        select.select([fd], [], [], left)


def drain(display):
    event = XEvent()
    while x11.XPending(display):
        x11.XNextEvent(display, ctypes.byref(event))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--interval", type=float, default=0.1)
    parser.add_argument("--timeout", type=float, default=5.0, help="longest wait for one answer")
    args = parser.parse_args()

    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("no X display")
    root = x11.XDefaultRootWindow(display)
    place = main_window(args.pid, 30)
    if place is None:
        sys.exit("the program showed no window")
    # The first title of the menu bar, just below the window's top edge.
    x, y = place[0] + 12, place[1] + 8
    escape = x11.XKeysymToKeycode(display, XK_ESCAPE)
    x11.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY_MASK)
    xtst.XTestFakeMotionEvent(display, -1, x, y, 0)
    x11.XFlush(display)
    while alive(args.pid):
        drain(display)
        xtst.XTestFakeButtonEvent(display, 1, 1, 0)
        xtst.XTestFakeButtonEvent(display, 1, 0, 0)
        x11.XFlush(display)
        opened = wait_for(display, MAP_NOTIFY, args.timeout)
        if opened is None:
            if alive(args.pid):
                print("no menu opened within %.1f s" % args.timeout, file=sys.stderr)
            break
        print("open %.4f" % opened, flush=True)
        xtst.XTestFakeKeyEvent(display, escape, 1, 0)
        xtst.XTestFakeKeyEvent(display, escape, 0, 0)
        x11.XFlush(display)
        closed = wait_for(display, UNMAP_NOTIFY, args.timeout)
        if closed is None:
            break
        print("close %.4f" % closed, flush=True)
        time.sleep(args.interval)


if __name__ == "__main__":
    main()
