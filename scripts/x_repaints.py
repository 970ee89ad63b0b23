#!/usr/bin/python3
"""Times what a user sees on a real X server: keys are typed with XTest, and the windows'
repaints are timed by the X DAMAGE events the server sends for them. It watches the program from
outside and changes nothing in it.

  x_repaints.py keys  --window TITLE [--window TITLE …] [--prepare KEY …] --keys 1 BackSpace
                      [--times 30] [--pointer X Y] [--limit-ms MS]
      Types the keys to prepare, untimed, and then the keys in turn into the first window, each
      after the windows have been still for a while (--still-ms, below the half second after
      which a text cursor blinks), and times each key to the last repaint of the windows that
      follows it. A key may be a chord ("Alt_L+z") or a turn of the wheel ("wheel_up",
      "wheel_down") where --pointer puts the pointer in the first window.
      Prints the median and the spread in milliseconds; with --pid, the CPU per key too; with
      --limit-ms, fails when a key waited that long.
  x_repaints.py gaps  --window TITLE --key F5 [--seconds 10]
      Presses the key in the window and records its repaints for that long: prints the longest
      gap between two of them, the key and the end of the time included, the time a window that
      works stays frozen on the screen. The time should end before the work does.
  x_repaints.py first --title TITLE -- PROGRAM [ARG …]
      Starts the program and times it to the first repaint of its window of that title.

Titles are regular expressions matched whole. Every wait is bounded; a window that never comes
or never repaints ends the tool with an error rather than hanging it."""

import argparse
import os
import re
import select
import statistics
import subprocess
import sys
import time

from Xlib import X, XK, display
from Xlib.ext import damage, xtest

# How long a window may take to appear, and a repaint to come after a key.
FENSTER_FRIST_S = 30.0
ANTWORT_FRIST_S = 10.0
# Damage events this close to the one before are the rectangles of one repaint.
EIN_BILD_S = 0.002


def fenster_titel(d, fenster):
    """The window's title as the program set it, or None."""
    try:
        name = fenster.get_full_property(d.intern_atom("_NET_WM_NAME"), d.intern_atom("UTF8_STRING"))
        if name:
            return name.value.decode("utf-8", "replace")
        name = fenster.get_wm_name()
        return name.decode("latin-1") if isinstance(name, bytes) else name
    except Exception:  # the window went away meanwhile
        return None


def finde(d, titel, frist=FENSTER_FRIST_S):
    """The viewable top-level window whose title matches, waiting for it within the bound."""
    muster = re.compile(titel)
    ende = time.monotonic() + frist
    wurzel = d.screen().root
    # Each window that comes or goes wakes the search below.
    wurzel.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    while True:
        for kind in wurzel.query_tree().children:
            try:
                sichtbar = kind.get_attributes().map_state == X.IsViewable
            except Exception:
                continue
            t = fenster_titel(d, kind)
            if sichtbar and t is not None and muster.fullmatch(t):
                return kind
        rest = ende - time.monotonic()
        if rest <= 0:
            sys.exit(f"no window titled {titel!r} within {frist:.0f} s")
        select.select([d.fileno()], [], [], rest)
        while d.pending_events():
            d.next_event()


class Schaeden:
    """Records when each of some windows is repainted, by DAMAGE events."""

    def __init__(self, d, fenster):
        self.d = d
        for f in fenster:
            f.damage_create(damage.DamageReportRawRectangles)
        d.sync()

    def sammle(self, bis):
        """The repaint times until `bis`, as (time, window id)."""
        zeiten = []
        while True:
            while self.d.pending_events():
                e = self.d.next_event()
                if e.type == self.d.extension_event.DamageNotify:
                    zeiten.append((time.monotonic(), e.drawable.id))
            rest = bis - time.monotonic()
            if rest <= 0:
                return zeiten
            select.select([self.d.fileno()], [], [], rest)

    def bis_still(self, still_s, frist_s):
        """The repaint times until the windows have been still for `still_s`, within `frist_s`."""
        zeiten = []
        ende = time.monotonic() + frist_s
        letzte = time.monotonic()
        while time.monotonic() < ende:
            neu = self.sammle(min(letzte + still_s, ende))
            if not neu:
                return zeiten
            zeiten += neu
            letzte = neu[-1][0]
        sys.exit(f"the windows did not come to rest within {frist_s:.0f} s")


