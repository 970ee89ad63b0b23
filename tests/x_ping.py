"""Pings two windows of a program on a virtual X display with _NET_WM_PING, one ping after the
other's answer, and meanwhile grants what the windows ask of a window manager, which the display
lacks. The program answers on the thread that runs its windows, so a ping answered late is a window
that does not answer."""

import select
import sys
import time

from Xlib import X, display, protocol

# Between two pings, the time a window manager would let pass; a ping never answered ends the
# check here rather than hanging it.
TAKT_S = 0.005
HOECHSTENS_S = 5.0


class Pinger:
    def __init__(self, fenster_ids):
        self.d = display.Display()
        # The answer to a ping goes to the root window, to the one who redirects its children.
        self.d.screen().root.change_attributes(event_mask=X.SubstructureRedirectMask)
        self.protokolle = self.d.intern_atom("WM_PROTOCOLS")
        self.ping_atom = self.d.intern_atom("_NET_WM_PING")
        self.fenster = [self.d.create_resource_object("window", i) for i in fenster_ids]
        self.zeiten = []

    @staticmethod
    def bild(fenster):
        g = fenster.get_geometry()
        return fenster.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF).data

    @staticmethod
    def wie_ein_fenstermanager(e):
        """Grants what a window asks of the window manager."""
        if e.type == X.MapRequest:
            e.window.map()
        elif e.type == X.ConfigureRequest:
            felder = {"x": X.CWX, "y": X.CWY, "width": X.CWWidth, "height": X.CWHeight,
                      "border_width": X.CWBorderWidth, "sibling": X.CWSibling, "stack_mode": X.CWStackMode}
            e.window.configure(**{name: getattr(e, name) for name, bit in felder.items() if e.value_mask & bit})

    def ereignisse(self, bis):
        """Takes the events that come until the time `bis`, as a window manager would."""
        while True:
            while self.d.pending_events():
                self.wie_ein_fenstermanager(self.d.next_event())
            rest = bis - time.monotonic()
            if rest <= 0:
                return
            select.select([self.d.fileno()], [], [], rest)

    def ping(self, fenster, nummer):
        """Sends one ping and returns its round trip in milliseconds."""
        nachricht = protocol.event.ClientMessage(
            window=fenster, client_type=self.protokolle, data=(32, [self.ping_atom, nummer, fenster.id, 0, 0]))
        start = time.monotonic()
        fenster.send_event(nachricht, event_mask=X.NoEventMask)
        self.d.flush()
        ende = start + HOECHSTENS_S
        while True:
            while self.d.pending_events():
                e = self.d.next_event()
                if e.type == X.ClientMessage and e.client_type == self.protokolle:
                    daten = e.data[1]
                    if daten[0] == self.ping_atom and daten[1] == nummer and daten[2] == fenster.id:
                        return (time.monotonic() - start) * 1000
                else:
                    self.wie_ein_fenstermanager(e)
            rest = ende - time.monotonic()
            if rest <= 0:
                sys.exit(f"no answer to ping {nummer} within {HOECHSTENS_S:.0f} s")
            select.select([self.d.fileno()], [], [], rest)

    def pinge(self, bis):
        """Pings the windows in turn until the time `bis`."""
        while time.monotonic() < bis:
            for fenster in self.fenster:
                self.zeiten.append(self.ping(fenster, len(self.zeiten) + 1))
                self.ereignisse(time.monotonic() + TAKT_S)
