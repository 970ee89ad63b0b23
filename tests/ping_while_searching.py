#!/usr/bin/python3
"""Starts a coordination with F5 in the coordination window, and while the search runs pings that
window and the main window with _NET_WM_PING, one ping after the other's answer: the program
answers on the thread that runs its windows, so a ping answered late is a window that does not
answer.

ping_while_searching.py MAIN_WINDOW COORDINATION_WINDOW SEARCH_S LIMIT_MS

Fails when a ping takes LIMIT_MS or longer, when one is not answered at all, or when the
coordination window does not change (then the search never started or never ended). This check
stands in for the window manager, which the virtual display lacks."""

import select
import sys
import time

from Xlib import X, XK, display, protocol
from Xlib.ext import xtest

# How long the program has to settle before the key; between two pings, the time a window manager
# would let pass.
VORLAUF_S = 1.0
TAKT_S = 0.005
# A ping never answered, or an answer that never comes, ends the check here rather than hanging it.
HOECHSTENS_S = 5.0
NACHLAUF_HOECHSTENS_S = 30.0

haupt_id, koordination_id = int(sys.argv[1], 0), int(sys.argv[2], 0)
suche_s, grenze_ms = float(sys.argv[3]), float(sys.argv[4])
d = display.Display()
wurzel = d.screen().root
# The answer to a ping goes to the root window, to the one who redirects its children: there is no
# window manager, so this check takes that part, and does what the program asks of one.
wurzel.change_attributes(event_mask=X.SubstructureRedirectMask)
WM_PROTOCOLS = d.intern_atom("WM_PROTOCOLS")
NET_WM_PING = d.intern_atom("_NET_WM_PING")
haupt = d.create_resource_object("window", haupt_id)
koordination = d.create_resource_object("window", koordination_id)


def bild(fenster):
    g = fenster.get_geometry()
    return fenster.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF).data


def wie_ein_fenstermanager(e):
    """Grants what a window asks of the window manager."""
    if e.type == X.MapRequest:
        e.window.map()
    elif e.type == X.ConfigureRequest:
        felder = {"x": X.CWX, "y": X.CWY, "width": X.CWWidth, "height": X.CWHeight,
                  "border_width": X.CWBorderWidth, "sibling": X.CWSibling, "stack_mode": X.CWStackMode}
        e.window.configure(**{name: getattr(e, name) for name, bit in felder.items() if e.value_mask & bit})


def ereignisse(bis):
    """Takes the events that come until the time `bis`, as a window manager would."""
    while True:
        while d.pending_events():
            wie_ein_fenstermanager(d.next_event())
        rest = bis - time.monotonic()
        if rest <= 0:
            return
        select.select([d.fileno()], [], [], rest)


def ping(fenster, nummer):
    """Sends one ping and returns its round trip in milliseconds."""
    nachricht = protocol.event.ClientMessage(
        window=fenster, client_type=WM_PROTOCOLS, data=(32, [NET_WM_PING, nummer, fenster.id, 0, 0]))
    start = time.monotonic()
    fenster.send_event(nachricht, event_mask=X.NoEventMask)
    d.flush()
    ende = start + HOECHSTENS_S
    while True:
        while d.pending_events():
            e = d.next_event()
            if e.type == X.ClientMessage and e.client_type == WM_PROTOCOLS:
                daten = e.data[1]
                if daten[0] == NET_WM_PING and daten[1] == nummer and daten[2] == fenster.id:
                    return (time.monotonic() - start) * 1000
            else:
                wie_ein_fenstermanager(e)
        rest = ende - time.monotonic()
        if rest <= 0:
            sys.exit(f"no answer to ping {nummer} within {HOECHSTENS_S:.0f} s")
        select.select([d.fileno()], [], [], rest)


def pinge(bis, zeiten):
    """Pings both windows in turn until the time `bis`."""
    while time.monotonic() < bis:
        for fenster in (haupt, koordination):
            zeiten.append(ping(fenster, len(zeiten) + 1))
            ereignisse(time.monotonic() + TAKT_S)


koordination.set_input_focus(X.RevertToParent, X.CurrentTime)
d.sync()
zeiten = []
pinge(time.monotonic() + VORLAUF_S, zeiten)
vorher = bild(koordination)
code = d.keysym_to_keycode(XK.string_to_keysym("F5"))
xtest.fake_input(d, X.KeyPress, code)
xtest.fake_input(d, X.KeyRelease, code)
d.flush()
# The whole search, and its answer at the end however busy the machine.
pinge(time.monotonic() + suche_s, zeiten)
ende = time.monotonic() + NACHLAUF_HOECHSTENS_S
while bild(koordination) == vorher and time.monotonic() < ende:
    pinge(time.monotonic() + 0.25, zeiten)
nachher = bild(koordination)

langsamste = max(zeiten)
print(f"{len(zeiten)} pings while searching: slowest {langsamste:.1f} ms, median {sorted(zeiten)[len(zeiten) // 2]:.1f} ms")
if vorher == nachher:
    sys.exit("the coordination window did not change: no search was seen")
if langsamste >= grenze_ms:
    sys.exit(f"a ping took {langsamste:.1f} ms, not less than {grenze_ms:.0f} ms")
