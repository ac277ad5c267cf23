#!/usr/bin/env python3
"""Authoring tool: writes assets/TileGroups.json, the partner tables and dealing pools.

Types are written as their integer values. CHI pairs a sequence tile with the single that completes its
run on either side (2-3 with 1 or 4); PENG pairs a single with the doubled tile of the same face. Pools are
disjoint within a set so a group never appears twice in one deal.
Run it after changing the tables: python3 scripts/make_tilegroups.py
"""
import json
import os

SUITS = {"BAM": 0, "CRAK": 26, "DOT": 52}


def single(suit, n):
    return SUITS[suit] + n - 1


def doubled(suit, n):
    return SUITS[suit] + 8 + n


def seq(suit, n):  # shows n and n + 1
    return SUITS[suit] + 17 + n


HONOUR_SINGLES = list(range(78, 82)) + list(range(86, 90)) + list(range(94, 98)) + list(range(102, 105))
HONOUR_DOUBLE = {s: s + (4 if s < 102 else 3) for s in HONOUR_SINGLES}


def chi_pairs(suit):
    pairs = []
    for n in range(1, 9):
        if n >= 2:
            pairs.append((seq(suit, n), single(suit, n - 1)))
        if n + 2 <= 9:
            pairs.append((seq(suit, n), single(suit, n + 2)))
    return pairs


def peng_suit(suit, numbers):
    return [(single(suit, n), doubled(suit, n)) for n in numbers]


def pair(kind, a, b):
    return {"type_1": a, "type_2": b}


def kezi(t):
    return {"type_1": t, "type_2": t, "type_3": t}


def dump(value, depth):
    """JSON with one group per line, so the file reads like a table."""
    pad = "  " * (depth + 1)
    if isinstance(value, dict) and not all(k.startswith("type_") for k in value):
        items = [f'{pad}{json.dumps(k, ensure_ascii=False)}: {dump(v, depth + 1)}' for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + "  " * depth + "}"
    if isinstance(value, list):
        return "[\n" + ",\n".join(pad + dump(v, depth + 1) for v in value) + "\n" + "  " * depth + "]"
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def main():
    chi_all = chi_pairs("BAM") + chi_pairs("CRAK") + chi_pairs("DOT")
    peng_all = peng_suit("BAM", range(1, 10)) + peng_suit("CRAK", range(1, 10)) + peng_suit("DOT", range(1, 10))
    peng_all += [(s, HONOUR_DOUBLE[s]) for s in HONOUR_SINGLES]

    def pairs(lst):
        return [pair(None, a, b) for a, b in lst]

    peng_c0 = [(s, HONOUR_DOUBLE[s]) for s in HONOUR_SINGLES]
    peng_c1 = peng_suit("BAM", range(1, 10)) + peng_suit("CRAK", range(1, 5))
    peng_c2 = peng_suit("DOT", range(1, 10)) + peng_suit("CRAK", range(5, 10))
    gang = [doubled(s, n) for s in SUITS for n in range(1, 10)] + [HONOUR_DOUBLE[s] for s in HONOUR_SINGLES]
    kezi_d0 = HONOUR_SINGLES
    kezi_d1 = [single("BAM", n) for n in range(1, 10)] + [single("CRAK", n) for n in range(1, 5)]
    kezi_d2 = [single("DOT", n) for n in range(1, 10)] + [single("CRAK", n) for n in range(5, 10)]

    data = {
        "rules": {
            "name": "麻将组合规则",
            "chi": pairs(chi_all),
            "peng": pairs(peng_all),
            "gang": [pair(None, t, t) for t in gang],
            "kezi": [kezi(t) for t in kezi_d0 + kezi_d1 + kezi_d2],
        },
        "groups": {
            "name": "发牌组合",
            "guide": {
                "chi": pair(None, seq("BAM", 2), single("BAM", 4)),
                "peng": pair(None, single("DOT", 5), doubled("DOT", 5)),
                "kezi": kezi(single("CRAK", 7)),
                "gang": pair(None, 106, 106),
            },
            "chi_a1": pairs(chi_pairs("BAM") + chi_pairs("CRAK")),
            "chi_a2": pairs(chi_pairs("CRAK") + chi_pairs("DOT")),
            "chi_b1": pairs(chi_pairs("BAM") + chi_pairs("DOT")),
            "chi_b2": pairs(chi_all),
            "peng_c0": pairs(peng_c0),
            "peng_c1": pairs(peng_c1),
            "peng_c2": pairs(peng_c2),
            "gang": [pair(None, t, t) for t in gang],
            "kezi_d0": [kezi(t) for t in kezi_d0],
            "kezi_d1": [kezi(t) for t in kezi_d1],
            "kezi_d2": [kezi(t) for t in kezi_d2],
        },
    }
    out = os.path.join(os.path.dirname(__file__), "..", "assets", "TileGroups.json")
    with open(out, "w", encoding="utf-8") as f:
        f.write(dump(data, 0) + "\n")
    print("chi", len(chi_all), "peng", len(peng_all), "gang", len(gang))


if __name__ == "__main__":
    main()
