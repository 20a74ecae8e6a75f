"""The runs the checker records, what each must keep in every crash state, and the run
that must succeed on each state.

Every scenario works in a tree of its own: ZEL/ (ZEL.DAT, ZEL.CFG, the menu, ERROR.LOG)
and NODE/ (the caller files, a doors list). A scenario prepares the tree, names the
command to record, and from the files before and after the run builds its checks.
The usage history (USAGE.LOG, one line a use) is on in every directory init makes:
a run's checks then hold its lines (AppendedLines) and that it never shows a use
ZEL.DAT may lose (LineAfterCount), and a launcher's that the end of its visit never
stands without its use (EndAfterUse); a directory with the history off must never gain
the file. A directory may also name display files that each run rewrites beside the
menu (ZEL.CFG's TOP-DOORS, WEB, RECENT and TOP-PLAYERS-DOOR, of which the door
counted): each is then the old file, the new one or, where no run wrote it yet,
absent; so are the history's summary (USAGE.SUM) that the files of the history are
written from and its file of the door's callers (USAGESUM).
"""

import dataclasses
import datetime
import os
import subprocess

import invariants
import zel_files

CALLER = b"JOHN SMITH"
NOBODY = 65534


@dataclasses.dataclass
class Programs:
    zel: str
    zel_setup: str
    zel_door: str = None  # the launcher, for the scenarios of a door's visit


@dataclasses.dataclass
class Scenario:
    name: str
    what: str
    prepare: object  # (Tree) -> None: writes the files before the run
    command: object  # (Tree) -> argv of the recorded run
    checks: object  # (Tree, old, new) -> Checks
    doors: int = 300
    dialect: str = "pcb"
    user: str = None  # the recorded and the recovery runs run as this user
    recovery_door: int = 1  # the door of the zel run tried on every crash state
    menu_apart: bool = False  # the menu in a directory of its own, ZEL/MENUS
    history: bool = True  # HISTORY=ON, as init writes it; False: switched off
    display_files: bool = False  # TOP-DOORS, WEB and RECENT named in ZEL.CFG


@dataclasses.dataclass
class Checks:
    files: list  # invariants.WholeFile, Records, BlockWise, AppendedLog, AppendedLines
    durable: dict  # path -> the bytes every state holds once the run has ended with success
    pairs: list = dataclasses.field(default_factory=list)  # MenuBeforeCount, LineAfterCount
    ended_with_success: bool = True


class Tree:
    def __init__(self, root, programs, dialect="pcb", doors=10, menu_directory=None,
                 history=True, display_files=False):
        self.root, self.programs, self.dialect, self.doors = root, programs, dialect, doors
        self.zel_directory = os.path.join(root, "ZEL")
        self.node = os.path.join(root, "NODE")
        self.menu_directory = menu_directory or self.zel_directory
        name = "DOORS.ANS" if dialect == "ansi" else "DOORS.MNU"
        self.menu = os.path.join(self.menu_directory, name)
        self.database = os.path.join(self.zel_directory, "ZEL.DAT")
        self.configuration = os.path.join(self.zel_directory, "ZEL.CFG")
        self.log = os.path.join(self.zel_directory, "ERROR.LOG")
        # The usage history's file, and whether runs keep it (they must not make it
        # where it is off).
        self.history = os.path.join(self.zel_directory, "USAGE.LOG")
        self.history_on = history
        # The all-time top list, the web page and the recent list each run rewrites,
        # where named, and the summary of the history the last two are made of.
        self.display_files = []
        if display_files:
            self.display_files = [os.path.join(self.menu_directory, "TOPDOORS.BBS"),
                                  os.path.join(self.zel_directory, "index.html"),
                                  os.path.join(self.menu_directory, "RECENT.BBS")]
        self.summary = os.path.join(self.zel_directory, "USAGE.SUM")
        # Each door's top players, "###" the door's number.
        self.door_players = (os.path.join(self.menu_directory, "PLAYR###.BBS")
                             if display_files else None)

    def door_files(self, door):
        """The door's top players and the summary's file of its callers."""
        return [self.door_players.replace("###", "%03d" % door),
                os.path.join(self.zel_directory, "USAGESUM", "DOOR%04d.SUM" % door)]

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def caller_file(self):
        name = "PCBOARD.SYS" if self.dialect == "pcb" else "USERINFO.DAT"
        return os.path.join(self.node, name)

    def zel_command(self, door, caller=None):
        return [self.programs.zel, str(door), self.zel_directory, caller or self.caller_file()]

    def launcher_command(self, door, *program):
        return [self.programs.zel_door, str(door), self.zel_directory, self.caller_file(),
                "--"] + list(program)

    def setup(self, *arguments):
        subprocess.run([self.programs.zel_setup] + list(arguments), check=True,
                       capture_output=True, cwd=self.root)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as file:
        file.write(data)


