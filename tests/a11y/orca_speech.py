# Plays the real game by ear: Orca, the screen reader, runs beside it with its speech logged, real keys go
# to the game through the X keyboard, and each key's spoken pieces are checked in one table. The board and
# the leaderboard are read through AT-SPI as tables on the way.
"""Usage: orca_speech.py path/to/tessaro (inside a session bus, with DISPLAY set)."""

import datetime
import os
import re
import signal
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from boardnames import CALL_TIMEOUT_MS, WINDOW, children, deadline_loop, find_app, find_window, stop, walk  # noqa: E402
from winner import BLANK, SIDE, solve  # noqa: E402

# How long Orca may take to speak after a key, and to start.
SPEECH_SECONDS = 10
ORCA_START_SECONDS = 30
# Spoken text may run over lines, as the boxes' texts do.
SPOKEN = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?\s*\{", re.DOTALL | re.MULTILINE)
# The arrow that slides a tile into the blank, by where the tile lies from it.
ARROWS = {SIDE: "Up", -SIDE: "Down", 1: "Left", -1: "Right"}
LEADERBOARD = "Tessaro排行榜"
HEADERS = ["名次", "姓名", "得分", "盤面", "日期"]


def say(text):
    print(text, flush=True)


class Orca:
    """Orca started with settings of its own in `folder`, its debug log written as it goes."""

    def __init__(self, folder):
        self.log = os.path.join(folder, "orca.log")
        prefs = os.path.join(folder, "prefs")
        os.makedirs(prefs, exist_ok=True)
        # Orca's own windows stay off the accessibility bus: looking for the active window it would
        # otherwise ask itself, and wait on its own answer.
        # Orca refuses to start beside any other Orca of the same user (it asks pgrep), even one on
        # another display and bus: the player's own screen reader, or another clone's test run. This
        # one has a display and buses of its own, so it is told there is none; it stops no other.
        tools = os.path.join(folder, "bin")
        os.makedirs(tools, exist_ok=True)
        with open(os.path.join(tools, "pgrep"), "w", encoding="utf-8") as pgrep:
            pgrep.write("#!/bin/sh\n# No other Orca runs on this test's display.\nexit 1\n")
        os.chmod(os.path.join(tools, "pgrep"), 0o755)
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(folder, "config"),
                   XDG_DATA_HOME=os.path.join(folder, "data"), XDG_CACHE_HOME=os.path.join(folder, "cache"),
                   NO_AT_BRIDGE="1", PATH=tools + os.pathsep + os.environ.get("PATH", ""))
        # Under script, Orca writes to a terminal, so every line reaches the log at once. Orca runs
        # in a process group of its own, which stop() ends whole.
        command = f"orca --user-prefs={prefs} --debug-file=/dev/stdout"
        self.process = subprocess.Popen(["script", "-qfec", command, self.log], env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        start_new_session=True)
        self.seen = 0
        try:
            self.wait(["Screen reader on"], ORCA_START_SECONDS, "Orca to start")
        except SystemExit:
            self.stop()
            raise

    def speech(self):
        return [words for _, words in self.timed()]

    def timed(self):
        """Every line spoken so far, with the wall-clock second of Orca's own timestamp."""
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                text = log.read()
        except FileNotFoundError:
            return []
        today = datetime.date.today()
        return [(datetime.datetime.combine(today, datetime.datetime.strptime(match.group(1), "%H:%M:%S.%f").time())
                 .timestamp(), match.group(2)) for match in SPOKEN.finditer(text)]

    def wait(self, pieces, seconds=SPEECH_SECONDS, what=None):
        """Waits until every piece has been spoken since the last wait, in order; gives what was spoken."""
        end = time.monotonic() + seconds
        while True:
            spoken = self.speech()[self.seen:]
            found, at = True, 0
            for piece in pieces:
                hit = next((i for i in range(at, len(spoken)) if piece in spoken[i]), None)
                if hit is None:
                    found = False
                    break
                at = hit
            if found:
                self.seen += at + 1
                return spoken[:at + 1]
            if time.monotonic() > end or self.process.poll() is not None:
                sys.exit(f"waited for {what or pieces}; Orca said {spoken}{self.ended()}")
            time.sleep(0.1)

    def ended(self):
        """Where Orca has stopped, how it ended and the last lines it wrote."""
        if self.process.poll() is None:
            return ""
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                last = log.read().splitlines()[-15:]
        except FileNotFoundError:
            last = []
        return f"; Orca ended with status {self.process.returncode}, its last lines:\n" + "\n".join(last)

    def stop(self):
        """Ends script, the shell under it and Orca itself: politely first, then for certain."""
        group = self.process.pid
        for signal_, patience in ((signal.SIGTERM, 10), (signal.SIGKILL, 10)):
            try:
                os.killpg(group, signal_)
            except ProcessLookupError:
                break
            end = time.monotonic() + patience
            while time.monotonic() < end:
                self.process.poll()
                try:
                    os.killpg(group, 0)
                except ProcessLookupError:
                    return
                time.sleep(0.1)
        self.process.poll()


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], check=True, capture_output=True, text=True, timeout=10).stdout


