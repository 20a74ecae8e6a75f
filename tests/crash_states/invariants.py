"""What must hold in every state a crash may leave, file by file.

Each check looks at one name of the tree in one namespace (the file that name has in
that state, or None) and returns what it found wrong, in words. Variants of a file
are built by the disk model; a record or block is checked on its own where the
invariant is one of records or blocks, which covers every combination of the others.
"""

from disk_model import BLOCK
from zel_files import (JOURNAL_SUFFIX, RECORD, journal_contents, log_entries,
                       record_at, record_count, text_of, times_used, use_door, with_journal)


def _short(data, limit=48):
    return data[:limit].hex() + ("..." if len(data) > limit else "")


class WholeFile:
    """The file is one of the allowed contents, whole (None among them: absent)."""

    def __init__(self, path, allowed, what):
        self.path, self.allowed, self.what = path, set(allowed), what

    def check(self, inode, cache, names):
        if inode is None:
            return [] if None in self.allowed else ["%s is missing" % self.what]
        key = ("whole", self.path, inode.range_generation(0, max(inode.sizes + [1])))
        if key not in cache:
            variants, _ = inode.variants()
            bad = [v for v in variants if v not in self.allowed]
            cache[key] = ["%s is neither the old nor the new file (%d bytes: %s)" %
                          (self.what, len(bad[0]), _short(bad[0]))] if bad else []
        return cache[key]