def snapshot(root):
    """Every file under `root` with its bytes, and every directory."""
    files, directories = {}, set()
    for directory, _, names in os.walk(root):
        directories.add(directory)
        for name in names:
            path = os.path.join(directory, name)
            with open(path, "rb") as file:
                files[path] = file.read()
    return files, directories


def write_caller_files(tree):
    write(os.path.join(tree.node, "PCBOARD.SYS"), zel_files.pcboard_sys(CALLER))
    write(os.path.join(tree.node, "USERINFO.DAT"), CALLER + b"\r\n")


def prepare_zel_directory(tree, with_menu, deleted=(2,)):
    """ZEL.CFG as init writes it, a ZEL.DAT of varied uses, the caller files, and the
    menu of a first run when asked."""
    os.makedirs(tree.zel_directory)
    os.makedirs(tree.menu_directory, exist_ok=True)
    arguments = ["init", tree.zel_directory, "--dialect", tree.dialect]
    if tree.menu_directory != tree.zel_directory:
        arguments += ["--menu", tree.menu]
    tree.setup(*arguments)
    if not tree.history_on:
        tree.setup("config", tree.zel_directory, "history", "off")
    for setting, path in zip(("top-doors", "web", "recent"), tree.display_files):
        tree.setup("config", tree.zel_directory, setting, path, "--no-menu")
    if tree.door_players:
        tree.setup("config", tree.zel_directory, "top-players-door", tree.door_players,
                   "--no-menu")
    write(tree.database, zel_files.database_bytes(tree.doors, deleted))
    write_caller_files(tree)
    if with_menu:
        subprocess.run(tree.zel_command(1), check=True, capture_output=True)


def run_checks(tree, old, new, door, in_place=False, launcher=False):
    """A run that counts one use of `door` and writes the menu; with `launcher`, the
    visit's end follows its use in the history."""
    record = door + 1
    if zel_files.times_used(zel_files.text_of(zel_files.record_at(new[tree.database], record))) != \
            zel_files.times_used(zel_files.text_of(zel_files.record_at(old[tree.database], record))) + 1:
        raise AssertionError("the recorded run did not count the use of door %d" % door)
    menu_check = (invariants.BlockWise(tree.menu, old[tree.menu], new[tree.menu], "the menu")
                  if in_place else
                  invariants.WholeFile(tree.menu, {old.get(tree.menu), new[tree.menu]}, "the menu"))
    files = [invariants.Records(tree.database, old[tree.database], new[tree.database], [door]),
             menu_check,
             invariants.WholeFile(tree.configuration, {old[tree.configuration]}, "ZEL.CFG"),
             invariants.AppendedLog(tree.log, old.get(tree.log), new.get(tree.log), "ERROR.LOG")]
    durable = {tree.database: new[tree.database], tree.menu: new[tree.menu]}
    for path in tree.display_files:
        files.append(invariants.WholeFile(path, {old.get(path), new[path]},
                                          os.path.basename(path)))
        durable[path] = new[path]
    if tree.display_files and tree.history_on:
        # A first summary's lock is taken on an empty file, which every reader takes
        # for no summary.
        first = {b""} if tree.summary not in old else set()
        files.append(invariants.WholeFile(tree.summary,
                                          {old.get(tree.summary), new[tree.summary]} | first,
                                          "USAGE.SUM"))
        durable[tree.summary] = new[tree.summary]
        for path, what in zip(tree.door_files(door), ("the door's top players",
                                                      "USAGESUM's file of the door")):
            files.append(invariants.WholeFile(path, {old.get(path), new[path]}, what))
            durable[path] = new[path]
    new_record = zel_files.record_at(new[tree.database], record)
    pairs = [invariants.MenuBeforeCount(tree.menu, tree.database, new[tree.menu], record,
                                        new_record)]
    if tree.history_on:
        history = new.get(tree.history, b"")
        # The appended lines: the heading of a first run, its use, a launcher's end.
        line_start = len(old.get(tree.history) or b"")
        use_line = history[line_start:history.index(b"\n", line_start) + 1]
        if zel_files.use_door(use_line.rstrip(b"\r\n")) is None:
            line_start += len(use_line)
            use_line = history[line_start:history.index(b"\n", line_start) + 1]
        if zel_files.history_uses(history) != zel_files.history_uses(old.get(tree.history)) + [door]:
            raise AssertionError("the recorded run did not append door %d's use to the history"
                                 % door)
        files.append(invariants.AppendedLines(tree.history, old.get(tree.history), history,
                                              "the usage history"))
        durable[tree.history] = history
        pairs.append(invariants.LineAfterCount(tree.history, tree.database, use_line,
                                               line_start, record, new_record))
        if launcher:
            end_line = history[line_start + len(use_line):]
            if zel_files.end_door(end_line.rstrip(b"\r\n")) != door:
                raise AssertionError("the recorded launcher did not append the end of door %d's "
                                     "visit after its use" % door)
            files.append(invariants.EndAfterUse(tree.history, use_line, line_start, end_line,
                                                line_start + len(use_line)))
        elif use_line != history[line_start:]:
            raise AssertionError("the recorded run appended more than its use to the history")
    else:
        files.append(invariants.WholeFile(tree.history, {None}, "USAGE.LOG, the history off,"))
    return Checks(files=files, durable=durable, pairs=pairs)


