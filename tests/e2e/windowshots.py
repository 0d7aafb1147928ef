#!/usr/bin/env python3
# Reads screenshots of the game's real windows (binary PPM, as ImageMagick's
# import writes them) for the tests that run it under Wine.
#   windowshots.py bar BOARD.ppm
#     the menu bar above the board's yellow client area: its darkest grey,
#     how many of its pixels are dark, and the middle of each caption
#   windowshots.py levels LEADERBOARD.ppm
#     each size button, found by its face colour: the height of its
#     caption's ink and the darkest grey in it
#   windowshots.py count WINDOW.ppm R,G,B
#     how many pixels have exactly that colour
#   windowshots.py near WINDOW.ppm R,G,B LEFT,TOP,RIGHT,BOTTOM
#     how many pixels of the box (in pixels, right and bottom left out) are
#     of about that colour: ink of it, smoothed at its edges or not
import sys

YELLOW = (255, 255, 192)
FACES = {"3X3": (255, 224, 192), "4X4": (128, 255, 128), "5X5": (192, 192, 255),
         "6X6": (192, 0, 192), "7X7": (192, 64, 0)}
DARK = 100  # a grey below this reads as ink
CAPTION_GAP = 12  # blank columns between two menu captions, at the least
# The focus rectangle runs just inside a button's face: the caption is
# looked for further in.
FOCUS_MARGIN = 4


def readppm(path):
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{path} is not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at + 1:]
    return width, height, lambda x, y: tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3])


def grey(rgb):
    return (rgb[0] * 11 + rgb[1] * 16 + rgb[2] * 5) // 32


def bar(path):
    width, height, at = readppm(path)
    # The client area starts at the first row that is mostly window yellow.
    top = next((y for y in range(height) if sum(at(x, y) == YELLOW for x in range(width)) > width // 2), None)
    if top is None:
        sys.exit(f"{path}: no yellow client area")
    darkest, dark, columns = 255, 0, []
    for x in range(width):
        inked = False
        for y in range(top):
            g = grey(at(x, y))
            darkest = min(darkest, g)
            if g < DARK:
                dark += 1
                inked = True
        columns.append(inked)
    middles, start, blank = [], None, 0
    for x, inked in enumerate(columns + [False] * CAPTION_GAP):
        if inked:
            if start is None:
                start = x
            last, blank = x, 0
        elif start is not None:
            blank += 1
            if blank >= CAPTION_GAP:
                middles.append((start + last) // 2)
                start = None
    print(darkest, dark, " ".join(map(str, middles)), top // 2)


def levels(path):
    width, height, at = readppm(path)
    # The size buttons stand in the window's bottom row, left of 關閉, whose
    # face has 5X5's colour; the banner above has 7X7's.
    row = range(height * 3 // 4, height)
    for caption, face in FACES.items():
        columns = [x for x in range(width) if any(at(x, y) == face for y in row)]
        if not columns:
            sys.exit(f"{path}: no button face {face} for {caption}")
        left = right = columns[0]
        while right + 1 in columns:
            right += 1
        points = [y for y in row for x in range(left, right + 1) if at(x, y) == face]
        top, bottom = min(points), max(points)
        rows, darkest = set(), 255
        for y in range(top + FOCUS_MARGIN, bottom + 1 - FOCUS_MARGIN):
            for x in range(left + FOCUS_MARGIN, right + 1 - FOCUS_MARGIN):
                rgb = at(x, y)
                if max(abs(a - b) for a, b in zip(rgb, face)) > 96:
                    rows.add(y)
                    darkest = min(darkest, grey(rgb))
        print(caption, max(rows) - min(rows) + 1 if rows else 0, darkest)


def count(path, colour):
    width, height, at = readppm(path)
    wanted = tuple(int(part) for part in colour.split(","))
    print(sum(at(x, y) == wanted for y in range(height) for x in range(width)))


def near(path, colour, box):
    width, height, at = readppm(path)
    wanted = tuple(int(part) for part in colour.split(","))
    left, top, right, bottom = (int(part) for part in box.split(","))
    print(sum(max(abs(a - b) for a, b in zip(at(x, y), wanted)) <= 96
              for y in range(max(top, 0), min(bottom, height)) for x in range(max(left, 0), min(right, width))))


if __name__ == "__main__":
    {"bar": bar, "levels": levels, "count": count, "near": near}[sys.argv[1]](*sys.argv[2:])
