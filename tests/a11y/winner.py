# Wins a 3x3 game of the real program through AT-SPI alone, as a player with a
# screen reader does, and checks the table the game writes beside itself (or
# in the folder given, for an installed game).
"""Usage: winner.py path/to/tessaro [tables folder] (inside a session bus, with DISPLAY set)."""

import collections
import os
import struct
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from boardnames import (  # noqa: E402
    CALL_TIMEOUT_MS, START, WINDOW, buttons, deadline_loop, enabled, find_app, find_window, press, stop, walk)

BLANK = "空格"
SOLVED = tuple([str(n) for n in range(1, 9)] + [BLANK])
SIDE = 3
BASETIME = 180  # seconds a 3x3 game may take before its score runs out
PLAYER = "許功蓋"
PLAYER_BIG5 = b"\xb3\x5c\xa5\x5c\xbb\x5c"
OK = "確定"
RECORD = 22
ROWS = 10
BLANK_RECORD = b" " * 10 + b"\x00\x00" + b" " * 10
# A press that opens a modal box may only answer once the box is closed; it is
# given this long, then the box is looked for.
LAST_PRESS_TIMEOUT_MS = 1000
EXIT_SECONDS = 15


def say(text):
    print(text, file=sys.stderr, flush=True)


def tiles(window):
    """The nine tile buttons in board order: row by row, left to right."""
    found = []
    for button in buttons(window):
        name = button.get_name()
        if name in SOLVED:
            box = button.get_extents(Atspi.CoordType.SCREEN)
            found.append((box.y, box.x, button))
    if len(found) != SIDE * SIDE:
        sys.exit(f"{len(found)} tile buttons, not {SIDE * SIDE}")
    found.sort(key=lambda entry: (entry[0], entry[1]))
    return [button for _, _, button in found]


def names(cells):
    return tuple(cell.get_name() for cell in cells)


def neighbours(cell):
    row, col = divmod(cell, SIDE)
    for drow, dcol in ((-1, 0), (1, 0), (0, -1), (0, 1)):
        if 0 <= row + drow < SIDE and 0 <= col + dcol < SIDE:
            yield (row + drow) * SIDE + col + dcol


def slide(board, cell):
    """The board after the tile at cell slides into the blank beside it."""
    blank = board.index(BLANK)
    moved = list(board)
    moved[blank], moved[cell] = moved[cell], moved[blank]
    return tuple(moved)


def solve(board):
    """The fewest cells to press, in order, to bring board to SOLVED."""
    if sorted(board) != sorted(SOLVED):
        sys.exit(f"the board reads {board}, not the tiles 1 to 8 and a blank")
    came = {board: None}
    queue = collections.deque([board])
    while queue:
        state = queue.popleft()
        if state == SOLVED:
            path = []
            while came[state] is not None:
                state, cell = came[state]
                path.append(cell)
            return path[::-1]
        for cell in neighbours(state.index(BLANK)):
            after = slide(state, cell)
            if after not in came:
                came[after] = (state, cell)
                queue.append(after)
    sys.exit(f"the board {board} cannot be solved: the game dealt an odd arrangement")


def find_box(app, title):
    """The shown top-level window of the game with this title, if there is one."""
    for i in range(app.get_child_count()):
        try:
            window = app.get_child_at_index(i)
            if window is not None and window.get_name() == title and window.get_role() in (
                    Atspi.Role.DIALOG, Atspi.Role.ALERT, Atspi.Role.FRAME):
                if window.get_state_set().contains(Atspi.StateType.SHOWING):
                    return window
        except GLib.Error:
            pass  # a box that closed while it was looked at
    return None


def button_named(window, name):
    found = [button for button in buttons(window) if button.get_name() == name]
    return found[0] if len(found) == 1 else None


def texts(window, role):
    return [node for node in walk(window) if node.get_role() == role]


def click(cells, cell, board):
    """One move as a screen reader makes it: the tile's own press action."""
    press(cells[cell])


def play(app, window, move=click):
    start = button_named(window, START)
    if start is None:
        sys.exit(f"no single button named {START}")
    press(start)
    cells = deadline_loop("the tiles to take clicks after the start button",
                          lambda: all(enabled(tile) for tile in tiles(window)) and tiles(window))
    board = names(cells)
    path = solve(board)
    if not path:
        # A dealt game is never already solved; a board that is shows a fault.
        sys.exit(f"the game dealt the solved board {board}")
    say(f"dealt {board}; solving in {len(path)} presses")
    for count, cell in enumerate(path, start=1):
        expected = slide(board, cell)
        last = count == len(path)
        if last:
            # The click that solves the game opens the modal verdict box, and
            # the press may not answer until the box is closed: give it a
            # moment, then go and find the box.
            Atspi.set_timeout(LAST_PRESS_TIMEOUT_MS, CALL_TIMEOUT_MS)
            try:
                move(cells, cell, board)
            except GLib.Error as error:
                say(f"the solving press answered late ({error.message}), as a modal box makes it")
            finally:
                Atspi.set_timeout(CALL_TIMEOUT_MS, CALL_TIMEOUT_MS)
            break
        move(cells, cell, board)
        deadline_loop(f"press {count} (cell {cell + 1}) to give {expected}",
                      lambda: names(cells) == expected)
        board = expected
    return len(path)


