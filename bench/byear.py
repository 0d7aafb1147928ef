# Key-to-speech of the real game under Orca, per board size, and the AT-SPI events each action sends. Orca runs
# with its debug log, real keys go to the game through the X keyboard, and the times come from the log's own
# timestamps. Run by hand through bench/byear, never as a test: the figures depend on the machine.
"""Usage: byear.py path/to/tessaro [--sizes 3,4,5,6,7] [--moves 8] [--bursts 3] [--listen KEY ...]
(inside a session bus, with DISPLAY set)."""

import argparse
import os
import re
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "a11y"))

import gi  # noqa: E402

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from boardnames import CALL_TIMEOUT_MS, deadline_loop, find_app, find_window, stop  # noqa: E402
from orca_speech import Orca, arrow_to, read_board, slide, xdotool  # noqa: E402
from winner import solve  # noqa: E402

# How long after a key its events and words are taken as its own.
SETTLE_SECONDS = 1.5
# A burst: keys this far apart, as a sighted player slides a row.
BURST_KEYS = 6
BURST_GAP_SECONDS = 0.15
# How long the words of a burst may come after its last key, to be seen at all.
BURST_TAIL_SECONDS = 3.0
# A board's clock, as screen readers name it: its ticks are no action's events.
CLOCK = "經過時間:"


def caption(side):
    return f"Tessaro{side}X{side}"


def window_id(name):
    found = deadline_loop(f"a window {name}", lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"], capture_output=True, text=True,
        timeout=10).stdout.split())
    return found[0]


class Log:
    """Orca's spoken lines, each with the wall-clock second it was handed to speech."""

    def __init__(self, orca):
        self.orca = orca

    def spoken(self):
        return self.orca.timed()

    def after(self, since, until=None):
        return [(at, words) for at, words in self.spoken() if at >= since and (until is None or at <= until)]

    def first(self, since, piece, seconds=SETTLE_SECONDS * 4):
        """The first line spoken since `since` that holds `piece`, waited for; None when none comes."""
        end = time.time() + seconds
        while time.time() < end:
            for at, words in self.after(since):
                if piece in words:
                    return at, words
            time.sleep(0.02)
        return None

    def count(self, pattern):
        try:
            with open(self.orca.log, encoding="utf-8", errors="replace") as log:
                return len(re.findall(pattern, log.read()))
        except FileNotFoundError:
            return 0


class Events:
    """The AT-SPI event logger, started beside Orca."""

    def __init__(self, folder):
        self.path = os.path.join(folder, "events.log")
        self.process = subprocess.Popen(["/usr/bin/python3", "-B", os.path.join(HERE, "atspievents.py"), self.path])
        deadline_loop("the event logger", lambda: os.path.exists(self.path) and os.path.getsize(self.path) > 0)

    def between(self, since, until):
        """The events of an action: every one but the clocks' ticks, which any running board sends each second."""
        with open(self.path, encoding="utf-8") as log:
            rows = [line.rstrip("\n").split("\t") for line in log]
        return [(float(at), kind) for at, kind, _, _, name in rows
                if kind != "listening" and since <= float(at) <= until and not name.startswith(CLOCK)]

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()


def press(window, name):
    """A real key into the named window; the moment just before it was sent, xdotool's start-up included."""
    xdotool("windowactivate", "--sync", window_id(window))
    sent = time.time()
    xdotool("key", name)
    return sent


def summary(kinds):
    counted = {}
    for _, kind in kinds:
        counted[kind] = counted.get(kind, 0) + 1
    return ", ".join(f"{n} {kind}" for kind, n in sorted(counted.items(), key=lambda item: -item[1]))


def figures(values):
    if not values:
        return "none"
    values = sorted(values)
    return (f"median {statistics.median(values) * 1000:.0f} ms, {values[0] * 1000:.0f}–{values[-1] * 1000:.0f} ms "
            f"over {len(values)}")


class Bench:
    def __init__(self, log, events):
        self.log = log
        self.events = events
        self.report = []

    def action(self, window, key, piece, what):
        """One key and the words it must bring; gives the key-to-speech time and the events it sent."""
        sent = press(window, key)
        heard = self.log.first(sent - 0.01, piece)
        time.sleep(SETTLE_SECONDS)
        kinds = self.events.between(sent - 0.01, sent + SETTLE_SECONDS)
        if heard is None:
            self.report.append(f"  {what} ({key}): NOT HEARD; {len(kinds)} events: {summary(kinds)}")
            return None, len(kinds)
        latency = heard[0] - sent
        self.report.append(f"  {what} ({key}): {latency * 1000:.0f} ms, {len(kinds)} events ({summary(kinds)}): "
                           f"{heard[1]!r}")
        return latency, len(kinds)

    def burst(self, window, way_back):
        """Keys faster than speech: what is heard after the last one, and when."""
        xdotool("windowactivate", "--sync", window_id(window))
        first = time.time()
        for i in range(BURST_KEYS):
            last = time.time()
            xdotool("key", way_back[i % 2])
            time.sleep(BURST_GAP_SECONDS)
        time.sleep(BURST_TAIL_SECONDS)
        heard = [(at - last, words) for at, words in self.log.after(first - 0.01) if "次" in words]
        kinds = self.events.between(first - 0.01, last + SETTLE_SECONDS)
        said = "; ".join(f"{at * 1000:+.0f} ms {words!r}" for at, words in heard)
        self.report.append(f"  burst of {BURST_KEYS} slides {BURST_GAP_SECONDS * 1000:.0f} ms apart, "
                           f"{len(kinds)} events: {said or 'nothing'}")
        return heard


