# Reads the 3x3 board window through AT-SPI and checks every control a screen reader meets has a name.
"""Usage: boardnames.py path/to/tessaro (inside a session bus, with DISPLAY set)."""

import contextlib
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

TILES = sorted([str(n) for n in range(1, 9)] + ["空格"])
START = "開始/重玩"
WINDOW = "Tessaro3X3"
# Roles a player meets as a window, a button or a text; each must have a name.
NAMED_ROLES = {
    Atspi.Role.FRAME,
    Atspi.Role.DIALOG,
    Atspi.Role.PUSH_BUTTON,
    Atspi.Role.LABEL,
    Atspi.Role.MENU_ITEM,
}
WAIT_SECONDS = 30
# A call into a game that stopped answering gives up instead of hanging.
CALL_TIMEOUT_MS = 5000

problems = []


def deadline_loop(what, probe):
    """Calls probe until it gives something, or fails after WAIT_SECONDS."""
    end = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < end:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    sys.exit(f"timed out waiting for {what}")


def children(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def find_app():
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app.get_name() == "Tessaro" and app.get_child_count() > 0:
            return app
    return None


def find_window(app, name=WINDOW):
    for window in children(app):
        if window.get_role() == Atspi.Role.FRAME and window.get_name() == name:
            return window
    return None


def buttons(window):
    return [node for node in walk(window) if node.get_role() == Atspi.Role.PUSH_BUTTON]


def enabled(node):
    return node.get_state_set().contains(Atspi.StateType.SENSITIVE)


def press(node):
    """Presses a button through its accessible action, as a screen reader does."""
    for i in range(node.get_n_actions()):
        if node.get_action_name(i).lower() in ("press", "click"):
            node.do_action(i)
            return
    sys.exit(f"{node.get_name()!r} has no press action")


def check(window):
    for node in walk(window):
        if node.get_role() in NAMED_ROLES and not node.get_name().strip():
            problems.append(f"a {node.get_role_name()} without a name")

    names = [button.get_name() for button in buttons(window)]
    tiles = sorted(name for name in names if name in TILES)
    if tiles != TILES:
        problems.append(f"tile buttons are named {tiles}, not 1 to 8 and 空格")
    if names.count(START) != 1:
        problems.append(f"{names.count(START)} buttons are named {START}")
        return

    # The tiles wait for the start button; a screen reader's press must
    # reach it as a click does.
    tilebuttons = [button for button in buttons(window) if button.get_name() in TILES]
    if any(enabled(tile) for tile in tilebuttons):
        problems.append("tiles take clicks before the game has started")
    start = next(button for button in buttons(window) if button.get_name() == START)
    press(start)
    deadline_loop("the tiles to take clicks after the start button",
                  lambda: all(enabled(tile) for tile in buttons(window) if tile.get_name() in TILES))


def stop(process):
    """Ends the game if it still runs: politely first, then for certain."""
    if process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


@contextlib.contextmanager
def running(game):
    """Starts the game in its folder and gives its application and its 3x3 window as a screen reader
    finds them; the game is ended afterwards, whatever happened."""
    Atspi.set_timeout(CALL_TIMEOUT_MS, CALL_TIMEOUT_MS)
    # The game's own messages go where the test's do, to be shown on failure.
    process = subprocess.Popen([game], cwd=os.path.dirname(game), stdout=subprocess.DEVNULL)
    try:
        app = deadline_loop("the game on the accessibility bus", find_app)
        yield app, deadline_loop(f"the window {WINDOW}", lambda: find_window(app))
    finally:
        stop(process)


def main():
    with running(sys.argv[1]) as (_, window):
        check(window)
    if problems:
        for problem in problems:
            print(problem, file=sys.stderr)
        sys.exit(1)
    print(f"{WINDOW}: tiles {TILES} and {START} are named; every control has a name")


if __name__ == "__main__":
    main()
