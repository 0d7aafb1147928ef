# Opens the leaderboard and the help window from the 3x3 board through AT-SPI and checks that a screen
# reader lists both among the game's windows, by their captions.
"""Usage: sidewindows.py path/to/tessaro (inside a session bus, with DISPLAY set)."""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from boardnames import WINDOW, buttons, children, deadline_loop, press, running, walk  # noqa: E402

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
    with running(sys.argv[1]) as (app, board):
        for item, caption in SIDE_WINDOWS:
            press(menu_item(board, item))
            try:
                window = deadline_loop(f"{caption} among the game's windows", lambda: listed_window(app, caption))
            except SystemExit:
                sys.exit(f"after {item} the game lists {roles_of(app)}, without a window {caption}")
            if not any(button.get_name() == "關閉" for button in buttons(window)):
                sys.exit(f"{caption} shows no button 關閉 to a screen reader")
    print(f"{', '.join(caption for _, caption in SIDE_WINDOWS)} are listed as windows beside {WINDOW}")


if __name__ == "__main__":
    main()
