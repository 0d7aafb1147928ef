# Opens the leaderboard and the help window from the 3x3 board through AT-SPI and checks that a screen
# reader lists both among the game's windows, by their captions.
"""Usage: sidewindows.py path/to/tessaro (inside a session bus, with DISPLAY set)."""

import os
import subprocess
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from boardnames import (  # noqa: E402
    CALL_TIMEOUT_MS, WINDOW, buttons, children, deadline_loop, find_app, find_window, press, stop, walk)

# Menu item (without its leading blanks) and the caption of the window it opens.
SIDE_WINDOWS = [("智高手快榜", "Tessaro排行榜"), ("說明", "遊戲說明")]
WINDOW_ROLES = (Atspi.Role.FRAME, Atspi.Role.DIALOG)


def menu_item(window, caption):
    items = [node for node in walk(window)
             if node.get_role() == Atspi.Role.MENU_ITEM and node.get_name().strip() == caption]
    if len(items) != 1:
        sys.exit(f"{len(items)} menu items are named {caption}")
    return items[0]


def listed_window(app, caption):
    """The game's top-level window with this caption, if a screen reader lists it as a window."""
    for window in children(app):
        if window.get_name() == caption and window.get_role() in WINDOW_ROLES:
            return window
    return None


def roles_of(app):
    return [f"{window.get_name()!r} ({window.get_role_name()})" for window in children(app)]


def main():
    game = sys.argv[1]
    Atspi.set_timeout(CALL_TIMEOUT_MS, CALL_TIMEOUT_MS)
    process = subprocess.Popen([game], cwd=os.path.dirname(game), stdout=subprocess.DEVNULL)
    try:
        app = deadline_loop("the game on the accessibility bus", find_app)
        board = deadline_loop(f"the window {WINDOW}", lambda: find_window(app))
        for item, caption in SIDE_WINDOWS:
            press(menu_item(board, item))
            try:
                window = deadline_loop(f"{caption} among the game's windows", lambda: listed_window(app, caption))
            except SystemExit:
                sys.exit(f"after {item} the game lists {roles_of(app)}, without a window {caption}")
            if not any(button.get_name() == "關閉" for button in buttons(window)):
                sys.exit(f"{caption} shows no button 關閉 to a screen reader")
    finally:
        stop(process)
    print(f"{', '.join(caption for _, caption in SIDE_WINDOWS)} are listed as windows beside {WINDOW}")


if __name__ == "__main__":
    main()
