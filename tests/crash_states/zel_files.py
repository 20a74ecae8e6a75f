"""ZEL's files as the checker writes and reads them, from their layouts alone.

ZEL.DAT is a row of 56-byte records, each a length-prefixed text:
  offset  width  content
  0       2      text length L, least significant byte first
  2       L      text bytes (at most 54)
Record 1, the header: two digit bytes, the record count C = 100 * b1 + b2 (doors 1 to
C - 1). A door's text, 54 bytes:
  position  width  field
  1         25     description, blank-padded ("DELETED" first: a deleted door)
  26        22     last user, blank-padded
  48        3      times used as digit bytes (base 100, most significant first)
  51        2      hour, minute
  53        2      month, day
"""

import re

RECORD = 56
BAR = b"\xb3"
ENTRY_RULE = b"\xc4" * 40 + b"\r\n"


def record_bytes(text):
    return (bytes([len(text) & 0xFF, len(text) >> 8]) + text).ljust(RECORD, b"\0")


def door_text(description, user, times_used, hour=0, minute=0, month=0, day=0):
    return (description.ljust(25)[:25] + user.ljust(22)[:22] +
            bytes([times_used // 10000, times_used // 100 % 100, times_used % 100,
                   hour, minute, month, day]))


def database_bytes(doors, deleted=()):
    """A ZEL.DAT of `doors` doors with varied uses; the doors in `deleted` marked so."""
    out = record_bytes(bytes([(doors + 1) // 100, (doors + 1) % 100]))
    for door in range(1, doors + 1):
        description = b"Door number %d" % door
        if door in deleted:
            description = b"DELETED " + description
        out += record_bytes(door_text(description, b"CALLER %d" % (door % 500), door * 37 % 1000000,
                                      door % 24, door % 60, door % 12 + 1, door % 28 + 1))
    return out


def record_at(database, number):
    """Record `number` (from 1) of a ZEL.DAT's bytes, cut where the file ends."""
    return database[(number - 1) * RECORD:number * RECORD]


def text_of(record):
    if len(record) < 2:
        return b""
    length = record[0] | record[1] << 8
    return record[2:2 + length] if length + 2 <= RECORD else None


def record_count(database):
    header = text_of(record_at(database, 1))
    if header is None or len(header) < 2:
        return None
    return header[0] * 100 + header[1]


def digits(value):
    return "%02d" % value


def times_used(text):
    if text is None or len(text) < 50:
        return None
    return int(digits(text[47]) + digits(text[48]) + digits(text[49]))


def expected_rows(database):
    """The menu's door rows, without display codes, that ZEL.DAT's records make."""
    rows = []
    count = record_count(database) or 0
    for door in range(1, count):
        text = text_of(record_at(database, door + 1)) or b""
        if text.startswith(b"DELETED"):
            continue
        number = str(door).rjust(4).encode()
        if len(text) < 54:
            rows.append(BAR + number + BAR + BAR + b" " + BAR + b"    " + BAR + b" " + BAR)
            continue
        row = (BAR + number + BAR + text[:25] + BAR + text[25:47] + b" " + BAR + b"    " +
               str(times_used(text)).encode().rjust(6) + BAR +
               (digits(text[50]) + ":" + digits(text[51]) + " " + digits(text[52]) + "-" +
                digits(text[53])).encode() + BAR)
        rows.append(row)
    return rows


_CODES = re.compile(rb"@X[0-9A-Fa-f]{2}|@[0-9A-Fa-f]{2}@|\|[0-9]{2}|\x1b\[[0-9;]*[A-Za-z]")


def menu_rows(menu):
    """The door rows of a menu's bytes, its display codes taken out."""
    body = menu.split(b"\x1a", 1)[0]
    rows = []
    for line in body.split(b"\r\n"):
        plain = _CODES.sub(b"", line)
        if plain.startswith(BAR) and plain[1:5].strip().isdigit() and plain[5:6] == BAR:
            rows.append(plain)
    return rows


def log_entries(data):
    """The whole three-line entries of ERROR.LOG's bytes (NUL bytes dropped, as a reader
    drops them), and the bytes left that make no whole entry."""
    data = data.replace(b"\0", b"")
    entries = []
    while data.startswith(ENTRY_RULE):
        lines = data[len(ENTRY_RULE):].split(b"\r\n", 2)
        if len(lines) < 3 or b"Error in ZEL:" not in lines[0]:
            break
        size = len(ENTRY_RULE) + len(lines[0]) + len(lines[1]) + 4
        entries.append(data[:size])
        data = data[size:]
    return entries, data


JOURNAL_SUFFIX = ".zel-journal"
DISK_BLOCK = 4096


def fnv1a(data):
    value = 2166136261
    for byte in data:
        value = ((value ^ byte) * 16777619) & 0xFFFFFFFF
    return value


def journal_contents(data):
    """A record journal's bytes read back: (offset, old bytes, new bytes), or None for
    one cut short. Its layout:
      offset   width  content
      0        4      "ZELJ"
      4        8      offset in the record file (least significant byte first)
      12       2      count N
      14       N      the old bytes
      14 + N   N      the new bytes
      14 + 2N  4      FNV-1a of all before"""
    if data is None or len(data) < 18 or data[:4] != b"ZELJ":
        return None
    count = int.from_bytes(data[12:14], "little")
    end = 14 + 2 * count
    if len(data) != end + 4 or int.from_bytes(data[end:end + 4], "little") != fnv1a(data[:end]):
        return None
    return int.from_bytes(data[4:12], "little"), data[14:14 + count], data[14 + count:end]


def with_journal(data, journal, base=0):
    """`data` (the bytes of a file from offset `base`) as a reader sees them once the
    journal is replayed: its new bytes where the file holds, block by block, its old
    or its new ones."""
    if journal is None:
        return data
    offset, old, new = journal
    start = offset - base
    if start < 0 or start >= len(data):
        return data
    current = data[start:start + len(new)].ljust(len(new), b"\0")
    if current == new:
        return data
    at = 0
    while at < len(new):
        length = min(len(new) - at, DISK_BLOCK - (offset + at) % DISK_BLOCK)
        piece = current[at:at + length]
        if piece != old[at:at + length] and piece != new[at:at + length]:
            return data
        at += length
    replaced = bytearray(data)
    if len(replaced) < start + len(new):
        replaced.extend(bytes(start + len(new) - len(replaced)))
    replaced[start:start + len(new)] = new
    return bytes(replaced)


def pcboard_sys(name):
    return b" " * 84 + name.ljust(22)[:22] + b" " * 38


# USAGE.LOG, the usage history: a heading naming the format, then one line a use,
#   YYYY-MM-DD,HH:MM:SS,DOOR,NODE,"CALLER"
# each ended by CR LF. A reader takes only lines ended by a line feed: a last line
# without one is skipped, and so is every line that is neither a use nor the heading.
HISTORY_HEADING = b"date,time,door,node,caller,ZEL usage log format 1\r\n"
_USE_LINE = re.compile(rb'\d{4}-\d\d-\d\d,\d\d:\d\d:\d\d,(\d{1,9}),\d{0,5},"[^"]*"', re.S)


def use_line(day, door, caller=b"JOHN SMITH", second=0):
    """The line of a use at `second` of `day` (a datetime.date), line end included."""
    return b'%04d-%02d-%02d,%02d:%02d:%02d,%d,,"%s"\r\n' % (
        day.year, day.month, day.day, second // 3600 % 24, second // 60 % 60, second % 60,
        door, caller)


def history_lines(data):
    """(the lines a reader takes, ended by a line feed, without their line ends; the
    bytes after the last line end, which a reader skips)."""
    pieces = (data or b"").split(b"\n")
    tail = pieces.pop()
    return [p[:-1] if p.endswith(b"\r") else p for p in pieces], tail


def use_door(line):
    """The door of a use line (without its line end), or None for any other line."""
    match = _USE_LINE.fullmatch(line)
    return int(match.group(1)) if match else None


_END_LINE = re.compile(rb'\d{4}-\d\d-\d\d,\d\d:\d\d:\d\d,(\d+),\d*,"[^"]*",end,\d+,'
                       rb'(?:exit \d+|killed \d+|hangup|unseen|batch)')


def end_door(line):
    """The door of the end of a visit (a line without its line end), or None."""
    match = _END_LINE.fullmatch(line)
    return int(match.group(1)) if match else None


def history_uses(data):
    """The doors of the uses a reader finds in the history's bytes, in order."""
    return [door for door in map(use_door, history_lines(data)[0]) if door is not None]
