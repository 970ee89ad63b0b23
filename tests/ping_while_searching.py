#!/usr/bin/python3
"""Starts a coordination with F5 in the coordination window, and while the search runs pings that
window and the main window with _NET_WM_PING, one ping after the other's answer: the program
answers on the thread that runs its windows, so a ping answered late is a window that does not
answer.

ping_while_searching.py MAIN_WINDOW COORDINATION_WINDOW SEARCH_S LIMIT_MS

Fails when a ping takes LIMIT_MS or longer, when one is not answered at all, or when the
coordination window does not change (then the search never started or never ended). This check
stands in for the window manager, which the virtual display lacks."""

import sys
import time

from Xlib import X, XK
from Xlib.ext import xtest

from x_ping import Pinger

# How long the program has to settle before the key.
VORLAUF_S = 1.0
# An answer that never comes ends the check here rather than hanging it.
NACHLAUF_HOECHSTENS_S = 30.0

haupt_id, koordination_id = int(sys.argv[1], 0), int(sys.argv[2], 0)
suche_s, grenze_ms = float(sys.argv[3]), float(sys.argv[4])
x = Pinger([haupt_id, koordination_id])
d = x.d
haupt, koordination = x.fenster
bild, pinge, zeiten = x.bild, x.pinge, x.zeiten

koordination.set_input_focus(X.RevertToParent, X.CurrentTime)
d.sync()
pinge(time.monotonic() + VORLAUF_S)
vorher = bild(koordination)
code = d.keysym_to_keycode(XK.string_to_keysym("F5"))
xtest.fake_input(d, X.KeyPress, code)
xtest.fake_input(d, X.KeyRelease, code)
d.flush()
# The whole search, and its answer at the end however busy the machine.
pinge(time.monotonic() + suche_s)
ende = time.monotonic() + NACHLAUF_HOECHSTENS_S
while bild(koordination) == vorher and time.monotonic() < ende:
    pinge(time.monotonic() + 0.25)
nachher = bild(koordination)

langsamste = max(zeiten)
print(f"{len(zeiten)} pings while searching: slowest {langsamste:.1f} ms, median {sorted(zeiten)[len(zeiten) // 2]:.1f} ms")
if vorher == nachher:
    sys.exit("the coordination window did not change: no search was seen")
if langsamste >= grenze_ms:
    sys.exit(f"a ping took {langsamste:.1f} ms, not less than {grenze_ms:.0f} ms")
