#!/usr/bin/env python3
"""Writes the shipped city layout (city.layout beside this script), the same file for the same
seed on every machine: python3 assets/city/make_city.py [--seed N] [--out FILE]

The city is a grid of three-by-three-cell blocks between streets two cells wide (16 m: room to
fly between the houses), mostly low houses of two to four storeys with a few towers, three
parks and a square in the middle, where the drone starts hovering above the roofs. The first
group of a new player waits in the square in front of the drone (the 27th point in reading
order) and wants to go to a point in the west street (the 26th), so the first ride is seen at
once and crosses a good part of the town."""
import argparse
import os

CELL = 8          # metres per cell
STOREY = 3        # metres per height digit
BASE = 3          # metres every building starts from
CEILING = 20      # the drone's ceiling: well above the houses, below the towers
START = 12        # the height the drone starts at
BLOCKS = 6        # blocks across and down
STREET = 2        # street width in cells
BLOCK = 3         # block width in cells
SIZE = STREET + BLOCKS * (BLOCK + STREET)  # 32 cells


class Rng:
    """A small xorshift generator, so the layout does not depend on the language's own."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 0x9E3779B9) & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def below(self, n):
        return self.next() % n

    def pick(self, items):
        return items[self.below(len(items))]


def block_origin(i):
    return STREET + i * (BLOCK + STREET)


def make(seed):
    rng = Rng(seed)
    grid = [['.'] * SIZE for _ in range(SIZE)]
    square = {(2, 2), (2, 3), (3, 2), (3, 3)}
    parks = {(0, 4), (4, 1), (5, 4)}
    towers = {(1, 1), (4, 4), (1, 4), (4, 2), (2, 5)}
    # Mostly two to four storeys: 9 to 15 m.
    low = [1, 2, 2, 2, 3, 3, 3, 4]
    for bj in range(BLOCKS):
        for bi in range(BLOCKS):
            if (bi, bj) in square:
                continue
            c0, r0 = block_origin(bi), block_origin(bj)
            if (bi, bj) in parks:
                ch = lambda c, r: '#'
            elif (bi, bj) in towers:
                top = 8 + rng.below(2)
                ch = lambda c, r, top=top: str(top if (c, r) == (1, 1) else top - 1 - rng.below(2))
            else:
                h = rng.pick(low)
                ch = lambda c, r, h=h: str(max(1, min(4, h + rng.below(3) - 1)))
            for r in range(BLOCK):
                for c in range(BLOCK):
                    grid[r0 + r][c0 + c] = ch(c, r)

    # The first ride: the 27th point sits in the square ahead (north) of the drone, the 26th in
    # the west street on the same row.
    square_lo = block_origin(2)
    square_hi = block_origin(3) + BLOCK - 1
    start = (square_lo + 4, square_hi - 1)  # (col, row)
    first = (start[0], start[1] - 4)
    second = (1, first[1])
    grid[start[1]][start[0]] = 'D'

    def kerb(c, r):
        if grid[r][c] != '.' or c in (0, SIZE - 1) or r in (0, SIZE - 1):
            return False
        if square_lo - STREET <= c <= square_hi + STREET and square_lo - STREET <= r <= square_hi + STREET:
            return False
        return any(grid[r + dr][c + dc] not in '.PD' for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)))

    def far(c, r, taken):
        return all(max(abs(c - a), abs(r - b)) >= 3 for a, b in taken)

    taken = [first, second]
    before = [(c, r) for r in range(SIZE) for c in range(SIZE)
              if kerb(c, r) and (r, c) < (second[1], second[0])]
    after = [(c, r) for r in range(SIZE) for c in range(SIZE)
             if kerb(c, r) and (r, c) > (first[1], first[0])]

    def choose(cands, count):
        chosen = []
        cands = list(cands)
        while cands and len(chosen) < count:
            c, r = cands.pop(rng.below(len(cands)))
            if far(c, r, taken):
                taken.append((c, r))
                chosen.append((c, r))
        if len(chosen) < count:
            raise SystemExit("cannot place %d points, placed %d" % (count, len(chosen)))
        return chosen

    choose(before, 25)
    choose(after, 19)
    for c, r in taken:
        grid[r][c] = 'P'
    return grid


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--seed', type=int, default=17)
    ap.add_argument('--out', default=os.path.join(here, 'city.layout'))
    args = ap.parse_args()
    grid = make(args.seed)
    head = [
        "# The city of Skyfare, one character per %d m cell, north at the top." % CELL,
        "# Made by assets/city/make_city.py --seed %d; edit the script, not this file." % args.seed,
        "#   .  street or square (open ground)      1-9  building, taller with the digit",
        "#   #  park (low hedge the drone flies over) P    passenger spawn point (in reading order)",
        "#   D  the drone's start",
        "# Settings, in metres: cell (the side of a cell, 1-100), storey (height per digit, 1-20),",
        "# base (height every building starts from, 0-100), ceiling (the drone's ceiling, 2-500;",
        "# 10 when left out) and start (the height it starts at, below the ceiling; 3 when left",
        "# out). The map holds at most 512 x 512 cells.",
        "cell %d" % CELL,
        "storey %d" % STOREY,
        "base %d" % BASE,
        "ceiling %d" % CEILING,
        "start %d" % START,
        "map",
    ]
    with open(args.out, 'w') as out:
        out.write("\n".join(head + [''.join(row) for row in grid]) + "\n")


if __name__ == '__main__':
    main()