# The wheel's turns are buttons 4 and 5 of the pointer.
RAD = {"wheel_up": 4, "wheel_down": 5}


def taste(d, name):
    """Presses and releases the key of that keysym name, as the keyboard does; "Alt_L+z" holds the
    first keys while it presses the last, "wheel_up" and "wheel_down" turn the wheel where the
    pointer is."""
    if name in RAD:
        xtest.fake_input(d, X.ButtonPress, RAD[name])
        xtest.fake_input(d, X.ButtonRelease, RAD[name])
        d.flush()
        return
    codes = [d.keysym_to_keycode(XK.string_to_keysym(teil)) for teil in name.split("+")]
    if not all(codes):
        sys.exit(f"no key for {name!r}")
    for code in codes:
        xtest.fake_input(d, X.KeyPress, code)
    for code in reversed(codes):
        xtest.fake_input(d, X.KeyRelease, code)
    d.flush()


def erster_schub(zeiten, start, still_s):
    """The last of the repaints that follow `start` each within `still_s` of the one before."""
    letzte = start
    for t in zeiten:
        if t - letzte > still_s:
            break
        letzte = t
    return letzte


def cpu(pid):
    """The CPU milliseconds of a process's main thread, the one of its windows, and of all its threads."""
    with open(f"/proc/{pid}/task/{pid}/schedstat") as f:
        haupt = int(f.read().split()[0]) / 1e6
    with open(f"/proc/{pid}/stat") as f:
        felder = f.read().rsplit(")", 1)[1].split()
    # utime and stime, in clock ticks, those of ended threads included.
    alle = (int(felder[11]) + int(felder[12])) * 1000 / os.sysconf("SC_CLK_TCK")
    return haupt, alle


def zahlen(ms):
    """The median and the spread of some times in milliseconds, as printed."""
    ms = sorted(ms)
    viertel = statistics.quantiles(ms, n=4) if len(ms) > 1 else [ms[0]] * 3
    return (f"median {statistics.median(ms):.1f} ms, middle half {viertel[0]:.1f} to {viertel[2]:.1f} ms, "
            f"all {ms[0]:.1f} to {ms[-1]:.1f} ms ({len(ms)} times)")


def tasten(d, a):
    fenster = [finde(d, t) for t in a.window]
    schaeden = Schaeden(d, fenster)
    fenster[0].set_input_focus(X.RevertToParent, X.CurrentTime)
    if a.pointer:
        wurzel = d.screen().root
        ort = wurzel.translate_coords(fenster[0], *a.pointer)
        wurzel.warp_pointer(ort.x, ort.y)
    d.sync()
    schaeden.bis_still(a.still_ms / 1000, ANTWORT_FRIST_S)
    for name in a.prepare:
        taste(d, name)
        schaeden.bis_still(a.still_ms / 1000, ANTWORT_FRIST_S)
    dauern = []
    cpu_vorher = cpu(a.pid) if a.pid else None
    for i in range(a.times):
        for name in a.keys:
            start = time.monotonic()
            taste(d, name)
            zeiten = schaeden.bis_still(a.still_ms / 1000, ANTWORT_FRIST_S)
            enden = []
            for nummer, (titel, f) in enumerate(zip(a.window, fenster)):
                eigene = [t for t, w in zeiten if w == f.id]
                if not eigene:
                    sys.exit(f"key {name!r} repainted no window titled {titel!r}")
                # The window with the keys blinks its text cursor half a second after each: its
                # answer is the burst of repaints that the key began.
                enden.append(erster_schub(eigene, start, a.still_ms / 1000) if nummer == 0 else eigene[-1])
            dauern.append((max(enden) - start) * 1000)
    print(f"key to the last repaint of {' and '.join(map(repr, a.window))}: {zahlen(dauern)}")
    if a.limit_ms and max(dauern) >= a.limit_ms:
        sys.exit(f"a key waited {max(dauern):.1f} ms for its repaint, not less than {a.limit_ms:.0f} ms")
    if cpu_vorher:
        haupt, alle = (n - v for n, v in zip(cpu(a.pid), cpu_vorher))
        print(f"CPU per key: {haupt / len(dauern):.1f} ms on the thread of the windows, "
              f"{alle / len(dauern):.1f} ms on all threads")


