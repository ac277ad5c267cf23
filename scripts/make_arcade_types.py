#!/usr/bin/env python3
"""Authoring tool: writes assets/ArcadeTypes.json, the layout of the first arcade level.

80 kinds (0 dot, 1 red, 2 green, 3 white), row by row from the top, ten to a row. The rules the game
checks on load: no three of a kind in a row or a column, and a swap of the guide's tile (column 6,
row 0) that makes a line. The guide's hand drags that tile one row down, so this layout makes the swap
with (6, 1) a line, and it keeps many other swaps open so a first game never runs dry.
Run it after changing the rules: python3 scripts/make_arcade_types.py
"""
import json
import os
import random

COLS, ROWS = 10, 8
GUIDE = (6, 0)


def at(g, x, y):
    return g[y * COLS + x] if 0 <= x < COLS and 0 <= y < ROWS else -1


def in_line(g, x, y):
    k = at(g, x, y)
    if k < 0:
        return False

    def run(dx, dy):
        n, i = 0, 1
        while at(g, x + dx * i, y + dy * i) == k:
            n, i = n + 1, i + 1
        return n

    return run(-1, 0) + run(1, 0) >= 2 or run(0, -1) + run(0, 1) >= 2


def swapped(g, a, b):
    h = list(g)
    ia, ib = a[1] * COLS + a[0], b[1] * COLS + b[0]
    h[ia], h[ib] = h[ib], h[ia]
    return h


def makes_line(g, a, b):
    h = swapped(g, a, b)
    return in_line(h, *a) or in_line(h, *b)


def open_swaps(g):
    n = 0
    for y in range(ROWS):
        for x in range(COLS):
            for b in ((x + 1, y), (x, y + 1)):
                if b[0] < COLS and b[1] < ROWS and makes_line(g, (x, y), b):
                    n += 1
    return n


def fill(rng):
    g = []
    for y in range(ROWS):
        for x in range(COLS):
            while True:
                k = rng.randrange(4)
                g.append(k)
                if not in_line(g + [-1] * (COLS * ROWS - len(g)), x, y):
                    break
                g.pop()
    return g


def main():
    rng = random.Random(20240614)
    best, score = None, -1
    for _ in range(4000):
        g = fill(rng)
        if not makes_line(g, GUIDE, (GUIDE[0], GUIDE[1] + 1)):
            continue
        s = open_swaps(g)
        if s > score:
            best, score = g, s
    assert best and not any(in_line(best, i % COLS, i // COLS) for i in range(COLS * ROWS))
    root = os.path.join(os.path.dirname(__file__), "..", "assets")
    with open(os.path.join(root, "ArcadeTypes.json"), "w", encoding="utf-8") as f:
        json.dump({"name": "第一关", "types": best}, f, ensure_ascii=False)
        f.write("\n")
    print(f"ArcadeTypes.json: {score} swaps make a line")


if __name__ == "__main__":
    main()
