# Presses the buttons of the real 3x3 board with the X keyboard's Enter and the keypad's Enter, as a
# keyboard player does, and reads through AT-SPI that each press acted as Space does.
"""Usage: enterkeys.py path/to/tessaro (inside a session bus, with DISPLAY set)."""

import subprocess
import sys

from boardnames import START, WINDOW, buttons, deadline_loop, enabled, running
from winner import tiles

PAUSE, RESUME = "暫停", "繼續"


def key(name):
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{WINDOW}$"], check=True,
                            capture_output=True, text=True, timeout=10).stdout.split()[0]
    # With no window manager the keyboard goes where the pointer is.
    subprocess.run(["xdotool", "mousemove", "--window", window, "100", "100"], check=True, timeout=10)
    subprocess.run(["xdotool", "key", name], check=True, timeout=10)


def named(window, *names):
    return [button.get_name() for button in buttons(window) if button.get_name() in names]


def main():
    with running(sys.argv[1]) as (_, window):
        # The start button holds the focus when the board opens.
        key("KP_Enter")
        deadline_loop(f"the keypad's Enter on {START} to start the game",
                      lambda: all(enabled(tile) for tile in tiles(window)))
        key("Tab")
        key("Return")
        deadline_loop(f"Enter on {PAUSE} to pause", lambda: named(window, PAUSE, RESUME) == [RESUME])
        key("KP_Enter")
        deadline_loop(f"the keypad's Enter on {RESUME} to resume", lambda: named(window, PAUSE, RESUME) == [PAUSE])
    print(f"Enter and the keypad's Enter pressed {START}, {PAUSE} and {RESUME}")


if __name__ == "__main__":
    main()
