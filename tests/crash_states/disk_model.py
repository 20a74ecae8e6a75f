"""What the disk may hold after a power cut, operation by operation.

The persistence model:
- a file's data is kept in blocks of BLOCK bytes. What was written to a block since
  the file's last fsync (or fdatasync) may be lost: after a crash each block holds one
  of the versions it had since then, the synced one included, chosen independently
  of every other block and file (lost wholly or in part, in any order); a block is
  never torn within itself;
- a file's length is one of the lengths it had since its last sync, chosen
  independently of its blocks: bytes within it whose block did not reach the disk
  read as the block held them then (zeros where nothing was ever written);
- a create, unlink or rename since its directory's last fsync may be lost, each
  independently of the others; one that no longer applies (a rename of a name whose
  create was lost) does nothing;
- what was synced stays: a synced block, length or directory entry is never lost.
"""

import itertools
import os
import random

BLOCK = 4096
# More than this many whole variants of one file are not all built: the newest, the
# oldest and every variant one choice away from either are, which find every state
# outside a set of two allowed contents (see single_deviations).
MOST_VARIANTS = 256
MOST_NAMESPACES = 4096


class Inode:
    """One file: its current bytes, and what of them may still be lost."""

    def __init__(self, number, data=b""):
        self.number = number
        self.data = bytearray(data)
        self.versions = {}  # block -> its distinct contents since the last sync, oldest first
        self.sizes = [len(data)]  # the distinct lengths since the last sync, oldest first
        self.syncs = 0  # with the numbers of versions, says what the variants are

    def block(self, index):
        piece = bytes(self.data[index * BLOCK:(index + 1) * BLOCK])
        return piece + bytes(BLOCK - len(piece))

    def _change(self, first_block, last_block, change):
        for index in range(first_block, last_block + 1):
            self.versions.setdefault(index, [self.block(index)])
        change()
        for index in range(first_block, last_block + 1):
            now = self.block(index)
            if self.versions[index][-1] != now:
                self.versions[index].append(now)
        if self.sizes[-1] != len(self.data):
            self.sizes.append(len(self.data))

    def write(self, offset, payload):
        if not payload:
            return
        end = offset + len(payload)

        def change():
            if len(self.data) < end:
                self.data.extend(bytes(end - len(self.data)))
            self.data[offset:end] = payload

        self._change(offset // BLOCK, (end - 1) // BLOCK, change)

    def truncate(self, size):
        old = len(self.data)

        def change():
            if size < old:
                del self.data[size:]
            else:
                self.data.extend(bytes(size - old))

        self._change(min(size, old) // BLOCK, max(size, old) // BLOCK, change)

    def sync(self):
        self.versions = {}
        self.sizes = [len(self.data)]
        self.syncs += 1

    def pending(self):
        return len(self.sizes) > 1 or any(len(v) > 1 for v in self.versions.values())

    def dimensions(self):
        """The independent choices: the length, then each block that has more than one
        version."""
        blocks = sorted(index for index, v in self.versions.items() if len(v) > 1)
        return blocks

    def count(self):
        total = len(self.sizes)
        for versions in self.versions.values():
            total *= len(versions)
        return total

    def build(self, size, chosen):
        """The bytes of the variant of length `size` whose blocks in `chosen` take the
        versions given (the others their current one)."""
        data = bytearray(self.data[:size])
        if len(data) < size:
            data.extend(bytes(size - len(data)))
        for index, content in chosen.items():
            start = index * BLOCK
            if start < size:
                data[start:min(size, start + BLOCK)] = content[:min(size, start + BLOCK) - start]
        return bytes(data)

    def newest(self):
        return bytes(self.data)

    def oldest(self):
        return self.build(self.sizes[0], {i: v[0] for i, v in self.versions.items()})

    def variants(self):
        """Every content the file may have after a crash, or, when there are more than
        MOST_VARIANTS, the newest, the oldest and those one choice away from either.
        Returns (contents, whether that is all of them)."""
        blocks = self.dimensions()
        if self.count() <= MOST_VARIANTS:
            found = set()
            for size in self.sizes:
                for choice in itertools.product(*(self.versions[i] for i in blocks)):
                    found.add(self.build(size, dict(zip(blocks, choice))))
            return found, True
        found = set()
        for base in ("newest", "oldest"):
            base_size = self.sizes[-1] if base == "newest" else self.sizes[0]
            base_choice = {i: (self.versions[i][-1] if base == "newest" else self.versions[i][0])
                           for i in blocks}
            found.add(self.build(base_size, base_choice))
            for size in self.sizes:
                found.add(self.build(size, base_choice))
            for index in blocks:
                for version in self.versions[index]:
                    found.add(self.build(base_size, {**base_choice, index: version}))
        return found, False

    def may_be(self, content):
        """Whether `content` is among the variants, found block by block."""
        if len(content) not in self.sizes:
            return False
        for index in range((len(content) + BLOCK - 1) // BLOCK):
            piece = content[index * BLOCK:(index + 1) * BLOCK]
            versions = self.versions.get(index, [self.block(index)])
            if not any(version[:len(piece)] == piece for version in versions):
                return False
        return True

    def settled_as(self, content):
        """Whether every variant is `content`."""
        return not self.pending() and bytes(self.data) == content

    def range_variants(self, start, end):
        """Every content bytes start..end of the file may have (cut where the length
        ends first)."""
        first, last = start // BLOCK, max(start, end - 1) // BLOCK
        pieces = []
        for index in range(first, last + 1):
            lo, hi = max(start, index * BLOCK) - index * BLOCK, min(end, (index + 1) * BLOCK) - index * BLOCK
            versions = self.versions.get(index, [self.block(index)])
            pieces.append(sorted({version[lo:hi] for version in versions}))
        found = set()
        for size in self.sizes:
            keep = max(0, min(size, end) - start)
            for choice in itertools.product(*pieces):
                found.add(b"".join(choice)[:keep])
        return found

    def range_generation(self, start, end):
        """What range_variants depends on, for caching."""
        first, last = start // BLOCK, max(start, end - 1) // BLOCK
        return (self.number, start, end, self.syncs, tuple(self.sizes)) + tuple(
            len(self.versions.get(i, ())) for i in range(first, last + 1))


class DirectoryOperation:
    def __init__(self, kind, directories, path, inode, target=None):
        self.kind = kind  # "create", "unlink" or "rename"
        self.directories = set(directories)
        self.path = path
        self.inode = inode
        self.target = target

    def apply(self, names):
        if self.kind == "create":
            names[self.path] = self.inode
        elif self.kind == "unlink":
            if names.get(self.path) is self.inode:
                del names[self.path]
        elif names.get(self.path) is self.inode:
            del names[self.path]
            names[self.target] = self.inode

    def describe(self, root):
        short = lambda p: os.path.relpath(p, root)
        if self.kind == "rename":
            return "rename %s -> %s" % (short(self.path), short(self.target))
        return "%s %s" % (self.kind, short(self.path))


class Disk:
    """The files under one directory tree as the program changes them, with what may
    still be lost."""

    def __init__(self, root, files, directories):
        """`files`: path -> bytes of every file under `root` before the run, all on the
        disk; `directories`: every directory there."""
        self.root = root
        self.names = {}  # path -> Inode, as the program sees them now
        self.directories = set(directories)
        self.pending = []  # directory operations not yet synced, in order
        self.next_inode = 1
        for path in sorted(files):
            self.names[path] = self._new_inode(files[path])
        self.durable = dict(self.names)  # path -> Inode, as the disk holds them for sure

    def _new_inode(self, data=b""):
        inode = Inode(self.next_inode, data)
        self.next_inode += 1
        return inode

    def watched(self, path):
        return path is not None and (path == self.root or path.startswith(self.root + "/"))

    def create(self, path):
        inode = self._new_inode()
        self.names[path] = inode
        self.pending.append(DirectoryOperation("create", [os.path.dirname(path)], path, inode))
        return inode

    def unlink(self, path):
        inode = self.names.pop(path)
        self.pending.append(DirectoryOperation("unlink", [os.path.dirname(path)], path, inode))

    def rename(self, source, target):
        inode = self.names.pop(source)
        self.names[target] = inode
        self.pending.append(DirectoryOperation(
            "rename", [os.path.dirname(source), os.path.dirname(target)], source, inode, target))

    def sync_directory(self, directory):
        kept = []
        for operation in self.pending:
            operation.directories.discard(directory)
            if operation.directories:
                kept.append(operation)
            else:
                operation.apply(self.durable)
        self.pending = kept

    def namespaces(self):
        """Every set of names the disk may hold after a crash now: the durable names
        with each pending operation kept or lost. Returns (distinct namespaces, the
        number of subsets of operations they stand for, whether all were built)."""
        count = 2 ** len(self.pending)
        choices = itertools.product((False, True), repeat=len(self.pending))
        exhaustive = count <= MOST_NAMESPACES
        if not exhaustive:
            generator = random.Random(len(self.pending))
            choices = [tuple(generator.random() < 0.5 for _ in self.pending)
                       for _ in range(MOST_NAMESPACES)]
            choices += [(False,) * len(self.pending), (True,) * len(self.pending)]
        found = {}
        for choice in choices:
            names = dict(self.durable)
            for kept, operation in zip(choice, self.pending):
                if kept:
                    operation.apply(names)
            key = tuple(sorted((path, inode.number) for path, inode in names.items()))
            found.setdefault(key, names)
        return list(found.values()), count, exhaustive

    def inodes(self):
        seen = {}
        for names in (self.names, self.durable):
            for inode in names.values():
                seen[inode.number] = inode
        for operation in self.pending:
            seen[operation.inode.number] = operation.inode
        return seen.values()


class UnsupportedCall(Exception):
    """A call on a watched file that the model does not follow."""


def replay(disk, calls, cwd, crash_point):
    """Applies the recorded calls to `disk` in order, calling crash_point(disk, text)
    after each that changes a watched file, its name or what is durable."""
    from file_trace import (AT_REMOVEDIR, F_DUPFD, F_DUPFD_CLOEXEC, O_APPEND, O_CREAT, O_TRUNC,
                            decode_string, descriptor_of, number_of)

    # (process, number) -> (kind "file" or "directory", path or Inode, appending). Each
    # process's numbers are its own: a launcher's child reuses the numbers of files it
    # did not inherit. A watched file written through a number the model missed ends
    # the model apart from the disk, which the checker refuses.
    descriptors = {}

    def path_argument(directory_argument, path_argument_text):
        path = decode_string(path_argument_text).decode("latin-1")
        if os.path.isabs(path):
            return os.path.normpath(path)
        _, base = descriptor_of(directory_argument) if directory_argument else (None, cwd)
        return os.path.normpath(os.path.join(base or cwd, path))

    def short(path):
        return os.path.relpath(path, disk.root)

    for call in calls:
        if not call.succeeded():
            continue
        name, arguments = call.name, call.arguments
        if name in ("open", "openat", "creat"):
            if name == "openat":
                path, flags = path_argument(arguments[0], arguments[1]), number_of(arguments[2])
            elif name == "open":
                path, flags = path_argument(None, arguments[0]), number_of(arguments[1])
            else:
                path, flags = path_argument(None, arguments[0]), O_CREAT | O_TRUNC | 1
            number, opened = descriptor_of(call.result)
            opened = os.path.normpath(opened) if opened else path
            descriptors.pop((call.pid, number), None)
            if not disk.watched(opened):
                continue
            if opened in disk.directories:
                descriptors[(call.pid, number)] = ("directory", opened, False)
                continue
            inode = disk.names.get(opened)
            if inode is None:
                if not flags & O_CREAT:
                    raise UnsupportedCall("opened a file the model does not know: " + opened)
                inode = disk.create(opened)
                crash_point(disk, "create " + short(opened))
            elif flags & O_TRUNC and (flags & 3) != 0 and inode.data:
                inode.truncate(0)
                crash_point(disk, "truncate %s to 0 (open)" % short(opened))
            descriptors[(call.pid, number)] = ("file", inode, bool(flags & O_APPEND))
        elif name == "close":
            descriptors.pop((call.pid, number_of(arguments[0])), None)
        elif name in ("dup", "dup2", "dup3") or (
                name == "fcntl" and number_of(arguments[1]) in (F_DUPFD, F_DUPFD_CLOEXEC)):
            source = (call.pid, number_of(arguments[0]))
            target = (call.pid, number_of(call.result))
            if source in descriptors:
                descriptors[target] = descriptors[source]
            else:
                descriptors.pop(target, None)
        elif name in ("write", "pwrite64"):
            entry = descriptors.get((call.pid, number_of(arguments[0])))
            if entry is None:
                continue
            kind, inode, appending = entry
            if not hasattr(call, "payload"):
                call.payload = decode_string(arguments[1])[:number_of(call.result)]
            payload = call.payload
            if name == "pwrite64":
                offset = number_of(arguments[3])
            elif appending:
                offset = len(inode.data)
            else:
                raise UnsupportedCall("write() without an offset to a watched file: " + call.line[:120])
            inode.write(offset, payload)
            crash_point(disk, "write %d bytes at %d of inode %d" % (len(payload), offset, inode.number))
        elif name in ("ftruncate", "truncate"):
            if name == "ftruncate":
                entry = descriptors.get((call.pid, number_of(arguments[0])))
                if entry is None:
                    continue
                inode = entry[1]
            else:
                path = path_argument(None, arguments[0])
                if not disk.watched(path):
                    continue
                inode = disk.names[path]
            size = number_of(arguments[1])
            if size != len(inode.data):
                inode.truncate(size)
                crash_point(disk, "truncate inode %d to %d" % (inode.number, size))
        elif name in ("fsync", "fdatasync"):
            entry = descriptors.get((call.pid, number_of(arguments[0])))
            if entry is None:
                continue
            if entry[0] == "directory":
                disk.sync_directory(entry[1])
                crash_point(disk, "fsync directory " + short(entry[1]))
            else:
                entry[1].sync()
                crash_point(disk, "%s inode %d" % (name, entry[1].number))
        elif name in ("sync", "syncfs"):
            for inode in disk.inodes():
                inode.sync()
            for directory in sorted(disk.directories):
                disk.sync_directory(directory)
            crash_point(disk, name)
        elif name in ("rename", "renameat", "renameat2"):
            if name == "rename":
                source, target = path_argument(None, arguments[0]), path_argument(None, arguments[1])
            else:
                source = path_argument(arguments[0], arguments[1])
                target = path_argument(arguments[2], arguments[3])
            if not disk.watched(source) and not disk.watched(target):
                continue
            if source not in disk.names:
                raise UnsupportedCall("renamed a name the model does not know: " + source)
            disk.rename(source, target)
            crash_point(disk, "rename %s -> %s" % (short(source), short(target)))
        elif name in ("unlink", "unlinkat"):
            if name == "unlink":
                path, flags = path_argument(None, arguments[0]), 0
            else:
                path, flags = path_argument(arguments[0], arguments[1]), number_of(arguments[2])
            if not disk.watched(path) or flags & AT_REMOVEDIR:
                continue
            disk.unlink(path)
            crash_point(disk, "unlink " + short(path))
        elif name in ("mkdir", "mkdirat"):
            path = path_argument(arguments[0], arguments[1]) if name == "mkdirat" else \
                path_argument(None, arguments[0])
            if disk.watched(path):
                disk.directories.add(path)
        elif name in ("writev", "pwritev", "pwritev2", "fallocate", "link", "linkat", "symlink",
                      "symlinkat", "rmdir"):
            touched = [a for a in arguments if "<" in a and disk.watched(descriptor_of(a)[1])]
            if touched or any(disk.watched(_maybe_path(a, cwd)) for a in arguments):
                raise UnsupportedCall("the model does not follow " + call.line[:160])


def _maybe_path(argument, cwd):
    from file_trace import decode_string
    if not argument.startswith('"'):
        return None
    try:
        path = decode_string(argument).decode("latin-1")
    except ValueError:
        return None
    return os.path.normpath(os.path.join(cwd, path))