def failed_run_checks(tree, old, new):
    """A run that fails: ZEL.DAT and the menu as they were, one more log entry."""
    if new[tree.database] != old[tree.database] or new.get(tree.menu) != old.get(tree.menu):
        raise AssertionError("the failing run changed ZEL.DAT or the menu")
    if len(zel_files.log_entries(new.get(tree.log, b""))[0]) != \
            len(zel_files.log_entries(old.get(tree.log, b""))[0]) + 1:
        raise AssertionError("the failing run logged no entry")
    return Checks(
        files=[invariants.Records(tree.database, old[tree.database], new[tree.database]),
               invariants.WholeFile(tree.menu, {old.get(tree.menu)}, "the menu"),
               invariants.WholeFile(tree.configuration, {old[tree.configuration]}, "ZEL.CFG"),
               invariants.WholeFile(tree.history, {old.get(tree.history)}, "the usage history"),
               invariants.AppendedLog(tree.log, old.get(tree.log), new.get(tree.log), "ERROR.LOG")],
        durable={}, ended_with_success=False)


def setup_checks(tree, old, new, database=True, configuration=False, history=False):
    """A zel-setup command that rewrites ZEL.DAT's records or replaces a file whole."""
    files = [invariants.AppendedLog(tree.log, old.get(tree.log), new.get(tree.log), "ERROR.LOG")]
    durable = {}
    if history:
        files.append(invariants.WholeFile(tree.history, {old.get(tree.history),
                                                         new[tree.history]}, "the usage history"))
        durable[tree.history] = new[tree.history]
    else:
        files.append(invariants.WholeFile(tree.history, {old.get(tree.history)},
                                          "the usage history"))
    if database == "whole":
        files.append(invariants.WholeFile(tree.database, {old.get(tree.database),
                                                          new[tree.database]}, "ZEL.DAT"))
    elif database:
        files.append(invariants.Records(tree.database, old[tree.database], new[tree.database]))
    else:
        files.append(invariants.WholeFile(tree.database, {old[tree.database]}, "ZEL.DAT"))
    if database:
        durable[tree.database] = new[tree.database]
    allowed = {old.get(tree.configuration), new[tree.configuration]} if configuration else \
        {old[tree.configuration]}
    files.append(invariants.WholeFile(tree.configuration, allowed, "ZEL.CFG"))
    if configuration:
        durable[tree.configuration] = new[tree.configuration]
    return Checks(files=files, durable=durable)


def prepare_in_place(tree):
    """A menu directory that takes no new file, the menu in it writable: runs by
    another user than the directory's rewrite the menu in place."""
    prepare_zel_directory(tree, with_menu=True)
    hand_over(tree)


def hand_over(tree):
    for directory, names, files in os.walk(tree.root):
        os.chown(directory, NOBODY, NOBODY)
        for name in files:
            os.chown(os.path.join(directory, name), NOBODY, NOBODY)
    os.chown(tree.menu_directory, 0, 0)
    os.chmod(tree.menu_directory, 0o755)
    os.chmod(tree.menu, 0o666)