def luecken(d, a):
    (fenster,) = [finde(d, t) for t in a.window]
    schaeden = Schaeden(d, [fenster])
    fenster.set_input_focus(X.RevertToParent, X.CurrentTime)
    d.sync()
    schaeden.bis_still(a.still_ms / 1000, ANTWORT_FRIST_S)
    start = time.monotonic()
    taste(d, a.key)
    gemalt = []
    for t, _ in schaeden.sammle(start + a.seconds):
        # The rectangles of one repaint come together: counted once, at the first.
        if not gemalt or t - letztes > EIN_BILD_S:
            gemalt.append(t)
        letztes = t
    if not gemalt:
        sys.exit(f"the window did not repaint within {a.seconds:.0f} s of the key")
    # From the key to the end of the time: a window frozen at the end counts too.
    zeiten = [start] + gemalt + [start + a.seconds]
    abstaende = [(b - v) * 1000 for v, b in zip(zeiten, zeiten[1:])]
    print(f"repaints within {a.seconds:.0f} s of {a.key}: {len(gemalt)}, "
          f"longest gap {max(abstaende):.1f} ms, "
          f"gaps {zahlen(abstaende)}")


def erstes_bild(d, a):
    """Starts the program and times it to its window's first repaint."""
    muster = re.compile(a.title)
    wurzel = d.screen().root
    wurzel.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    start = time.monotonic()
    programm = subprocess.Popen(a.program)
    ende = start + FENSTER_FRIST_S
    beobachtet = set()
    try:
        while time.monotonic() < ende:
            while d.pending_events():
                e = d.next_event()
                if e.type == X.MapNotify and e.window.id not in beobachtet:
                    t = fenster_titel(d, e.window)
                    if t is not None and muster.fullmatch(t):
                        # Watched as it is mapped: the program paints only when the server has
                        # answered with an exposure, after this.
                        e.window.damage_create(damage.DamageReportNonEmpty)
                        beobachtet.add(e.window.id)
                elif e.type == d.extension_event.DamageNotify and e.drawable.id in beobachtet:
                    print(f"{(time.monotonic() - start) * 1000:.1f}")
                    return
            select.select([d.fileno()], [], [], max(0, ende - time.monotonic()))
        sys.exit(f"no repaint of a window titled {a.title!r} within {FENSTER_FRIST_S:.0f} s")
    finally:
        programm.kill()
        programm.wait(timeout=FENSTER_FRIST_S)


def main():
    a = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    modi = a.add_subparsers(dest="modus", required=True)
    k = modi.add_parser("keys", help="time each key to the windows' last repaint")
    k.add_argument("--window", action="append", required=True, help="title; the first gets the keys")
    k.add_argument("--prepare", nargs="*", default=[], help="keysym names typed first, not timed")
    k.add_argument("--keys", nargs="+", required=True, help="keysym names, typed in turn")
    k.add_argument("--times", type=int, default=30, help="how often the keys are typed")
    k.add_argument("--still-ms", type=float, default=300, help="the rest that ends a key's repaints")
    k.add_argument("--pid", type=int, help="the program's process: its CPU per key is printed too")
    k.add_argument("--pointer", type=int, nargs=2, metavar=("X", "Y"), help="where in the first window the pointer stands")
    k.add_argument("--limit-ms", type=float, help="fails when a key waits this long or longer for its repaint")
    g = modi.add_parser("gaps", help="the longest gap between repaints after a key")
    g.add_argument("--window", action="append", required=True, help="title")
    g.add_argument("--key", required=True, help="keysym name")
    g.add_argument("--seconds", type=float, default=10)
    g.add_argument("--still-ms", type=float, default=300, help="the rest waited for before the key")
    f = modi.add_parser("first", help="a program's start to its window's first repaint")
    f.add_argument("--title", required=True)
    f.add_argument("program", nargs="+")
    a = a.parse_args()
    if a.modus == "gaps" and len(a.window) != 1:
        sys.exit("gaps watches one window")

    d = display.Display()
    if not d.has_extension("DAMAGE") or not d.has_extension("XTEST"):
        sys.exit("the X server lacks DAMAGE or XTEST")
    d.damage_query_version()
    {"keys": tasten, "gaps": luecken, "first": erstes_bild}[a.modus](d, a)


if __name__ == "__main__":
    main()
