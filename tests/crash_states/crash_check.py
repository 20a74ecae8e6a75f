#!/usr/bin/env python3
"""Power loss at any moment: records one run of zel or zel-setup, builds every state
the disk could hold if power were lost after each of its file operations (the model
is in disk_model.py), checks every state against the invariants (invariants.py,
scenarios.py) and runs zel on the states to see that it succeeds there; where the
usage history was left cut or torn, zel-setup stats reads it too.

    crash_check.py --zel BUILD/zel --zel-setup BUILD/zel-setup [--scenario NAME]...
                   [--keep] [--list]

Exit status 0 when no scenario finds a violation, 1 when one does, 2 when the checker
itself could not do its work (a run that did not do what its scenario expects, a call
that the model does not follow), 3 when scenarios that need root were SKIPPED and
ZEL_CI is set (tests/skip.sh: under CI nothing may skip).
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import disk_model  # noqa: E402
import file_trace  # noqa: E402
import invariants  # noqa: E402
import scenarios  # noqa: E402
import zel_files  # noqa: E402

# Whole states a zel run is tried on, at most, a scenario: evenly over the crash points.
MOST_RECOVERY_RUNS = 48
# Histories with a cut or torn end that zel-setup stats reads and a zel run appends
# to, at most, a scenario: one of each kind first.
MOST_SKIPPED_HISTORIES = 4


class Result:
    def __init__(self, scenario):
        self.scenario = scenario
        self.operations = 0
        self.crash_points = 0
        self.states = 0  # crash states built and checked (each namespace and file variant)
        self.all_built = True
        self.recovery_runs = 0
        self.skipped_histories = {}  # "cut" or "torn" -> the variants found
        self.readers_run = 0
        self.violations = []  # (where, what)
        self.seconds = 0.0


def is_temporary(path):
    return path.endswith((".zel-new", "ZEL-NEW.DAT"))


def state_count(namespaces):
    """The crash states the namespaces stand for: each with every variant of its files.
    A temporary's bytes make no other state: no program reads another's temporary (a
    run takes its own up afresh, init removes its own)."""
    total = 0
    for names in namespaces:
        product = 1
        for inode in {inode for path, inode in names.items() if not is_temporary(path)}:
            product *= inode.count()
        total += product
    return total


def shown_count(count):
    return str(count) if count < 10 ** 7 else "~2^%d" % (count.bit_length() - 1)


def check_crash_point(disk, checks, text, result, cache, recovery_states, final):
    namespaces, subsets, exhaustive = disk.namespaces()
    result.crash_points += 1
    result.states += state_count(namespaces)
    result.all_built &= exhaustive
    found = []
    for names in namespaces:
        for check in checks.files:
            found += check.check(names.get(check.path), cache, names)
        for pair in checks.pairs:
            found += pair.check_pair(names.get(pair.shown_path), names.get(pair.database_path))
        if final and checks.ended_with_success:
            for path, expected in checks.durable.items():
                what = os.path.basename(path)
                found += invariants.durable(names.get(path), expected, what)
        recovery_states.add(text, names)
    for what in dict.fromkeys(found):
        result.violations.append((text, what))


def content_key(path, inode, pick):
    """What tells the newest (or the oldest) content of a file apart from another's: a
    change of the file adds a version, a sync starts afresh."""
    if is_temporary(path):
        return path, "temporary"
    if pick == "oldest":
        return path, inode.number, inode.syncs
    return (path, inode.number, inode.syncs, tuple(inode.sizes),
            tuple(sorted((index, len(v)) for index, v in inode.versions.items())))


class RecoveryStates:
    """The whole states a run is tried on: each namespace of each crash point with its
    files at their newest and at their oldest contents, one of each kind."""

    def __init__(self):
        self.seen = set()
        self.states = []  # (crash point, "newest" or "oldest", path -> bytes)

    def add(self, text, names):
        for pick in ("newest", "oldest"):
            key = tuple(sorted(content_key(path, inode, pick) for path, inode in names.items()))
            if key in self.seen:
                continue
            self.seen.add(key)
            self.states.append((text, pick, {path: getattr(inode, pick)()
                                             for path, inode in names.items()}))

    def spread(self, most):
        """At most `most` of them, evenly over the crash points."""
        if len(self.states) <= most:
            return list(self.states)
        step = (len(self.states) - 1) / (most - 1)
        return [self.states[round(i * step)] for i in range(most)]


def materialise(tree, state, directories):
    for entry in os.listdir(tree.root):
        shutil.rmtree(os.path.join(tree.root, entry))
    for directory in sorted(directories):
        os.makedirs(directory, exist_ok=True)
    for path, data in state.items():
        with open(path, "wb") as file:
            file.write(data)


def configured_menu(configuration):
    lines = configuration.split(b"\r\n")
    return lines[1].decode("latin-1") if len(lines) > 1 else None


def recovery_problems(scenario, tree, state, directories):
    """Runs zel on one crash state; what it did wrong."""
    materialise(tree, state, directories)
    scenarios.after_materialising(scenario, tree)
    command = tree.zel_command(scenario.recovery_door)
    if scenario.user:
        command = ["setpriv", "--reuid=%d" % scenarios.NOBODY, "--regid=%d" % scenarios.NOBODY,
                   "--clear-groups"] + command
    finished = subprocess.run(command, capture_output=True, cwd=tree.root, timeout=60)
    after, _ = scenarios.snapshot(tree.root)
    problems = []
    if finished.returncode != 0:
        problems.append("exit status %d" % finished.returncode)
    database = state.get(tree.database)
    configuration = state.get(tree.configuration)
    if configuration is None:
        return problems  # reported as error 53 in ERROR.LOG: init never got that far
    if database is None or len(database) < zel_files.RECORD:
        if b"Please run SETUP first!" not in finished.stdout:
            problems.append("no SETUP message for a state without a database")
        return problems
    if after.get(tree.log) != state.get(tree.log):
        entries = zel_files.log_entries(after.get(tree.log, b""))[0]
        logged = entries[-1].split(b"\r\n")[1:3] if entries else [b"ERROR.LOG changed"]
        problems.append("the run failed: " + " / ".join(line.decode("latin-1") for line in logged))
        return problems
    journal_path = tree.database + zel_files.JOURNAL_SUFFIX
    database = zel_files.with_journal(database, zel_files.journal_contents(state.get(journal_path)))
    if journal_path in after:
        problems.append("left ZEL.DAT's journal behind")
    new_database = after.get(tree.database, b"")
    record = scenario.recovery_door + 1
    before_text = zel_files.text_of(zel_files.record_at(database, record))
    after_text = zel_files.text_of(zel_files.record_at(new_database, record))
    if zel_files.times_used(after_text) != (zel_files.times_used(before_text) or 0) + 1:
        problems.append("door %d's count went from %s to %s" % (
            scenario.recovery_door, zel_files.times_used(before_text), zel_files.times_used(after_text)))
    count = max(zel_files.record_count(database) or 0, len(database) // zel_files.RECORD)
    for number in range(1, count + 1):
        if number != record and zel_files.record_at(database, number) != \
                zel_files.record_at(new_database, number):
            problems.append("the run changed record %d, not its door's" % number)
            break
    menu = configured_menu(configuration)
    if menu is None or menu not in after:
        problems.append("no menu after the run")
    elif zel_files.menu_rows(after[menu]) != zel_files.expected_rows(new_database):
        problems.append("the menu's rows do not show ZEL.DAT's records")
    if menu is not None and menu + ".zel-new" in after:
        problems.append("left the menu's temporary behind")
    for path in tree.display_files:
        if path not in after:
            problems.append("no %s after the run" % os.path.basename(path))
        if path + ".zel-new" in after:
            problems.append("left the temporary of %s behind" % os.path.basename(path))
    return problems + history_problems(tree, scenario.recovery_door, state.get(tree.history),
                                       after.get(tree.history))


def history_problems(tree, door, before, after):
    """What a successful run did wrong to the history: one use more, its own line, the
    heading first (also where a power cut left the file empty or zeros only)."""
    if not tree.history_on:
        return [] if after == before else ["the history is off, yet the run changed USAGE.LOG"]
    if after is None:
        return ["no history after the run"]
    problems = []
    if not after.startswith(zel_files.HISTORY_HEADING):
        problems.append("the history does not begin with its heading")
    if not after.endswith(b"\r\n") or zel_files.use_door(after[:-2].rsplit(b"\n", 1)[-1]) != door:
        problems.append("the history does not end in a whole line of door %d's use" % door)
    uses_before, uses_after = zel_files.history_uses(before), zel_files.history_uses(after)
    if uses_after != uses_before + [door]:
        problems.append("the history went from %d uses to %d, not one more" %
                        (len(uses_before), len(uses_after)))
    return problems


def reader_problems(programs, tree):
    """What zel-setup stats --json, the project's own reader, makes of the history in
    the tree, against the lines a reader must take."""
    finished = subprocess.run([programs.zel_setup, "stats", tree.zel_directory, "--json"],
                              capture_output=True, cwd=tree.root, timeout=60)
    if finished.returncode != 0:
        return ["zel-setup stats failed (status %d): %s" % (
            finished.returncode, finished.stderr.decode("latin-1")[-200:])]
    with open(tree.history, "rb") as file:
        data = file.read()
    read = json.loads(finished.stdout)["history"]
    lines, tail = zel_files.history_lines(data)
    expected = {"uses": len(zel_files.history_uses(data)), "cutLastLine": bool(tail)}
    found = {name: read[name] for name in expected}
    if found != expected:
        return ["zel-setup stats reads the history as %s, not %s" % (found, expected)]
    return []


def skipped_histories(checks):
    """The history variants with a cut or torn end that the checks met."""
    for check in checks.files:
        for variant, kind in getattr(check, "skipped", {}).items():
            yield kind, variant


def try_skipped_histories(scenario, programs, tree, new, directories, result):
    """On a few states whose history a power cut left cut or torn (the rest of the tree
    as the run left it): the project's reader skips what it must, and a run appends a
    line of its own."""
    picked = []
    for kind in ("torn", "cut"):
        picked += [(kind, v) for v in sorted(result.skipped_histories.get(kind, ()))[:1]]
    rest = [(k, v) for k in ("torn", "cut") for v in sorted(result.skipped_histories.get(k, ()))
            if (k, v) not in picked]
    for kind, variant in (picked + rest[::max(1, len(rest) // 2)])[:MOST_SKIPPED_HISTORIES]:
        state = dict(new)
        state[tree.history] = variant
        where = "a run on the state with a %s history line (%d bytes)" % (kind, len(variant))
        materialise(tree, state, directories)
        scenarios.after_materialising(scenario, tree)
        for problem in reader_problems(programs, tree):
            result.violations.append((where, problem))
        for problem in recovery_problems(scenario, tree, state, directories):
            result.violations.append((where, problem))
        result.readers_run += 1
        result.recovery_runs += 1


def run_scenario(scenario, programs, work, keep):
    result = Result(scenario)
    started = time.monotonic()
    root = os.path.join(work, scenario.name)
    os.makedirs(root)
    tree = scenarios.tree_for(scenario, root, programs)
    scenario.prepare(tree)
    old, directories = scenarios.snapshot(root)
    recording = file_trace.record(scenario.command(tree), root,
                                  user=scenario.user)
    new, new_directories = scenarios.snapshot(root)
    result.operations = len(recording.calls)

    # The model must end where the real run ended, or it follows something else.
    final = disk_model.Disk(root, old, directories)
    disk_model.replay(final, recording.calls, root, lambda disk, text: None)
    modelled = {path: bytes(inode.data) for path, inode in final.names.items()}
    if modelled != new:
        differing = sorted(set(modelled) ^ set(new) | {p for p in modelled if modelled.get(p) != new.get(p)})
        raise AssertionError("the model of the run ends apart from the disk at: " +
                             ", ".join(os.path.relpath(p, root) for p in differing))
    checks = scenario.checks(tree, old, new)
    if checks.ended_with_success and recording.exit_status != 0:
        raise AssertionError("the recorded run ended with status %d: %s" %
                             (recording.exit_status, recording.stdout[-300:]))

    disk = disk_model.Disk(root, old, directories)
    cache, recovery_states = {}, RecoveryStates()
    check_crash_point(disk, checks, "before the run", result, cache, recovery_states, False)
    disk_model.replay(disk, recording.calls, root,
                      lambda d, text: check_crash_point(d, checks, "after " + text, result, cache,
                                                        recovery_states, False))
    check_crash_point(disk, checks, "after the run ended", result, cache, recovery_states, True)
    for kind, variant in skipped_histories(checks):
        result.skipped_histories.setdefault(kind, set()).add(variant)

    candidates = recovery_states.spread(MOST_RECOVERY_RUNS)
    for text, pick, state in candidates:
        for problem in recovery_problems(scenario, tree, state, directories | new_directories):
            result.violations.append(("a run on the state %s (%s files)" % (text, pick),
                                      problem))
        result.recovery_runs += 1
    try_skipped_histories(scenario, programs, tree, new, directories | new_directories, result)
    if not keep:
        shutil.rmtree(root, ignore_errors=True)
    result.seconds = time.monotonic() - started
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--zel", help="the zel to check")
    parser.add_argument("--zel-setup", help="the zel-setup to check")
    parser.add_argument("--zel-door", help="the zel-door to check (its scenarios need it)")
    parser.add_argument("--scenario", action="append", help="run only these (repeatable)")
    parser.add_argument("--list", action="store_true", help="list the scenarios and stop")
    parser.add_argument("--keep", action="store_true", help="keep the scenario trees")
    parser.add_argument("--work", help="where the trees go (default: /dev/shm, else /tmp)")
    arguments = parser.parse_args()

    table = scenarios.scenarios()
    if arguments.list:
        for scenario in table:
            print("%-22s %s" % (scenario.name, scenario.what))
        return 0
    if not (arguments.zel and arguments.zel_setup):
        parser.error("--zel and --zel-setup name the programs to check")
    if arguments.scenario:
        unknown = set(arguments.scenario) - {s.name for s in table}
        if unknown:
            print("no such scenario: " + ", ".join(sorted(unknown)), file=sys.stderr)
            return 2
        table = [s for s in table if s.name in arguments.scenario]
    base = arguments.work or ("/dev/shm" if os.path.isdir("/dev/shm") else tempfile.gettempdir())
    work = tempfile.mkdtemp(prefix="zel-crash-", dir=base)
    os.chmod(work, 0o755)
    # Copies the other user's runs can reach: the build may lie in a home directory
    # that only its owner may enter.
    shelf = os.path.join(work, "programs")
    os.mkdir(shelf)
    copies = []
    for program in (arguments.zel, arguments.zel_setup, arguments.zel_door):
        if program is None:
            copies.append(None)
            continue
        copies.append(shutil.copy2(program, os.path.join(shelf, os.path.basename(program))))
        os.chmod(copies[-1], 0o755)
    programs = scenarios.Programs(*copies)
    print("%-28s %6s %6s %12s %5s %6s %6s   (blocks of %d bytes)" % (
        "scenario", "calls", "points", "states", "runs", "faults", "sec", disk_model.BLOCK))
    total_violations = 0
    skipped = []
    try:
        for scenario in table:
            if scenario.name.startswith("door-visit") and not programs.zel_door:
                print("%-28s SKIPPED: needs --zel-door" % scenario.name)
                skipped.append(scenario.name)
                continue
            if scenario.user and os.geteuid() != 0:
                print("%-28s SKIPPED: runs as %s, which needs root" % (scenario.name, scenario.user))
                skipped.append(scenario.name)
                continue
            try:
                result = run_scenario(scenario, programs, work, arguments.keep)
            except (AssertionError, disk_model.UnsupportedCall, ValueError,
                    subprocess.CalledProcessError) as failure:
                print("%s: the checker could not do its work: %s" % (scenario.name, failure))
                return 2
            total_violations += len(result.violations)
            print("%-28s %6d %6d %12s %5d %6d %6.1f" % (
                scenario.name, result.operations, result.crash_points,
                shown_count(result.states) + ("" if result.all_built else "*"), result.recovery_runs,
                len(result.violations), result.seconds))
            if result.skipped_histories:
                print("    the history: %s; zel-setup stats and a run tried on %d of them" % (
                    ", ".join("%d variant(s) %s" % (len(v), k) for k, v in
                              sorted(result.skipped_histories.items())), result.readers_run))
            for where, what in result.violations[:12]:
                print("    %s: %s" % (where, what))
            if len(result.violations) > 12:
                print("    ... and %d more" % (len(result.violations) - 12))
    finally:
        if not arguments.keep:
            shutil.rmtree(work, ignore_errors=True)
    print("calls: file calls recorded; points: crash points (before the run, after each "
          "call, after its end);\nstates: crash states checked, each set of names the "
          "directories may keep with every\ncontent its files may have (ZEL.DAT checked record "
          "by record, a menu in place block by block,\nother files whole; a * where more than "
          "%d sets of names were cut to a sample); runs: whole\nstates a zel run was tried on; "
          "faults: invariants broken (crash point and what)" % disk_model.MOST_NAMESPACES)
    if total_violations:
        print("%d violation(s)" % total_violations)
        return 1
    print("no violation")
    if skipped and os.environ.get("ZEL_CI"):
        print("%d scenario(s) SKIPPED (%s); under CI (ZEL_CI is set) none may be" % (
            len(skipped), ", ".join(skipped)))
        return 3
    return 0


if __name__ == "__main__":
    sys.exit(main())
