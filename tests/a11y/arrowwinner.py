# Wins a 3x3 game of the real program with the arrow keys of the X keyboard
# alone, reading the board through AT-SPI, and checks the table as winner.py does.
"""Usage: arrowwinner.py path/to/tessaro (inside a session bus, with DISPLAY set)."""

import subprocess

import winner
from boardnames import WINDOW
from winner import BLANK, SIDE

# The arrow that slides a tile into the blank, by where the tile lies from it.
ARROWS = {SIDE: "Up", -SIDE: "Down", 1: "Left", -1: "Right"}


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], check=True, capture_output=True, text=True).stdout


def arrow(cells, cell, board):
    """One move as a keyboard player makes it: the arrow towards the blank."""
    key = ARROWS[cell - board.index(BLANK)]
    window = xdotool("search", "--onlyvisible", "--name", f"^{WINDOW}$").split()[0]
    # With no window manager the keyboard goes where the pointer is.
    xdotool("mousemove", "--window", window, "100", "100")
    xdotool("key", key)


if __name__ == "__main__":
    winner.main(arrow)
