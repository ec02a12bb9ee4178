#!/usr/bin/env python3
"""Writes bench/level1.tw: a whole first level played greedily (the largest
group first) on seed 7, as the headless benchmark replays it.

    bench/make-level-script.py build/tilewarden > bench/level1.tw

It plays through the driver's standard input, reading each dump to choose the
next move, and prints the commands it sent (without the intermediate dumps).
"""
import json
import subprocess
import sys
import tempfile

START = ["set TWSelRole 1 TWRole1_LV 1 TWNewTeach 1 TWMissionLv 1 TWScore 0", "launch", "scene 2",
         "wait 8"]


def group(board, c, r, seen):
    kind = board[c][r]
    stack, cells = [(c, r)], []
    while stack:
        x, y = stack.pop()
        if (x, y) in seen or not (0 <= x < 10 and 0 <= y < 10) or board[x][y] != kind:
            continue
        seen.add((x, y))
        cells.append((x, y))
        stack += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
    return cells


def largest(board):
    best, size = None, 0
    for c in range(10):
        for r in range(10):
            if not board[c][r]:
                continue
            n = len(group(board, c, r, set()))
            if n >= 2 and n > size:
                best, size = (c, r), n
    return best


def main():
    exe = sys.argv[1]
    with tempfile.TemporaryDirectory() as data:
        p = subprocess.Popen([exe, "--headless", "--data-dir", data, "--seed", "7", "--script", "-"],
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        sent = []

        def send(line):
            sent.append(line)
            p.stdin.write(line + "\n")

        def dump():
            p.stdin.write("dump\n")
            p.stdin.flush()
            return json.loads(p.stdout.readline())

        for line in START:
            send(line)
        while not dump()["touch"]:
            send("wait 0.5")
        for _ in range(150):
            s = dump()
            cell = largest(s["board"])
            if cell is None:
                break
            if not s["touch"]:
                send("wait 0.5")
                continue
            tap = "tapcell %d %d" % cell
            send(tap)
            send(tap)
            send("wait 1.5")
        # The end-of-board bonus, the judgement and the next level's board.
        send("wait 16")
        p.stdin.close()
        p.wait()
    print("# A whole first level on seed 7, the largest group first (bench/make-level-script.py).")
    for line in sent:
        print(line)
    print("dump")


if __name__ == "__main__":
    main()