def key(window_name, name):
    """A real key pressed in the named window, brought to the front first as a player would."""
    def shown():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{window_name}$"],
                               capture_output=True, text=True, timeout=10)
        return found.stdout.split()

    ids = deadline_loop(f"a window {window_name} to press {name} in", shown)
    xdotool("windowactivate", ids[0])
    xdotool("key", name)


def table_of(window, name):
    tables = [node for node in walk(window) if node.get_role() == Atspi.Role.TABLE and node.get_name() == name]
    if len(tables) != 1:
        sys.exit(f"{len(tables)} tables named {name} in {window.get_name()}")
    return tables[0]


def cells(table):
    """The cells' names row by row, as a screen reader reads them through the Table interface."""
    rows, columns = table.get_n_rows(), table.get_n_columns()
    return [[table.get_accessible_at(r, c).get_name() for c in range(columns)] for r in range(rows)]


def check_board(window, board):
    grid = cells(table_of(window, "盤面"))
    expected = [list(board[r * SIDE:(r + 1) * SIDE]) for r in range(SIDE)]
    if grid != expected:
        sys.exit(f"the board's table reads {grid}, not {expected}")


def read_board(window):
    return tuple(name for row in cells(table_of(window, "盤面")) for name in row)


def place(board, side=SIDE):
    blank = board.index(BLANK)
    return f"空格在第{blank // side + 1}列第{blank % side + 1}欄"


def rows(board, side=SIDE):
    """The board row by row as the game reads it out: 第1列 4 5 6；第2列 …"""
    return "；".join(f"第{r + 1}列 " + " ".join(board[r * side:(r + 1) * side]) for r in range(side))


def blank_lines(board, side=SIDE):
    """The blank's place, then its row and its column from the top."""
    blank = board.index(BLANK)
    row, column = divmod(blank, side)
    line = " ".join(board[row * side:(row + 1) * side])
    down = " ".join(board[r * side + column] for r in range(side))
    return f"{place(board, side)}；第{row + 1}列 {line}；第{column + 1}欄 {down}"


def slide(board, way, side=SIDE):
    """The board after an arrow, and the tile it slid, or None when nothing lies that way."""
    blank = board.index(BLANK)
    arrows = {side: "Up", -side: "Down", 1: "Left", -1: "Right"}
    for offset, arrow in arrows.items():
        cell = blank + offset
        if arrow != way or not 0 <= cell < side * side or (abs(offset) == 1 and cell // side != blank // side):
            continue
        moved = list(board)
        moved[blank], moved[cell] = moved[cell], moved[blank]
        return tuple(moved), board[cell]
    return board, None


def caption(side):
    return f"Tessaro{side}X{side}"


def burst(orca, window, board, side=7, count=6, gap=0.15):
    """Slides faster than speech, up and down by turns; the last one's words must be the last heard."""
    xdotool("windowactivate", "--sync", deadline_loop(f"the window {window}", lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", f"^{window}$"], capture_output=True, text=True,
        timeout=10).stdout.split())[0])
    moves = 1
    for i in range(count):
        way = "Up" if i % 2 == 0 else "Down"
        board, tile = slide(board, way, side)
        moves += 1
        last = time.time()
        xdotool("key", way)
        time.sleep(gap)
    newest = f"{tile}，{place(board, side)}，{moves}次"
    orca.wait([newest], what="the newest slide of a burst")
    time.sleep(1)
    spoken = [(at, words) for at, words in orca.timed() if at > last - 1 and "次" in words]
    heard = max(i for i, (_, words) in enumerate(spoken) if newest in words)
    late = [words for _, words in spoken[heard + 1:]]
    if late:
        sys.exit(f"after the newest move of a burst, older ones were heard: {late}")
    say(f"burst: {newest!r} heard last, {(spoken[heard][0] - last) * 1000:.0f} ms after its key")


