#!/usr/bin/env python3
"""Include arrows between the source folders, and whether each points down.

Reads every `#include "folder/..."` of the program's sources (tests, benchmarks, fuzz targets and
tools are not the program) and prints, for the top-level folders and then for the folders inside
engine/, one line an arrow: how many includes, from -> to, and UP or ACROSS where it breaks the
layering below. Inside a floor (the screen folders share one library) it also names the files
that include a neighbour. Exits 1 when an arrow breaks the layering.

    python3 scripts/include_graph.py [ROOT]
"""
import collections
import pathlib
import re
import sys

# Each picture: its name, the folder prefix the include paths start with, floors from the top (the
# folders of one floor may include each other), and the pairs that must not meet at all.
PICTURES = [
    ("top-level folders", "",
     [["web"], ["desktop"], ["app", "gameplay", "board", "popups", "progress"], ["storage", "host"], ["core", "engine"]],
     {("core", "engine"), ("engine", "core")}),
    ("inside engine/", "engine/",
     [["platform"], ["ui"], ["render"], ["base", "audio"]],
     {("base", "audio"), ("audio", "base")}),
]
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def floor_of(floors, folder):
    for level, folders in enumerate(floors):
        if folder in folders:
            return level
    return None


def arrows(root, prefix, floors):
    """{(from, to): [including file, ...]} for every include between two folders of the picture."""
    pattern = re.compile(r'^\s*#\s*include\s+"' + re.escape(prefix) + r'([^/"]+)/')
    found = collections.defaultdict(list)
    for folder in (f for floor in floors for f in floor):
        for path in sorted((root / prefix / folder).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES:
                continue
            for line in path.read_text(errors="replace").splitlines():
                match = pattern.match(line)
                if match and match.group(1) != folder and floor_of(floors, match.group(1)) is not None:
                    found[(folder, match.group(1))].append(str(path.relative_to(root)))
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    broken = False
    for title, prefix, floors, apart in PICTURES:
        print(f"== {title}")
        found = arrows(root, prefix, floors)
        for (src, dst), files in sorted(found.items(), key=lambda a: (floor_of(floors, a[0][0]), a[0])):
            verdict = "ACROSS" if (src, dst) in apart else "UP" if floor_of(floors, dst) < floor_of(floors, src) else ""
            broken = broken or bool(verdict)
            line = f"{len(files):5d}  {src:9s} -> {dst:9s} {verdict}".rstrip()
            if floor_of(floors, dst) == floor_of(floors, src) and not verdict:
                line += "   (" + ", ".join(sorted(set(files))) + ")"
            print(line)
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