def window_shown(name):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"], capture_output=True,
                           text=True, timeout=10).stdout.split()
    return bool(found)


def win(bench, app):
    """A 3×3 game won with the arrows, a slide a third of a second: is the winning slide heard, and the verdict?"""
    window = caption(3)
    sent = press(window, "space")
    if bench.log.first(sent - 0.01, "開始") is None:
        bench.report.append("  win: the start was not heard")
    board = read_board(deadline_loop("the 3×3 board", lambda: find_window(app, window)))
    path = solve(board)
    for cell in path:
        way = arrow_to(board, cell)
        board, _ = slide(board, way)
        last = time.time()
        xdotool("key", way)
        time.sleep(0.3)
    words = bench.log.first(last - 0.01, "，完成")
    verdict = bench.log.first(last - 0.01, "您獲得")
    bench.report.append(f"  win in {len(path)} slides: winning slide "
                        f"{'heard ' + format((words[0] - last) * 1000, '.0f') + ' ms after its key' if words else 'NOT HEARD'}, "
                        f"verdict {'heard' if verdict else 'NOT HEARD'}")
    deadline_loop("the verdict box", lambda: window_shown("完成"))
    press("完成", "Return")
    time.sleep(1.5)
    if window_shown("高分榜"):
        press("高分榜", "Return")
    heard = bench.log.first(last, f"{window} frame")
    time.sleep(1.5)
    back = [words for _, words in bench.log.after(heard[0] if heard else last)][:4]
    bench.report.append(f"    back on the board: {back}")
    return bool(words), bool(verdict)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("--sizes", default="3,4,5,6,7")
    parser.add_argument("--moves", type=int, default=8)
    parser.add_argument("--bursts", type=int, default=3)
    parser.add_argument("--listen", nargs="*", default=[], help="keys whose words are shown once per size")
    parser.add_argument("--wins", type=int, default=0, help="3×3 games won by arrows, after the 3×3 figures")
    arguments = parser.parse_args()
    sides = [int(side) for side in arguments.sizes.split(",")]

    folder = os.path.dirname(arguments.game)
    scratch = os.path.join(os.path.dirname(folder), "orca")
    Atspi.set_timeout(CALL_TIMEOUT_MS, CALL_TIMEOUT_MS)
    manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    orca = Orca(scratch)
    log = Log(orca)
    events = Events(scratch)
    bench = Bench(log, events)
    process = None
    table = []
    wins = []
    try:
        process = subprocess.Popen([arguments.game], cwd=folder, stdout=subprocess.DEVNULL)
        app = deadline_loop("the game on the accessibility bus", find_app)
        orca.wait([f"{caption(3)} frame", "開始/重玩"], what="Orca to meet the board")
        current = caption(3)
        for side in sides:
            bench.report.append(f"{side}×{side}:")
            if current != caption(side):
                opened = press(current, f"F{side - 2}")
                heard = log.first(opened, f"{caption(side)} frame")
                time.sleep(SETTLE_SECONDS * 2)
                kinds = events.between(opened - 0.01, opened + SETTLE_SECONDS * 2)
                bench.report.append(f"  open with F{side - 2}: "
                                    f"{'heard' if heard else 'NOT HEARD'}, {len(kinds)} events ({summary(kinds)})")
                current = caption(side)
            start, startevents = bench.action(current, "space", "開始", "start")
            moves, moveevents = [], []
            for i in range(arguments.moves):
                latency, count = bench.action(current, "Down" if i % 2 == 0 else "Up", "次", f"slide {i + 1}")
                moveevents.append(count)
                if latency is not None:
                    moves.append(latency)
            lasts = []
            for _ in range(arguments.bursts):
                heard = bench.burst(current, ("Down", "Up"))
                lasts.append(heard[-1][0] if heard else None)
            for name in arguments.listen:
                bench.action(current, name, "", f"key {name}")
            if side == 3:
                wins = [win(bench, app) for _ in range(arguments.wins)]
            table.append((side, start, startevents, moves, moveevents, lasts,
                          arguments.moves - len(moves)))
        deluges = log.count(r"DELUGE!")
        floods = log.count(r"Pruning event queue due to flood")
    finally:
        if process:
            stop(process)
        events.stop()
        orca.stop()
        stop(manager)

    print("\n".join(bench.report))
    print()
    print("size  start          events  slides (key to speech)               lost  events a slide  bursts: last words "
          "after the last key")
    for side, start, startevents, moves, moveevents, lasts, lost in table:
        begun = f"{start * 1000:.0f} ms" if start is not None else "not heard"
        burst = ", ".join(f"{at * 1000:+.0f} ms" if at is not None else "nothing" for at in lasts)
        print(f"{side}×{side}   {begun:<14} {startevents:<7} {figures(moves):<36} {lost:<5} "
              f"{statistics.median(moveevents) if moveevents else 0:<15} {burst}")
    if wins:
        print(f"3×3 wins: the winning slide heard in {sum(w for w, _ in wins)} of {len(wins)}, "
              f"the verdict in {sum(v for _, v in wins)} of {len(wins)}")
    print(f"Orca's log: {deluges} deluges, {floods} floods pruned")


if __name__ == "__main__":
    main()
