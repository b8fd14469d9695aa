#!/usr/bin/env python3
"""Summarises a frame-time log (desktop/FrameTimeLog.h): the median, p99, p99.9 and worst frame, the
number of frames over one 60 Hz frame (16.7 ms), and the worst frames with what they showed and the
pictures their thread decoded. Usage: frame_times_summary.py LABEL LOG [WORST]"""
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
            frames.append((float(fields[1]), int(fields[0]), fields[2], fields[3], fields[4], fields[5]))
    if not frames:
        print(f"{label}: no frames logged")
        return 1
    ordered = sorted(f[0] for f in frames)
    over = sum(1 for ms in ordered if ms > BUDGET_MS)
    print(f"{label}: {len(frames)} frames  median {percentile(ordered, 0.5):.2f} ms  "
          f"p99 {percentile(ordered, 0.99):.2f} ms  p99.9 {percentile(ordered, 0.999):.2f} ms  "
          f"worst {ordered[-1]:.2f} ms  over 16.7 ms: {over}")
    for ms, frame, calls, uploads, shows, decoded in sorted(frames, reverse=True)[:worst_count]:
        took = f"; decoded {decoded}" if decoded else ""
        print(f"  frame {frame:6d} {ms:7.2f} ms  {shows}  ({calls} draw calls, {uploads} uploads{took})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