class BlockWise:
    """The weaker invariant of a file rewritten in place: block by block the old or the
    new bytes, its length the old or the new one; bytes past the old end that did not
    reach the disk read as zeros."""

    def __init__(self, path, old, new, what):
        self.path, self.old, self.new, self.what = path, old, new, what

    def check(self, inode, cache, names):
        if inode is None:
            return ["%s is missing" % self.what]
        problems = []
        if set(inode.sizes) - {len(self.old), len(self.new)}:
            problems.append("%s has a length that is neither the old nor the new one" % self.what)
        for index in range(0, (max(inode.sizes) + BLOCK - 1) // BLOCK):
            start, end = index * BLOCK, (index + 1) * BLOCK
            key = ("block", self.path, index, inode.range_generation(start, end))
            if key not in cache:
                old = self.old[start:end].ljust(BLOCK, b"\0")
                new = self.new[start:end].ljust(BLOCK, b"\0")
                bad = [v for v in inode.range_variants(start, end)
                       if v != old[:len(v)] and v != new[:len(v)]]
                cache[key] = ["%s: block %d holds bytes of neither menu" % (self.what, index)] \
                    if bad else []
            problems += cache[key]
        return problems


class Records:
    """ZEL.DAT: the header and every record the header counts are the old or the new
    bytes, never a mix within a record; a record past the end of the old file is
    absent or new while the header does not count it."""

    def __init__(self, path, old, new, watched_doors=()):
        self.path, self.old, self.new = path, old, new
        self.watched_doors = watched_doors  # door numbers whose count is named when wrong
        self.records = (max(len(old), len(new)) + RECORD - 1) // RECORD
        self.counts = {record_count(old), record_count(new)} - {None}

    def _allowed(self, number):
        return {record_at(self.old, number), record_at(self.new, number)}

    def check(self, inode, cache, names):
        if inode is None:
            return ["ZEL.DAT is missing"]
        problems = []
        journal = names.get(self.path + JOURNAL_SUFFIX)
        journals = {None} if journal is None else {journal_contents(v) for v in journal.variants()[0]}
        header_variants = self._variants(inode, 1, cache)
        header_counts = {record_count(h.ljust(RECORD, b"\0")) if len(h) >= 2 else None
                         for h in header_variants}
        if not header_variants <= self._allowed(1):
            problems.append("ZEL.DAT's header is neither the old nor the new one")
        most_counted = max([c for c in header_counts if c is not None] + [0])
        journaled = {(offset - 0) // RECORD + 1 for offset, _, _ in journals - {None}}
        for number in sorted(set(self._unsettled(inode)) | journaled):
            variants = self._variants(inode, number, cache)
            if journals != {None}:
                start = (number - 1) * RECORD
                variants = {with_journal(v, j, start)[:RECORD] for v in variants for j in journals}
            bad = variants - self._allowed(number)
            if bad and number <= most_counted:
                door = number - 1
                counts = sorted({times_used(text_of(v.ljust(RECORD, b"\0"))) or -1 for v in bad})
                problems.append(
                    "ZEL.DAT's record of door %d mixes old and new bytes (or holds neither): %s%s"
                    % (door, _short(sorted(bad)[0]),
                       "; its count would read %s" % counts if door in self.watched_doors else ""))
        return problems

    def _unsettled(self, inode):
        """The records that may hold anything but the old or the new bytes: those in a
        block with unsynced versions or past the shortest length, those in a block that
        is neither the old nor the new one, and those across two blocks of which one is
        old and the other new. Every other record is the old or the new one whole."""
        blocks = (max(inode.sizes) + BLOCK - 1) // BLOCK
        side = []
        for index in range(blocks):
            if len(inode.versions.get(index, ())) > 1:
                side.append("pending")
                continue
            now = inode.data[index * BLOCK:(index + 1) * BLOCK]
            old = self.old[index * BLOCK:(index + 1) * BLOCK]
            new = self.new[index * BLOCK:(index + 1) * BLOCK]
            side.append("both" if now == old and now == new else
                        "old" if now == old else "new" if now == new else "neither")
        shortest = min(inode.sizes)
        for number in range(2, self.records + 1):
            start, end = (number - 1) * RECORD, number * RECORD
            sides = {side[i] if i < len(side) else "pending"
                     for i in range(start // BLOCK, (end - 1) // BLOCK + 1)} - {"both"}
            if end > shortest or "pending" in sides or "neither" in sides or len(sides) > 1:
                yield number

    def _variants(self, inode, number, cache):
        start = (number - 1) * RECORD
        key = ("record", inode.range_generation(start, start + RECORD))
        if key not in cache:
            cache[key] = inode.range_variants(start, start + RECORD)
        return cache[key]


class AppendedLog:
    """ERROR.LOG (and a log like it): the old entries, then any of the new ones, each
    whole or absent; bytes that did not reach the disk read as zeros, which a reader
    drops."""

    def __init__(self, path, old, new, what):
        self.path, self.what = path, what
        self.old_entries = log_entries(old or b"")[0]
        self.new_entries = log_entries(new or b"")[0][len(self.old_entries):]
        self.old_absent = old is None

    def check(self, inode, cache, names):
        if inode is None:
            return [] if self.old_absent else ["%s is missing" % self.what]
        key = ("log", self.path, inode.range_generation(0, max(inode.sizes + [1])))
        if key not in cache:
            problems = []
            variants, _ = inode.variants()
            for variant in variants:
                entries, rest = log_entries(variant)
                extra = entries[len(self.old_entries):]
                if entries[:len(self.old_entries)] != self.old_entries:
                    problems.append("%s lost an old entry" % self.what)
                elif rest or any(e not in self.new_entries for e in extra):
                    problems.append("%s holds a torn entry: %s" % (self.what, _short(rest)))
                if problems:
                    break
            cache[key] = problems
        return cache[key]


class AppendedLines:
    """A file of lines, one appended a use (the usage history): the old lines, then the
    new ones in order, each whole or absent. A power cut before the sync may leave the
    end of what a run appended cut (no line end) or torn across a block boundary (its
    first or its last bytes zeros): allowed only where every reader skips it, that is
    where it reads as no use; which variants did so is kept in `skipped`, so that the
    project's own reader and the next run are tried on a few of them."""

    def __init__(self, path, old, new, what):
        self.path, self.what, self.old = path, what, old
        self.new_lines = [line + b"\n" for line in
                          (new or b"")[len(old or b""):].split(b"\n")[:-1]]
        self.skipped = {}  # variant -> "cut" (a last line without its end) or "torn"

    def check(self, inode, cache, names):
        if inode is None:
            return [] if self.old is None else ["%s is missing" % self.what]
        key = ("lines", self.path, inode.range_generation(0, max(inode.sizes + [1])))
        if key not in cache:
            cache[key] = []
            for variant in inode.variants()[0]:
                problem = self._problem(variant)
                if problem:
                    cache[key] = [problem]
                    break
        return cache[key]

    def _problem(self, variant):
        old = self.old or b""
        if not variant.startswith(old):
            return "%s lost an old line" % self.what
        pieces = variant[len(old):].split(b"\n")
        tail = pieces.pop()
        expected, torn = list(self.new_lines), False
        for piece in pieces:
            line = piece + b"\n"
            if expected and line == expected[0]:
                expected.pop(0)
                continue
            if not expected or use_door(line.rstrip(b"\r\n")) is not None:
                return "%s holds a line that is no line the run wrote, which a reader " \
                       "takes: %s" % (self.what, _short(line))
            expected.pop(0)  # what is left of the next line, which no reader takes
            torn = True
        if torn or tail:
            self.skipped.setdefault(variant, "torn" if torn else "cut")
        return None


class EndAfterUse:
    """The end of a visit never stands in the history without the use that began it:
    in every content the history may have, where the end line is whole, so is its use
    line before it."""

    def __init__(self, path, use_line, use_offset, end_line, end_offset):
        self.path, self.use_line, self.use_offset = path, use_line, use_offset
        self.end_line, self.end_offset = end_line, end_offset

    def check(self, inode, cache, names):
        if inode is None:
            return []
        key = ("end after use", self.path, inode.range_generation(0, max(inode.sizes + [1])))
        if key not in cache:
            cache[key] = []
            for variant in inode.variants()[0]:
                ended = variant[self.end_offset:self.end_offset + len(self.end_line)]
                began = variant[self.use_offset:self.use_offset + len(self.use_line)]
                if ended == self.end_line and began != self.use_line:
                    cache[key] = ["the history holds the visit's end without its use: %s" %
                                  _short(began)]
                    break
        return cache[key]


def _count_lost(database_inode, record_number, new_record):
    """Whether the door's new record may still be lost where ZEL.DAT is as in the state."""
    start = (record_number - 1) * RECORD
    return bool(database_inode.range_variants(start, start + RECORD) - {new_record})


class LineAfterCount:
    """The history never holds a use that ZEL.DAT may still lose: where the new line
    may be on the disk, the door's new record is there for sure."""

    def __init__(self, history_path, database_path, new_line, offset, record_number, new_record):
        self.shown_path, self.database_path = history_path, database_path
        self.new_line, self.offset = new_line, offset
        self.record_number, self.new_record = record_number, new_record

    def check_pair(self, history_inode, database_inode):
        if history_inode is None or database_inode is None:
            return []
        if self.new_line not in history_inode.range_variants(
                self.offset, self.offset + len(self.new_line)):
            return []
        if _count_lost(database_inode, self.record_number, self.new_record):
            return ["the history's new line may be on the disk while door %d's new count may "
                    "still be lost" % (self.record_number - 1)]
        return []


class MenuBeforeCount:
    """The menu never shows a use that ZEL.DAT may still lose: where the new menu may be
    on the disk, the door's new record is there for sure."""

    def __init__(self, menu_path, database_path, new_menu, record_number, new_record):
        self.shown_path, self.database_path = menu_path, database_path
        self.new_menu, self.record_number, self.new_record = new_menu, record_number, new_record

    def check_pair(self, menu_inode, database_inode):
        if menu_inode is None or database_inode is None:
            return []
        if not menu_inode.may_be(self.new_menu):
            return []
        if _count_lost(database_inode, self.record_number, self.new_record):
            return ["the new menu may be on the disk while door %d's new count may still be lost"
                    % (self.record_number - 1)]
        return []


def durable(inode, expected, what):
    """After a run that ended with success: the file is the new one in every state."""
    if expected is None:
        return []
    if inode is None:
        return ["%s may be missing after the run ended" % what]
    if not inode.settled_as(expected):
        return ["%s may lose what the run wrote after it ended" % what]
    return []
