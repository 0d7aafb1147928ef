# Plays the real game on a Wayland desktop through AT-SPI, the one way in
# that needs no X server: F2's menu item shows the 4x4 board in place of the
# 3x3 one, 智高手快榜 opens the leaderboard, and 離開 ends the game with
# status 0.
"""Usage: wayland_play.py path/to/tessaro (inside a session bus, WAYLAND_DISPLAY set, no DISPLAY)."""

import os
import subprocess
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "a11y"))
from boardnames import CALL_TIMEOUT_MS, WINDOW, children, deadline_loop, find_app, find_window, press, stop  # noqa: E402
from sidewindows import menu_item  # noqa: E402
from winner import leave_and_end  # noqa: E402


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def shown_window(app, caption):
    """The game's window of that caption, once it is on the screen."""
    for window in children(app):
        if window.get_name() == caption and showing(window):
            return window
    return None


def main():
    game = sys.argv[1]
    Atspi.set_timeout(CALL_TIMEOUT_MS, CALL_TIMEOUT_MS)
    process = subprocess.Popen([game], cwd=os.path.dirname(game), stdout=subprocess.DEVNULL)
    try:
        app = deadline_loop("the game on the accessibility bus", find_app)
        small = deadline_loop(f"the window {WINDOW}", lambda: find_window(app))
        deadline_loop(f"{WINDOW} on the screen", lambda: shown_window(app, WINDOW))

        press(menu_item(small, "Tessaro4X4"))
        large = deadline_loop("Tessaro4X4 on the screen", lambda: shown_window(app, "Tessaro4X4"))
        deadline_loop(f"{WINDOW} hidden", lambda: not showing(small))

        press(menu_item(large, "智高手快榜"))
        deadline_loop("the leaderboard on the screen", lambda: shown_window(app, "Tessaro排行榜"))

        leave_and_end(large, process)
    finally:
        stop(process)
    print("on Wayland: 4x4 shown in place of 3x3, the leaderboard opened, 離開 ended the game with status 0")


if __name__ == "__main__":
    main()
