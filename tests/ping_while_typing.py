#!/usr/bin/python3
"""Types into the main window's table as a user does, and meanwhile pings the main window and the
analysis window with _NET_WM_PING, one ping after the other's answer: the program answers on the
thread that runs its windows, so a ping answered late is a window that does not answer.

ping_while_typing.py MAIN_WINDOW ANALYSIS_WINDOW TEXT LIMIT_MS

Fails when a ping takes LIMIT_MS or longer, when one is not answered at all, or when the typing
left either window as it was (then nothing was measured). This check stands in for the window
manager, which the virtual display lacks."""

import sys
import time

from Xlib import X, XK
from Xlib.ext import xtest

from x_ping import Pinger

# How long the program has to settle before the typing, and how long each key is followed by pings
# before the next.
VORLAUF_S = 2.0
JE_TASTE_S = 0.25
# An analysis window that never follows ends the check here rather than hanging it.
NACHLAUF_HOECHSTENS_S = 30.0

haupt_id, analyse_id, text, grenze_ms = int(sys.argv[1], 0), int(sys.argv[2], 0), sys.argv[3], float(sys.argv[4])
x = Pinger([haupt_id, analyse_id])
d = x.d
haupt, analyse = x.fenster
bild, pinge, zeiten = x.bild, x.pinge, x.zeiten


def taste(zeichen):
    code = d.keysym_to_keycode(XK.string_to_keysym({",": "comma"}.get(zeichen, zeichen)))
    xtest.fake_input(d, X.KeyPress, code)
    xtest.fake_input(d, X.KeyRelease, code)
    d.flush()


haupt.set_input_focus(X.RevertToParent, X.CurrentTime)
d.sync()
pinge(time.monotonic() + VORLAUF_S)
vorher = (bild(haupt), bild(analyse))
for zeichen in text:
    taste(zeichen)
    pinge(time.monotonic() + JE_TASTE_S)
# The answer to the last key, or at least a sign of the analysis following, however busy the machine.
ende = time.monotonic() + NACHLAUF_HOECHSTENS_S
while bild(analyse) == vorher[1] and time.monotonic() < ende:
    pinge(time.monotonic() + JE_TASTE_S)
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
