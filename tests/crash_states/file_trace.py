"""Records what one run of a program does to its files, through strace.

The trace is taken with every byte hex-escaped (-xx) and every constant raw (-X raw),
so that it reads back without guessing; -y names the file behind each descriptor.
Only the calls that change a file, its name or what has reached the disk are traced.
"""

import dataclasses
import os
import re
import subprocess

TRACED_CALLS = (
    "open,openat,creat,close,dup,dup2,dup3,fcntl,write,pwrite64,writev,pwritev,pwritev2,"
    "truncate,ftruncate,fallocate,fsync,fdatasync,sync,syncfs,sync_file_range,rename,"
    "renameat,renameat2,unlink,unlinkat,link,linkat,symlink,symlinkat,mkdir,mkdirat,rmdir"
)

# Raw open flags (Linux, x86-64).
O_ACCMODE = 0o3
O_CREAT = 0o100
O_TRUNC = 0o1000
O_APPEND = 0o2000
F_DUPFD = 0
F_DUPFD_CLOEXEC = 1030
AT_FDCWD = -100
AT_REMOVEDIR = 0x200


@dataclasses.dataclass
class Call:
    """One finished system call: its name, its arguments as written, its result."""
    pid: int
    name: str
    arguments: list
    result: str
    line: str

    def succeeded(self):
        return not self.result.startswith("-1") and not self.result.startswith("?")


@dataclasses.dataclass
class Recording:
    exit_status: int
    stdout: bytes
    stderr: bytes
    calls: list


_HEX = re.compile(rb"\\x([0-9a-f]{2})")
_ALL_HEX = re.compile(r"(?:\\x[0-9a-f]{2})*")
_LINE = re.compile(r"^(\d+)\s+(.*)$")
_CALL = re.compile(r"^([a-z0-9_]+)\((.*)\)\s+=\s+(.*)$", re.S)


def decode_string(argument):
    """The bytes of a hex-escaped string argument ("\\x41\\x42")."""
    text = argument.strip()
    if text.endswith("..."):
        raise ValueError("a traced string was cut short: " + text[:60])
    if not (text.startswith('"') and text.endswith('"')):
        raise ValueError("not a string: " + text[:60])
    body = text[1:-1]
    if _ALL_HEX.fullmatch(body):
        return bytes.fromhex(body.replace("\\x", ""))
    return _HEX.sub(lambda match: bytes([int(match.group(1), 16)]), body.encode())


def descriptor_of(argument):
    """The number and the path (from -y) of a descriptor argument or result "3</a/b>"."""
    text = argument.strip()
    if "<" in text:
        number, rest = text.split("<", 1)
        path = decode_string('"' + rest.rsplit(">", 1)[0] + '"').decode("latin-1")
        return int(number), path
    return int(text.split()[0], 0), None


def number_of(argument):
    return int(argument.strip().split("<", 1)[0].split()[0], 0)


_SPLITTING = re.compile(r'"[^"]*"|[{\[<}\]>,]')


def split_arguments(text):
    """The top-level arguments of a call: commas inside strings, braces and brackets
    do not split. (Every byte of a string is escaped, so no quote is inside one.)"""
    arguments, depth, start = [], 0, 0
    for match in _SPLITTING.finditer(text):
        token = match.group(0)
        if token[0] == '"':
            continue
        if token in "{[<":
            depth += 1
        elif token in "}]>":
            depth -= 1
        elif depth == 0:
            arguments.append(text[start:match.start()].strip())
            start = match.end()
    tail = text[start:].strip()
    if tail:
        arguments.append(tail)
    return arguments


def parse_trace(text):
    """The finished calls of a trace written with -f, in the order they ended; a call
    split by another process's is joined again."""
    calls, unfinished = [], {}
    for raw in text.splitlines():
        match = _LINE.match(raw)
        if not match:
            continue
        pid, body = int(match.group(1)), match.group(2)
        if body.startswith("+++") or body.startswith("---"):
            continue
        if body.endswith("<unfinished ...>"):
            unfinished[pid] = body[: -len("<unfinished ...>")].rstrip()
            continue
        resumed = re.match(r"^<\.\.\. [a-z0-9_]+ resumed>(.*)$", body)
        if resumed:
            body = unfinished.pop(pid, "") + resumed.group(1)
        call = _CALL.match(body)
        if not call:
            raise ValueError("unreadable trace line: " + raw[:200])
        calls.append(Call(pid, call.group(1), split_arguments(call.group(2)),
                          call.group(3).strip(), raw))
    return calls


def record(command, cwd, environment=None, user=None, stdin=None):
    """Runs `command` under strace and returns its exit status, output and calls."""
    trace_path = os.path.join(cwd, ".file-trace")
    strace = ["strace", "-f", "-qq", "-y", "-X", "raw", "-xx", "-s", "1048576",
              "-o", trace_path, "-e", "trace=" + TRACED_CALLS]
    if user is not None:
        strace += ["-u", user]
    finished = subprocess.run(strace + ["--"] + command, cwd=cwd, env=environment,
                              input=stdin, capture_output=True, timeout=120)
    with open(trace_path, encoding="latin-1") as trace:
        calls = parse_trace(trace.read())
    os.unlink(trace_path)
    return Recording(finished.returncode, finished.stdout, finished.stderr, calls)
