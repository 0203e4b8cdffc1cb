#!/usr/bin/env python3
"""Writes a random-input script for the headless runner.

    qa_fuzz_gen.py SEED SCREEN STEPS BACK_WEIGHT > qa_fuzz_SCREEN.zscript

SCREEN is where the run starts (start, settings, config, game); from there
taps anywhere, digits, Enter, Tab, waits, double taps and window resizes
follow in an order fixed by SEED. With BACK_WEIGHT 0 there are no back keys,
so nothing can quit the program and the run must end on a live screen: it
checks that no input sequence crashes, hangs or trips the sanitizers.
"""
import random
import sys

SIZES = [(1080, 1920), (540, 1170), (768, 1024), (900, 700), (50, 50), (540, 960), (1600, 900)]
PREAMBLES = {
    "start": [],
    "settings": ["click name:ButtonSettings", "wait 0.5"],
    "config": ["click name:ButtonPlay", "wait 0.5"],
    "game": ["click name:ButtonPlay", "wait 0.3", "type name:InputField Ann", "click name:AddPlayer",
             "type name:InputField#2 Bob", "click name:AddPlayer", "type name:InputField#3 Cy",
             "click name:ButtonPlay", "wait 0.5", "expect name:NextPlayerOverlay"],
}


def main():
    seed, screen, steps = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])
    back = float(sys.argv[4]) if len(sys.argv) > 4 else 0.0
    r = random.Random(seed)
    out = ["# Generated: tests/e2e/qa_fuzz_gen.py %d %s %d %g" % (seed, screen, steps, back),
           "# Random input from the %s screen on: the program must survive it." % screen]
    out += PREAMBLES[screen]
    for _ in range(steps):
        x = r.random()
        if x < 0.55:
            out.append("tap %.3f %.3f" % (r.random(), r.random()))
        elif x < 0.65:
            out.append("key %d" % r.randint(0, 9))
        elif x < 0.72:
            out.append("key enter")
        elif x < 0.72 + back:
            out.append("key back")
        elif x < 0.80:
            out.append("key tab")
        elif x < 0.93:
            out.append("wait %.2f" % (r.random() * 1.5))
        elif x < 0.96:
            out.append("frames %d" % r.randint(1, 5))
        elif x < 0.975:
            out.append("size %d %d" % r.choice(SIZES))
        else:
            tap = "tap %.3f %.3f" % (r.random(), r.random())
            out += [tap, tap]
    # Still running, still showing a screen at a normal size.
    out += ["size 540 960", "expect name:Canvas"]
    print("\n".join(out))


if __name__ == "__main__":
    main()