def arrow_to(board, cell):
    return ARROWS[cell - board.index(BLANK)]


def check_leaderboard(app):
    window = deadline_loop(f"the window {LEADERBOARD}",
                           lambda: next((w for w in children(app) if w.get_name() == LEADERBOARD), None))
    table = table_of(window, "名次榜")
    if (table.get_n_rows(), table.get_n_columns()) != (10, 5):
        sys.exit(f"the leaderboard is a table of {table.get_n_rows()} × {table.get_n_columns()}")
    headers = [table.get_column_header(c).get_name() for c in range(5)]
    if headers != HEADERS:
        sys.exit(f"the leaderboard's columns are headed {headers}, not {HEADERS}")
    return table


def main():
    game = sys.argv[1]
    folder = os.path.dirname(game)
    scratch = os.path.join(os.path.dirname(folder), "orca")
    Atspi.set_timeout(CALL_TIMEOUT_MS, CALL_TIMEOUT_MS)
    # A window manager, as on the player's desktop: it gives the keyboard back to the board when a box
    # over it closes.
    manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    orca = Orca(scratch)
    process = None
    try:
        process = subprocess.Popen([game], cwd=folder, stdout=subprocess.DEVNULL)
        app = deadline_loop("the game on the accessibility bus", find_app)
        window = deadline_loop(f"the window {WINDOW}", lambda: find_window(app))
        orca.wait([f"{WINDOW} frame", "開始/重玩 push button"], what="Orca to meet the board")
        board = read_board(window)
        blankrow = place(board)
        after_down, down_tile = slide(board, "Down")

        # Key → what Orca must say, in order. Moves are counted as the game counts them. The deal is read out
        # row by row as it starts, the board and the blank's lines on demand, and a tile by its place.
        steps = [
            ("a refused slide", "Up", ["不能移動"]),
            ("the board before the start", "F7", [rows(board)]),
            ("start", "space", [f"開始，{blankrow}；{rows(board)}"]),
            ("a refused slide", "Up", ["不能移動"]),
            ("a slide", "Down", [f"{down_tile}，{place(after_down)}，1次"]),
            ("the blank's lines", "F8", [blank_lines(after_down)]),
            ("the counters", "F6", ["移動次數:1次，經過時間:0:"]),
            ("to the pause button", "Tab", ["暫停 push button"]),
            ("on to the first tile", "Tab", ["盤面", f"{after_down[0]} push button", "第1列第1欄"]),
            ("back to the pause button", "shift+Tab", ["暫停 push button"]),
            ("pause", "space", ["notification 暫停"]),
            ("a refused slide while paused", "Down", ["不能移動"]),
            ("the board while paused", "F7", [rows(after_down)]),
            ("resume with Enter", "Return", ["notification 繼續"]),
        ]
        for what, name, pieces in steps:
            key(WINDOW, name)
            said = orca.wait(pieces, what=f"{what} ({name}) to say {pieces}")
            say(f"{name}: {said[-1]!r}")
        board = after_down
        check_board(window, board)

        # The win, by arrows: every move heard, the last one with 完成, then the verdict box.
        path = solve(board)
        for count, cell in enumerate(path, start=2):
            name = arrow_to(board, cell)
            board, tile = slide(board, name)
            last = count == len(path) + 1
            pieces = [f"{tile}，{place(board)}，{count}次" + ("，完成" if last else "")]
            key(WINDOW, name)
            said = orca.wait(pieces, what=f"move {count} ({name})")
            if not last:
                check_board(window, board)
        say(f"win: {said[-1]!r}")
        said = orca.wait(["完成", "耶!"], what="the verdict box")
        say(f"verdict: {said[-1]!r}")
        key("完成", "Return")
        # The name box is heard once: its title, its prompt, then the name it offers.
        said = orca.wait(["高分榜 dialog", "請輸入您的姓名後按確定 text", "Torvelin selected"], what="the name box")
        title = next(i for i, line in enumerate(said) if "高分榜 dialog" in line)
        if any("Torvel" in line for line in said[:title]) or sum("Torvel" in line for line in said) != 1:
            sys.exit(f"the name box was heard as {said}, not once, title first")
        say(f"name box: {said[title:]!r}")
        key("高分榜", "Return")
        # The focus is back on 開始/重玩, the next thing to press, which tells where the row went.
        said = orca.wait([f"{WINDOW} frame", "開始/重玩 push button", "第1名，已存入高分榜"],
                         what="the board to come back with the score's row")
        say(f"back: {said[-1]!r}")

        # The menu bar by F10, then the leaderboard.
        key(WINDOW, "F10")
        orca.wait(["遊戲種類"], what="F10 to open the menu bar")
        key(WINDOW, "Right")
        orca.wait(["智高手快榜"], what="the next menu item")
        key(WINDOW, "Return")
        orca.wait([f"{LEADERBOARD} frame"], what="the leaderboard to open")
        table = check_leaderboard(app)
        key(LEADERBOARD, "Return")
        said = orca.wait(["3X3，1人上榜：第1名"], what="the 3X3 table to be read out")
        say(f"3X3: {said[-1]!r}")
        first = [table.get_accessible_at(0, c).get_name().strip() for c in range(5)]
        if first[0] != "1" or first[3] != "3X3" or not first[1]:
            sys.exit(f"the leaderboard's first row reads {first}")
        if any(table.get_accessible_at(r, c).get_name() for r in range(1, 10) for c in range(5)):
            sys.exit("the leaderboard's empty rows are not empty")
        key(LEADERBOARD, "Tab")
        orca.wait(["4X4 push button"])
        key(LEADERBOARD, "Return")
        said = orca.wait(["尚未開張"], what="the 4X4 table's box")
        say(f"4X4: {said[-1]!r}")
        key("完成", "Return")
        orca.wait([f"{LEADERBOARD} frame"], what="the leaderboard to come back")

        # The help window, from the board's menu bar.
        key(WINDOW, "F10")
        orca.wait(["遊戲種類"], what="F10 to open the menu bar")
        key(WINDOW, "Right")
        orca.wait(["智高手快榜"])
        key(WINDOW, "Right")
        orca.wait(["說明"])
        key(WINDOW, "Return")
        said = orca.wait(["遊戲說明 frame", "關閉 push button", "遊戲有3X3,4X4,5X5,6X6,7X7等五種盤面",
                          "就大功告成", "祝您順利拼排成功", "F7讀出整個盤面，F8讀出空格所在的列和欄"],
                         what="the help window to read its rules and keys")
        say(f"help: {said[-1]!r}")

        # The largest board, heard at once as it starts and as it slides, and a burst of slides faster than
        # speech: the newest move's words come last, and no older move's come after the last key.
        large = caption(7)
        key(WINDOW, "F5")
        orca.wait([f"{large} frame", "開始/重玩 push button"], what="the 7×7 board to open")
        # A 3×3 game was started, so this first start deals the 7×7 board anew: the words tell the new deal.
        key(large, "space")
        said = orca.wait(["開始，空格在第7列第7欄；第1列 "], what="the 7×7 start")
        big = read_board(deadline_loop(f"the window {large}", lambda: find_window(app, large)))
        if len(big) != 49 or f"開始，{place(big, 7)}；{rows(big, 7)}" not in said[-1]:
            sys.exit(f"the 7×7 start said {said[-1]!r} of the board {big}")
        say(f"7×7 start: {said[-1]!r}")
        big, tile = slide(big, "Down", 7)
        key(large, "Down")
        said = orca.wait([f"{tile}，{place(big, 7)}，1次"], what="a 7×7 slide")
        say(f"7×7 slide: {said[-1]!r}")
        burst(orca, large, big)
    finally:
        if process:
            stop(process)
        orca.stop()
        stop(manager)
    print("Orca spoke every step")


if __name__ == "__main__":
    main()
