# Listens on the accessibility bus as a screen reader does while the real game is played on its smallest and
# largest boards, and checks what each action sends: a slide tells of its two tiles, while a start, a pause and
# a resume, which change every tile, send not one event of a tile (they flooded Orca on the large boards) and are
# told by the game's words.
"""Usage: boardevents.py path/to/tessaro (inside a session bus, with DISPLAY set)."""

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from boardnames import START, buttons, children, deadline_loop, running  # noqa: E402
from orca_speech import table_of  # noqa: E402

PAUSE = "暫停"
# How long after an action its events are taken as its own, once its words have been said.
SETTLE_SECONDS = 0.5
WORDS_SECONDS = 10


class Bus:
    """Every object, window and focus event the game sends, with its source, as it arrives."""

    def __init__(self):
        self.events = []
        self.listener = Atspi.EventListener.new(lambda event: self.events.append((event.type, event.source)))
        for kind in ("object:", "window:", "focus:"):
            self.listener.register(kind)

    def pump(self, seconds):
        context = GLib.MainContext.default()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while context.iteration(False):
                pass
            time.sleep(0.01)

    def action(self, what, act):
        """The events of one action: from it until its words have been said, and a moment more."""
        self.pump(SETTLE_SECONDS)
        self.events.clear()
        act()
        end = time.monotonic() + WORDS_SECONDS
        while not any(kind == "object:state-changed:showing" and role(source) == Atspi.Role.NOTIFICATION
                      for kind, source in self.events):
            if time.monotonic() > end:
                sys.exit(f"{what}: the game said nothing; it sent {[kind for kind, _ in self.events]}")
            self.pump(0.05)
        self.pump(SETTLE_SECONDS)
        return list(self.events)


def role(source):
    try:
        return source.get_role()
    except GLib.Error:
        return None


def tiles(window):
    table = table_of(window, "盤面")
    return [table.get_accessible_at(r, c) for r in range(table.get_n_rows()) for c in range(table.get_n_columns())]


def button(window, name):
    found = [node for node in buttons(window) if node.get_name() == name]
    if len(found) != 1:
        sys.exit(f"{len(found)} buttons named {name}")
    return found[0]


def press(node):
    node.do_action(0)


def from_tiles(events, *boards):
    return [(kind, source) for kind, source in events if any(source in board for board in boards)]


def check_board(bus, window, side):
    before = tiles(window)
    events = bus.action(f"{side}×{side} start", lambda: press(button(window, START)))
    after = tiles(window)
    sent = from_tiles(events, before, after)
    if sent:
        sys.exit(f"{side}×{side}: the start sent {len(sent)} events of tiles: {[kind for kind, _ in sent]}")
    print(f"{side}×{side} start: {len(events)} events, none of a tile", flush=True)

    # The tile above the blank, bottom-right after the start, slides down.
    above, blank = after[side * side - 1 - side], after[side * side - 1]
    events = bus.action(f"{side}×{side} slide", lambda: press(above))
    sent = from_tiles(events, after)
    if sorted(kind for kind, _ in sent) != ["object:property-change:accessible-name"] * 2 or \
            {id(source) for _, source in sent} != {id(above), id(blank)}:
        sys.exit(f"{side}×{side}: a slide sent {[(kind, source.get_name()) for kind, source in sent]} of tiles, "
                 "not one name change of each of its two tiles")
    print(f"{side}×{side} slide: {len(events)} events, two of them its tiles' names", flush=True)

    for what, name in (("pause", PAUSE), ("resume", "繼續")):
        before = tiles(window)
        events = bus.action(f"{side}×{side} {what}", lambda: press(button(window, name)))
        sent = from_tiles(events, before, tiles(window))
        if sent:
            sys.exit(f"{side}×{side}: {what} sent {len(sent)} events of tiles: {[kind for kind, _ in sent]}")
        print(f"{side}×{side} {what}: {len(events)} events, none of a tile", flush=True)


def main():
    with running(sys.argv[1]) as (app, window):
        bus = Bus()
        check_board(bus, window, 3)
        shown = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tessaro3X3$"], check=True,
                               capture_output=True, text=True, timeout=10).stdout.split()[0]
        # With no window manager the keyboard goes where the pointer is.
        subprocess.run(["xdotool", "mousemove", "--window", shown, "100", "100"], check=True, timeout=10)
        subprocess.run(["xdotool", "key", "F5"], check=True, timeout=10)
        large = deadline_loop("the 7×7 board", lambda: next(
            (w for w in children(app) if w.get_name() == "Tessaro7X7" and
             w.get_state_set().contains(Atspi.StateType.SHOWING)), None))
        check_board(bus, large, 7)
    print("every action told screen readers of what it changed, and no more")


if __name__ == "__main__":
    main()
