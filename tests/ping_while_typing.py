#!/usr/bin/python3
"""Types into the main window's table as a user does, and meanwhile pings the main window and the
analysis window with _NET_WM_PING, one ping after the other's answer: the program answers on the
thread that runs its windows, so a ping answered late is a window that does not answer.

ping_while_typing.py MAIN_WINDOW ANALYSIS_WINDOW TEXT LIMIT_MS

Fails when a ping takes LIMIT_MS or longer, when one is not answered at all, or when the typing
left either window as it was (then nothing was measured). This check stands in for the window
manager, which the virtual display lacks."""

import select
import sys
import time

from Xlib import X, XK, display, protocol
from Xlib.ext import xtest

# How long the program has to settle before the typing, and how long each key is followed by pings
# before the next; between two pings, the time a window manager would let pass.
VORLAUF_S = 2.0
JE_TASTE_S = 0.25
TAKT_S = 0.005
# A ping never answered, or an analysis window that never follows, ends the check here rather
# than hanging it.
HOECHSTENS_S = 5.0
NACHLAUF_HOECHSTENS_S = 30.0

haupt_id, analyse_id, text, grenze_ms = int(sys.argv[1], 0), int(sys.argv[2], 0), sys.argv[3], float(sys.argv[4])
d = display.Display()
wurzel = d.screen().root
# The answer to a ping goes to the root window, to the one who redirects its children: there is no
# window manager, so this check takes that part, and does what the program asks of one.
wurzel.change_attributes(event_mask=X.SubstructureRedirectMask)
WM_PROTOCOLS = d.intern_atom("WM_PROTOCOLS")
NET_WM_PING = d.intern_atom("_NET_WM_PING")
haupt = d.create_resource_object("window", haupt_id)
analyse = d.create_resource_object("window", analyse_id)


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
        for fenster in (haupt, analyse):
            zeiten.append(ping(fenster, len(zeiten) + 1))
            ereignisse(time.monotonic() + TAKT_S)


def taste(zeichen):
    code = d.keysym_to_keycode(XK.string_to_keysym({",": "comma"}.get(zeichen, zeichen)))
    xtest.fake_input(d, X.KeyPress, code)
    xtest.fake_input(d, X.KeyRelease, code)
    d.flush()


haupt.set_input_focus(X.RevertToParent, X.CurrentTime)
d.sync()
zeiten = []
pinge(time.monotonic() + VORLAUF_S, zeiten)
vorher = (bild(haupt), bild(analyse))
for zeichen in text:
    taste(zeichen)
    pinge(time.monotonic() + JE_TASTE_S, zeiten)
# The answer to the last key, or at least a sign of the analysis following, however busy the machine.
ende = time.monotonic() + NACHLAUF_HOECHSTENS_S
while bild(analyse) == vorher[1] and time.monotonic() < ende:
    pinge(time.monotonic() + JE_TASTE_S, zeiten)
nachher = (bild(haupt), bild(analyse))

langsamste = max(zeiten)
print(f"{len(zeiten)} pings while typing {text!r}: slowest {langsamste:.1f} ms, "
      f"median {sorted(zeiten)[len(zeiten) // 2]:.1f} ms")
if vorher[0] == nachher[0]:
    sys.exit("the typing did not reach the table")
if vorher[1] == nachher[1]:
    sys.exit("the analysis window did not follow the typing")
if langsamste >= grenze_ms:
    sys.exit(f"a ping took {langsamste:.1f} ms, not less than {grenze_ms:.0f} ms")