def answer_verdict(app):
    box = deadline_loop("the verdict box 完成", lambda: find_box(app, "完成"))
    verdicts = [label.get_name() for label in texts(box, Atspi.Role.LABEL)
                if "您獲得:" in label.get_name()]
    if len(verdicts) != 1:
        labels = [label.get_name() for label in texts(box, Atspi.Role.LABEL)]
        sys.exit(f"the verdict box 完成 reads {labels}, not one verdict")
    verdict = verdicts[0]
    say(f"verdict: {verdict!r}")
    if not verdict.startswith((" 耶!!", " 啊")) or not verdict.endswith("分") or "秒" not in verdict:
        sys.exit(f"the verdict {verdict!r} does not tell the time and the points")
    ok = deadline_loop(f"the {OK} button of the verdict box", lambda: button_named(box, OK))
    press(ok)
    deadline_loop("the verdict box to close", lambda: find_box(app, "完成") is None)
    return verdict


def answer_name(app):
    box = deadline_loop("the name box 高分榜", lambda: find_box(app, "高分榜"))
    labels = " ".join(label.get_name() for label in texts(box, Atspi.Role.LABEL))
    for line in ("您是第一位玩家", "請輸入您的姓名後按確定"):
        if line not in labels:
            sys.exit(f"the name box reads {labels!r}, without {line!r}")
    fields = [node for node in walk(box) if node.get_role() in (Atspi.Role.TEXT, Atspi.Role.ENTRY)]
    if len(fields) != 1:
        sys.exit(f"the name box has {len(fields)} text fields, not one")
    field = fields[0]
    preset = field.get_text(0, field.get_character_count())
    if preset != "Torvelin":
        sys.exit(f"the name box offers {preset!r}, not Torvelin")
    if not field.set_text_contents(PLAYER):
        sys.exit("the name box's text field did not take a new text")
    deadline_loop(f"the name box to read {PLAYER}",
                  lambda: field.get_text(0, field.get_character_count()) == PLAYER)
    press(deadline_loop(f"the {OK} button of the name box", lambda: button_named(box, OK)))
    deadline_loop("the name box to close", lambda: find_box(app, "高分榜") is None)


def check_table(folder, moves, dates):
    path = os.path.join(folder, "userscore3")
    table = deadline_loop("the table userscore3", lambda: os.path.exists(path) and open(path, "rb").read())
    if len(table) != RECORD * ROWS:
        sys.exit(f"userscore3 holds {len(table)} bytes, not {RECORD * ROWS}")
    first = table[:RECORD]
    if first[:10] != PLAYER_BIG5 + b"    ":
        sys.exit(f"the first row's name is {first[:10]!r}, not {PLAYER} in Big5 and four blanks")
    (score,) = struct.unpack("<h", first[10:12])
    # The score is 10 points for every second left of the base time, less a
    # point a move; no test takes anything near two minutes to win.
    best = 10 * BASETIME - moves
    if not best - 10 * 120 < score <= best:
        sys.exit(f"the first row's score is {score}, not 10 × (180 − seconds) − {moves}")
    if (best - score) % 10 != 0:
        sys.exit(f"the first row's score {score} does not take {moves} moves off whole seconds")
    if first[12:].decode("ascii", "replace") not in dates:
        sys.exit(f"the first row is dated {first[12:]!r}, not {' or '.join(dates)}")
    for row in range(1, ROWS):
        if table[row * RECORD:(row + 1) * RECORD] != BLANK_RECORD:
            sys.exit(f"row {row + 1} of userscore3 is {table[row * RECORD:(row + 1) * RECORD]!r}, not blank")
    if os.path.exists(os.path.join(folder, "temp.txt")):
        sys.exit("the game left temp.txt behind")
    return score


def leave(window):
    items = [node for node in walk(window)
             if node.get_role() == Atspi.Role.MENU_ITEM and node.get_name().strip() == "離開"]
    if len(items) != 1:
        sys.exit(f"{len(items)} menu items are named 離開")
    item = items[0]
    if item.get_name() == "離開":
        sys.exit("the menu item 離開 lost the blanks before it")
    press(item)


def leave_and_end(window, process):
    """Leaves through 離開 in the window; the game must end within EXIT_SECONDS with status 0."""
    leave(window)
    try:
        status = process.wait(EXIT_SECONDS)
    except subprocess.TimeoutExpired:
        sys.exit(f"the game did not end within {EXIT_SECONDS} s of 離開")
    if status != 0:
        sys.exit(f"the game ended with status {status}")


def main(move=click):
    game = sys.argv[1]
    folder = os.path.dirname(game)
    tables = sys.argv[2] if len(sys.argv) > 2 else folder
    Atspi.set_timeout(CALL_TIMEOUT_MS, CALL_TIMEOUT_MS)
    dates = {time.strftime("%Y/%m/%d")}
    process = subprocess.Popen([game], cwd=folder, stdout=subprocess.DEVNULL)
    try:
        app = deadline_loop("the game on the accessibility bus", find_app)
        window = deadline_loop(f"the window {WINDOW}", lambda: find_window(app))
        moves = play(app, window, move)
        verdict = answer_verdict(app)
        answer_name(app)
        dates.add(time.strftime("%Y/%m/%d"))  # the game may have crossed midnight
        score = check_table(tables, moves, dates)
        if not verdict.endswith(f" {score}分"):
            sys.exit(f"the verdict {verdict!r} gives other points than the {score} in userscore3")
        leave_and_end(window, process)
    finally:
        stop(process)
    print(f"won in {moves} presses: {verdict!r}; {PLAYER} heads {tables}/userscore3 with {score}; "
          "離開 ended the game")


if __name__ == "__main__":
    main()
