#!/usr/bin/env python3
"""Summarises a frame-time log (desktop/FrameTimeLog.h), by wall time and by the main thread's CPU
time: the median, p99, p99.9 and worst frame, the number of frames over one 60 Hz frame (16.7 ms),
and the worst frames with what they showed and the pictures their thread decoded; then how many
frames decoded or waited for a picture. Usage: frame_times_summary.py LABEL LOG [WORST]"""
import math
import sys

BUDGET_MS = 1000.0 / 60.0


def percentile(ordered, fraction):
    """The nearest-rank percentile of a sorted list."""
    rank = max(1, int(-(-fraction * len(ordered) // 1)))
    return ordered[min(rank, len(ordered)) - 1]


def main():
    label, path = sys.argv[1], sys.argv[2]
    worst_count = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    frames = []
    with open(path, encoding="utf-8") as log:
        for line in log:
            if line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 6:
                continue
            cpu = float(fields[6]) if len(fields) > 6 else float("nan")
            frames.append((float(fields[1]), int(fields[0]), fields[2], fields[3], fields[4], fields[5], cpu))
    if not frames:
        print(f"{label}: no frames logged")
        return 1
    # Wall time is what the player sees; the thread's CPU time leaves out what other programs of a
    # busy machine took from it (and the waits for a decode on a worker).
    for clock, index in (("wall", 0), ("cpu", 6)):
        if any(math.isnan(f[index]) for f in frames):
            continue
        ordered = sorted(f[index] for f in frames)
        over = sum(1 for ms in ordered if ms > BUDGET_MS)
        print(f"{label}, {clock}: {len(frames)} frames  median {percentile(ordered, 0.5):.2f} ms  "
              f"p99 {percentile(ordered, 0.99):.2f} ms  p99.9 {percentile(ordered, 0.999):.2f} ms  "
              f"worst {ordered[-1]:.2f} ms  over 16.7 ms: {over}")
        for f in sorted(frames, key=lambda f: f[index], reverse=True)[:worst_count]:
            took = f"; decoded {f[5]}" if f[5] else ""
            print(f"  frame {f[1]:6d} {f[0]:7.2f} ms wall {f[6]:7.2f} ms cpu  {f[4]}  "
                  f"({f[2]} draw calls, {f[3]} uploads{took})")
    decoding = [f for f in frames if f[5]]
    print(f"{label}: {len(decoding)} frames decoded or waited for a picture on the main thread, "
          f"after the first: {sum(1 for f in decoding if f[1] > 1)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