def doors_list(tree, doors):
    write(os.path.join(tree.node, "doors.txt"),
          b"".join(b"Door number %d\n" % door for door in range(1, doors + 1)))


def history_near_block_end(tree, before_end=20):
    """The history's lines (a use each, of yesterday) made to end `before_end` bytes
    short of a 4 KiB block, so that the next line crosses into the next block."""
    with open(tree.history, "rb") as file:
        history = file.read()
    yesterday = datetime.date.today() - datetime.timedelta(days=1)
    block = zel_files.DISK_BLOCK
    target = (len(history) // block + 1) * block - before_end
    while target - len(history) > 80:
        history += zel_files.use_line(yesterday, 5, second=len(history) % 86400)
    short = target - len(history) - len(zel_files.use_line(yesterday, 6, b""))
    history += zel_files.use_line(yesterday, 6, b"X" * short)
    write(tree.history, history)


def normal_run(dialect, doors, door, with_menu, name=None, history=True, line_across=False,
               menu_apart=False, display_files=False):
    def prepare(tree):
        prepare_zel_directory(tree, with_menu)
        if line_across:
            history_near_block_end(tree)

    return Scenario(
        name=name or "run-%s-%d" % (dialect, doors),
        what="zel counts door %d of %d in the %s dialect (%s, %s)" % (
            door, doors, dialect, "menu rewritten" if with_menu else "first menu",
            "the history off" if not history else
            "its history line across a block boundary" if line_across else
            "a history line more" if with_menu else "the history's first line") +
            (", the top list and the web page too" if display_files else ""),
        prepare=prepare,
        command=lambda tree: tree.zel_command(door),
        checks=lambda tree, old, new: run_checks(tree, old, new, door),
        doors=doors, dialect=dialect, recovery_door=door, history=history,
        menu_apart=menu_apart, display_files=display_files)


def launcher_run(doors, door, name):
    """zel-door around a door that ends at once: the use counted as zel counts it, then
    the visit's end."""
    return Scenario(
        name=name,
        what="zel-door counts door %d of %d, runs the door and appends the visit's end" % (
            door, doors),
        prepare=lambda tree: prepare_zel_directory(tree, with_menu=True),
        command=lambda tree: tree.launcher_command(door, "true"),
        checks=lambda tree, old, new: run_checks(tree, old, new, door, launcher=True),
        doors=doors, recovery_door=door)


def failed_run(name, what, door, caller=None, failed_before=False):
    def prepare(tree):
        prepare_zel_directory(tree, with_menu=True)
        if failed_before:
            subprocess.run(tree.zel_command(door, caller and tree.path(*caller)), capture_output=True)

    return Scenario(name, what, prepare,
                    lambda tree: tree.zel_command(door, caller and tree.path(*caller)),
                    failed_run_checks, doors=10, recovery_door=4)


def setup_edit(name, what, arguments, database=True, configuration=False):
    """A zel-setup command on a ZEL directory of 300 doors and its menu: arguments after
    the directory."""
    return Scenario(name, what, lambda tree: prepare_zel_directory(tree, with_menu=True),
                    lambda tree: [tree.programs.zel_setup, arguments[0], tree.zel_directory] +
                    arguments[1:],
                    lambda tree, old, new: setup_checks(tree, old, new, database, configuration))


KEPT_DAYS = 30


def prepare_old_history(tree):
    """A history of 300 uses from 100 to 41 days ago and 60 of the last 20 days."""
    prepare_zel_directory(tree, with_menu=True)
    today = datetime.date.today()
    history = zel_files.HISTORY_HEADING
    for number in range(360):
        age = 100 - number // 5 if number < 300 else 20 - (number - 300) // 3
        history += zel_files.use_line(today - datetime.timedelta(days=age), number % 9 + 1,
                                      b"CALLER %d" % number, second=number * 97)
    write(tree.history, history)


def keep_checks(tree, old, new):
    first_kept = datetime.date.today() - datetime.timedelta(days=KEPT_DAYS - 1)
    kept = [line for line in old[tree.history].split(b"\n")[1:-1]
            if datetime.date.fromisoformat(line[:10].decode()) >= first_kept]
    if new.get(tree.history) != zel_files.HISTORY_HEADING + b"".join(l + b"\n" for l in kept):
        raise AssertionError("history --keep did not keep exactly the uses of the kept days")
    return setup_checks(tree, old, new, database=False, history=True)


def prepare_init(tree, doors):
    os.makedirs(tree.zel_directory)
    write_caller_files(tree)
    doors_list(tree, doors)


def init_command(tree, *options):
    return [tree.programs.zel_setup, "init", tree.zel_directory] + list(options) + [
        "--doors", os.path.join(tree.node, "doors.txt")]


def scenarios():
    table = []
    for dialect in ("pcb", "default", "pipe", "ansi"):
        table.append(normal_run(dialect, 10, 3, with_menu=False))
        table.append(normal_run(dialect, 3000, 1234, with_menu=True))
    # Door 292's record lies across the boundary of the file's fifth and sixth 4 KiB
    # blocks, the bytes a use changes on both sides of it; the history line the run
    # appends lies across its first two.
    table.append(normal_run("pcb", 3000, 292, with_menu=True, name="run-pcb-3000-across",
                            line_across=True))
    table.append(normal_run("pcb", 10, 3, with_menu=True, name="run-pcb-10-history-off",
                            history=False))
    # The menu in a directory of its own: only the history's own sync of the ZEL
    # directory makes the new file's name last.
    table.append(normal_run("default", 10, 3, with_menu=False, name="run-default-10-menu-apart",
                            menu_apart=True))
    # The display files a run writes after its menu: the first ones, in the menu's
    # own directory and in the ZEL directory, and ones replaced.
    table.append(normal_run("ansi", 10, 3, with_menu=False, name="run-ansi-10-display-files",
                            menu_apart=True, display_files=True))
    table.append(normal_run("pcb", 300, 7, with_menu=True, name="run-pcb-300-display-files",
                            display_files=True))
    # The launcher's use and end lines, the first across a block boundary.
    table.append(launcher_run(300, 7, "door-visit-pcb-300"))
    table += [
        failed_run("fail-bad-door", "zel is given door 11 of 10: error 5, logged", 11),
        failed_run("fail-no-caller-file", "zel's caller file is missing: error 53, logged after "
                   "an earlier entry", 1, ("NODE", "NONE.SYS"), failed_before=True),
        Scenario("run-in-place", "zel counts door 5 of 40, its menu rewritten in place "
                 "(the menu's directory takes no new file)",
                 prepare_in_place, lambda tree: tree.zel_command(5),
                 lambda tree, old, new: run_checks(tree, old, new, 5, in_place=True),
                 doors=40, user="nobody", recovery_door=5, menu_apart=True),
        Scenario("setup-init", "zel-setup init of 3000 doors in an empty directory",
                 lambda tree: prepare_init(tree, 3000), init_command,
                 lambda tree, old, new: setup_checks(tree, old, new, "whole", True)),
        Scenario("setup-init-force", "zel-setup init --force of 300 doors over 3000 used ones",
                 lambda tree: (prepare_zel_directory(tree, with_menu=True), doors_list(tree, 300)),
                 lambda tree: init_command(tree, "--force", "--dialect", "default"),
                 lambda tree, old, new: setup_checks(tree, old, new, "whole", True), doors=3000),
        setup_edit("setup-add", "zel-setup add: door 301 after 300", ["add", "New door"]),
        setup_edit("setup-delete", "zel-setup delete: door 7 of 300", ["delete", "7"]),
        setup_edit("setup-reset", "zel-setup reset: door 9 of 300", ["reset", "9"]),
        setup_edit("setup-reset-all", "zel-setup reset --all: every door of 300",
                   ["reset", "--all"]),
        setup_edit("setup-config", "zel-setup config: a new title code in ZEL.CFG",
                   ["config", "title-code", "@X0E"], database=False, configuration=True),
        Scenario("setup-history-keep", "zel-setup history --keep %d: 300 older uses of 360 "
                 "dropped" % KEPT_DAYS, prepare_old_history,
                 lambda tree: [tree.programs.zel_setup, "history", tree.zel_directory, "--keep",
                               str(KEPT_DAYS)], keep_checks),
    ]
    return table


def tree_for(scenario, root, programs):
    menu_directory = os.path.join(root, "ZEL", "MENUS") if scenario.menu_apart else None
    return Tree(root, programs, scenario.dialect, scenario.doors, menu_directory,
                scenario.history, scenario.display_files)


def after_materialising(scenario, tree):
    """A state is written by root: a scenario run by another user gets its tree back."""
    if scenario.user == "nobody":
        hand_over(tree)
