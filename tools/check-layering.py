#!/usr/bin/env python3
"""Checks the folder layering of src/ from its #include lines.

A room is a folder below src/ (its ui/ subfolder is a room of its own, "photos/ui"); src/app/ is one room,
the application. The rooms must form floors: no include runs in a circle between rooms, no core room
includes a ui/ room, nothing outside src/app/ includes src/app/, and the application stands on the top
floor. With --max-lines N every source file, headers included, must stay within N lines.

Prints the floors from the top; exits 1 and names every offending include when a rule is broken.
"""

import argparse
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
APP = "app"


def room_of(relative):
    parts = relative.split("/")
    if parts[0] == APP or len(parts) < 2:
        return parts[0]
    return parts[0] + "/ui" if len(parts) > 2 and parts[1] == "ui" else parts[0]


def sources(root):
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                path = os.path.join(folder, name)
                yield path, os.path.relpath(path, root).replace(os.sep, "/")


def read_graph(root):
    """Room -> {included room: [the include lines that make the arrow]}."""
    graph = defaultdict(lambda: defaultdict(list))
    for path, relative in sources(root):
        source = room_of(relative)
        graph[source]  # every room is a node, even one that includes nothing
        with open(path, encoding="utf-8") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match or not os.path.isfile(os.path.join(root, match.group(1))):
                    continue
                target = room_of(match.group(1))
                if target != source:
                    graph[source][target].append(f"{relative}:{number}: #include \"{match.group(1)}\"")
    return graph


def find_circle(graph):
    """One circle of rooms as a list, or None."""
    state = {}
    stack = []

    def visit(room):
        state[room] = "open"
        stack.append(room)
        for target in sorted(graph.get(room, {})):
            if state.get(target) == "open":
                return stack[stack.index(target):] + [target]
            if target not in state:
                found = visit(target)
                if found:
                    return found
        stack.pop()
        state[room] = "done"
        return None

    for room in sorted(graph):
        if room not in state:
            found = visit(room)
            if found:
                return found
    return None


def floors(graph):
    """Floor of every room: 0 for rooms that include no other room, else one above the highest it includes."""
    floor = {}

    def of(room):
        if room not in floor:
            floor[room] = 1 + max((of(t) for t in graph.get(room, {})), default=-1)
        return floor[room]

    for room in graph:
        of(room)
    return floor


def check(root, max_lines):
    graph = read_graph(root)
    faults = []

    for source, targets in sorted(graph.items()):
        for target, lines in sorted(targets.items()):
            if target == APP:
                faults.append(f"{source} reaches up into the application:")
                faults.extend("    " + line for line in lines)
            elif target.endswith("/ui") and not source.endswith("/ui") and source != APP:
                faults.append(f"core room {source} includes windows of {target}:")
                faults.extend("    " + line for line in lines)

    circle = find_circle(graph)
    if circle:
        faults.append("the rooms include each other in a circle: " + " -> ".join(circle))
        for source, target in zip(circle, circle[1:]):
            faults.extend("    " + line for line in graph[source][target])
    else:
        floor = floors(graph)
        top = max(floor.values())
        if APP in floor and floor[APP] != top:
            above = sorted(r for r, f in floor.items() if f > floor[APP])
            faults.append(f"the application stands on floor {floor[APP]}, below " + ", ".join(above))
        for level in range(top, -1, -1):
            print(f"floor {level}: " + " ".join(sorted(r for r, f in floor.items() if f == level)))

    if max_lines:
        for path, relative in sources(root):
            with open(path, encoding="utf-8") as text:
                count = sum(1 for _ in text)
            if count > max_lines:
                faults.append(f"{relative} has {count} lines (at most {max_lines}): split it by concern")

    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("src", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "src"))
    parser.add_argument("--max-lines", type=int, default=0)
    arguments = parser.parse_args()
    return check(os.path.normpath(arguments.src), arguments.max_lines)


if __name__ == "__main__":
    sys.exit(main())
