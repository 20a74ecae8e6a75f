#!/usr/bin/env python3
"""The rooms' rules, checked: every #include "..." under src/ is one that
ARCHITECTURE.md's table of rooms lets its room use, and no two of setup/'s
folders (setup/ itself and each folder in it) include each other, directly or
round a longer ring, in the programs' sources.

The table's first column names each room (a folder in backticks; a folder inside
a room that has a row of its own is a room of its own); its last column names in
backticks what the room may use: a folder ("menu/", all below it) or one header
("console/text_colours.h"). A room uses itself freely. An include that names no
room (the C++ library, tests/support/, the generated zel_version.h) is not
checked.

    python3 tests/room_rules.py [REPOSITORY]      (the current directory by default)
"""
import os
import re
import sys

INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')
TICKED = re.compile(r"`([^`]+)`")


def rooms_table(text):
    """{room folder: [what it may use]} from the first table whose header
    has a "may use" column."""
    table = {}
    inside = False
    for line in text.splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if not inside:
            inside = line.startswith("|") and cells[-1] == "may use"
            continue
        if not line.startswith("|"):
            break
        if set(cells[0]) <= set("-: "):
            continue
        room = TICKED.match(cells[0])
        if room is None or not room.group(1).endswith("/"):
            sys.exit(f"room_rules: ARCHITECTURE.md: a row without a folder in backticks: {line}")
        table[room.group(1)] = TICKED.findall(cells[-1])
    if not table:
        sys.exit('room_rules: ARCHITECTURE.md has no table with a "may use" column')
    return table


def room_of(path, rooms):
    """The room a path under src/ belongs to: the longest room folder it is in."""
    held = [room for room in rooms if path.startswith(room)]
    return max(held, key=len) if held else None


def allowed(target, uses):
    return any(target.startswith(use) if use.endswith("/") else target == use for use in uses)


def includes(source_root):
    """(file, line number, included path) of every quoted include under src/."""
    for directory, _, files in sorted(os.walk(source_root)):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(directory, name)
            relative = os.path.relpath(path, source_root).replace(os.sep, "/")
            with open(path, encoding="utf-8") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if match:
                        yield relative, number, match.group(1)


def setup_folder(path):
    """setup/ or setup/X/ for a path in setup/, else None."""
    parts = path.split("/")
    if parts[0] != "setup":
        return None
    return "setup/" if len(parts) == 2 else f"setup/{parts[1]}/"


def rings(edges):
    """The sets of setup/'s folders that reach one another (strongly connected
    components of more than one folder), Tarjan's way."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    nodes = sorted({node for edge in edges for node in edge})
    successors = {node: sorted(b for a, b in edges if a == node) for node in nodes}

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for successor in successors[node]:
            if successor not in index:
                visit(successor)
                low[node] = min(low[node], low[successor])
            elif successor in on_stack:
                low[node] = min(low[node], index[successor])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for node in nodes:
        if node not in index:
            visit(node)
    return found


def main():
    repository = sys.argv[1] if len(sys.argv) > 1 else "."
    with open(os.path.join(repository, "ARCHITECTURE.md"), encoding="utf-8") as architecture:
        rooms = rooms_table(architecture.read())
    source_root = os.path.join(repository, "src")
    tops = {room.split("/")[0] for room in rooms}
    broken = []
    edges = {}  # (from folder, to folder): the first include that makes it
    for path, number, included in includes(source_root):
        if included.split("/")[0] not in tops:
            continue
        room, target = room_of(path, rooms), room_of(included, rooms)
        if room is None:
            broken.append(f"src/{path}:{number}: is in no room of ARCHITECTURE.md")
        elif target != room and not allowed(included, rooms[room]):
            broken.append(
                f"src/{path}:{number}: includes {included}, which {room} may not use (ARCHITECTURE.md)"
            )
        # Tests reach across the folders they test; the ring rule is the programs'.
        ends = (setup_folder(path), setup_folder(included))
        if None not in ends and ends[0] != ends[1] and not path.endswith("_test.cpp"):
            edges.setdefault(ends, f"src/{path}:{number}: includes {included}")
    for ring in rings(set(edges)):
        broken.append(f"setup/'s folders {', '.join(ring)} include each other:")
        broken.extend(
            f"  {where}" for ends, where in sorted(edges.items()) if set(ends) <= set(ring)
        )
    for line in broken:
        print(line, file=sys.stderr)
    if broken:
        return 1
    print(f"room rules: the includes of src/ keep to ARCHITECTURE.md's {len(rooms)} rooms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
