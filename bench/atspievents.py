# Logs every AT-SPI event on the session's accessibility bus, one line each: the time it arrived, its type, its
# first detail, and its source's role and name. bench/byear.py starts it beside Orca and counts the game's events
# after each key.
"""Usage: atspievents.py LOG (inside the session bus the game uses; runs until it is stopped)."""

import signal
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The listeners a screen reader registers as a whole: every object, window and focus event.
KINDS = ("object:", "window:", "focus:")


def main():
    log = open(sys.argv[1], "w", encoding="utf-8", buffering=1)

    def heard(event):
        at = time.time()
        # The role is asked once an object (the library keeps it); the name again after each change of it.
        try:
            role, name = event.source.get_role_name(), event.source.get_name()
        except GLib.Error:
            role, name = "gone", ""
        name = name.replace("\t", " ").replace("\n", " ")
        log.write(f"{at:.6f}\t{event.type}\t{event.detail1}\t{role}\t{name}\n")

    listener = Atspi.EventListener.new(heard)
    for kind in KINDS:
        listener.register(kind)
    signal.signal(signal.SIGTERM, lambda *_: Atspi.event_quit())
    log.write(f"{time.time():.6f}\tlistening\t0\t\t\n")
    Atspi.event_main()


if __name__ == "__main__":
    main()
