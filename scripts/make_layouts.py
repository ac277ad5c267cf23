#!/usr/bin/env python3
"""Authoring tool: writes assets/MatchTypes.json, the special layouts.

Each layout is a list of resting points, bottom layer first. Tiles are 1.0 wide (x), 0.7 thick (y) and
1.35 long (z) and lie on the table at y = 0; a tile on layer k rests at y = 0.35 + 0.7 k. Neighbours on one
layer are one pitch apart so only tiles of the layer above cover them. Points are shifted by (0, 0, -1.8)
when laid, and everything stays inside the view of the play camera (|x| <= 6.2, -3.7 <= z <= 7.1).
Run it after changing a shape: python3 scripts/make_layouts.py
"""
import json
import math
import os

PX, PZ = 1.06, 1.42  # pitch between neighbours on one layer
CZ = 1.7  # layouts are centred here; they are laid 1.8 nearer the player
H0, DH = 0.35, 0.7


def y(layer):
    return round(H0 + DH * layer, 3)


def grid(cols, rows, layer, cx=0.0, cz=CZ, skip=()):
    pts = []
    for r in range(rows):
        for c in range(cols):
            if (c, r) in skip:
                continue
            x = cx + (c - (cols - 1) / 2) * PX
            z = cz + ((rows - 1) / 2 - r) * PZ
            pts.append((x, y(layer), z))
    return pts


def ring(count, radius, layer, cx=0.0, cz=CZ, phase=0.0, stretch=1.15):
    pts = []
    for i in range(count):
        a = phase + 2 * math.pi * i / count
        pts.append((round(cx + radius * math.cos(a), 3), y(layer), round(cz + radius * stretch * math.sin(a), 3)))
    return pts


def pyramid():  # 16 + 9 + 4 + 1
    return grid(4, 4, 0) + grid(3, 3, 1) + grid(2, 2, 2) + grid(1, 1, 3)


def turtle():  # shell, head, tail and legs
    shell = grid(6, 4, 0) + grid(4, 3, 1) + grid(2, 2, 2) + grid(2, 1, 3)
    head = [(0.0, y(0), CZ + 3 * PZ)]
    tail = [(0.0, y(0), CZ - 3 * PZ)]
    legs = [(sx * 3.6 * PX, y(0), CZ + sz * 1.5 * PZ) for sx in (-1, 1) for sz in (-1, 1)]
    return shell + head + tail + legs


def bridge():  # two piers, a deck across them, two lamps
    piers = []
    for cx in (-4.5, 4.5):
        piers += grid(2, 3, 0, cx=cx) + grid(2, 3, 1, cx=cx)
    deck = grid(10, 1, 2)
    lamps = [(-4.77, y(3), CZ), (4.77, y(3), CZ)]
    return piers + deck + lamps


def rings():  # two rings on the table, a third raised, a small stack in the middle
    centre = grid(2, 2, 0) + grid(1, 1, 1) + grid(1, 1, 2)
    return ring(16, 4.6, 0) + ring(12, 2.9, 0, phase=0.26) + ring(8, 2.0, 1, phase=0.39) + centre


def cross():  # a plus sign with a raised spine
    arms = grid(7, 3, 0) + grid(3, 2, 0, cz=CZ + 2.5 * PZ) + grid(3, 2, 0, cz=CZ - 2.5 * PZ)
    spine = grid(5, 1, 1) + grid(1, 2, 1, cz=CZ + 1.5 * PZ) + grid(1, 2, 1, cz=CZ - 1.5 * PZ)
    return arms + spine


def flower():  # six petals around a raised heart
    petals, tops = [], []
    for i in range(6):
        a = math.pi / 2 + 2 * math.pi * i / 6
        cx, cz = 3.6 * math.cos(a), CZ + 3.6 * math.sin(a)
        petals += grid(2, 2, 0, cx=cx, cz=cz)
        tops += grid(1, 1, 1, cx=cx, cz=cz)
    heart = grid(2, 2, 0) + grid(2, 2, 1) + grid(1, 1, 2)
    return petals + heart + tops


def stairs():  # a staircase climbing to the right
    pts = []
    for step in range(6):
        for layer in range(step // 2 + 1):
            pts += grid(1, 3, layer, cx=-4.0 + step * 1.6)
    return pts


def castle():  # a keep, four towers and the walls between them
    pts = grid(4, 4, 0) + grid(3, 3, 1) + grid(2, 2, 2) + grid(1, 1, 3)
    for sx in (-1, 1):
        for sz in (-1, 1):
            cx, cz = sx * 4.8, CZ + sz * 4.4
            pts += grid(2, 2, 0, cx=cx, cz=cz) + grid(1, 1, 1, cx=cx, cz=cz)
    pts += grid(4, 1, 0, cz=CZ + 4.4) + grid(4, 1, 0, cz=CZ - 4.4)
    pts += grid(1, 4, 0, cx=-4.8) + grid(1, 4, 0, cx=4.8)
    return pts


def check(name, pts):
    assert len(pts) % 3 == 0, (name, len(pts))
    for i, (x, yy, z) in enumerate(pts):
        assert abs(x) <= 6.2 and -3.7 <= z <= 7.1, (name, x, z)
        for (x2, y2, z2) in pts[i + 1:]:
            same_layer = abs(yy - y2) < 0.01
            assert not (same_layer and abs(x - x2) < 1.0 and abs(z - z2) < 1.35), (name, (x, yy, z), (x2, y2, z2))


LAYOUTS = [("金字塔", pyramid), ("乌龟", turtle), ("拱桥", bridge), ("双环", rings),
           ("十字", cross), ("花瓣", flower), ("阶梯", stairs), ("城堡", castle)]


def main():
    types = []
    for name, make in LAYOUTS:
        pts = make()
        check(name, pts)
        types.append({"name": name, "points": [{"x": round(x, 3), "y": yy, "z": round(z, 3)} for x, yy, z in pts]})
        print(f"{name}: {len(pts)} points")
    out = os.path.join(os.path.dirname(__file__), "..", "assets", "MatchTypes.json")
    with open(out, "w", encoding="utf-8") as f:
        json.dump({"types": types}, f, ensure_ascii=False, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main()
