"""The persistence model on small cases whose crash states can be listed by hand."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from disk_model import BLOCK, Disk, Inode  # noqa: E402
import invariants  # noqa: E402
import zel_files  # noqa: E402


def contents(disk, path):
    """What `path` may hold after a crash now, over every namespace (None: absent)."""
    found = set()
    for names in disk.namespaces()[0]:
        inode = names.get(path)
        found |= {None} if inode is None else inode.variants()[0]
    return found


class InodeTest(unittest.TestCase):
    def test_unsynced_blocks_are_kept_or_lost_each_on_its_own(self):
        inode = Inode(1, b"o" * (2 * BLOCK))
        inode.write(BLOCK - 1, b"nn")
        variants, exhaustive = inode.variants()
        self.assertTrue(exhaustive)
        old = b"o" * (2 * BLOCK)
        self.assertEqual(variants, {old, old[:BLOCK - 1] + b"n" + old[BLOCK:],
                                    old[:BLOCK] + b"n" + old[BLOCK + 1:],
                                    old[:BLOCK - 1] + b"nn" + old[BLOCK + 1:]})
        inode.sync()
        self.assertEqual(inode.variants()[0], {old[:BLOCK - 1] + b"nn" + old[BLOCK + 1:]})

    def test_a_block_keeps_one_of_its_versions_and_the_length_one_of_its_lengths(self):
        inode = Inode(1, b"")
        inode.write(0, b"ab")
        inode.write(2, b"cd")
        self.assertEqual(inode.variants()[0], {b"", b"\0\0", b"ab", b"\0\0\0\0", b"ab\0\0", b"abcd"})

    def test_many_blocks_are_sampled_one_choice_away_from_either_end(self):
        inode = Inode(1, bytes(64 * BLOCK))
        inode.write(0, b"n" * (64 * BLOCK))
        variants, exhaustive = inode.variants()
        self.assertFalse(exhaustive)
        self.assertIn(bytes(64 * BLOCK), variants)
        self.assertIn(b"n" * (64 * BLOCK), variants)
        self.assertIn(b"n" * BLOCK + bytes(63 * BLOCK), variants)
        self.assertTrue(inode.may_be(b"n" * (32 * BLOCK) + bytes(32 * BLOCK)))


class DiskTest(unittest.TestCase):
    def setUp(self):
        self.disk = Disk("/r", {"/r/MENU": b"old"}, {"/r"})

    def test_a_rename_may_be_lost_until_its_directory_is_synced(self):
        inode = self.disk.create("/r/MENU.new")
        inode.write(0, b"new")
        inode.sync()
        self.disk.rename("/r/MENU.new", "/r/MENU")
        self.assertEqual(contents(self.disk, "/r/MENU"), {b"old", b"new"})
        self.disk.sync_directory("/r")
        self.assertEqual(contents(self.disk, "/r/MENU"), {b"new"})

    def test_a_rename_whose_create_was_lost_does_nothing(self):
        self.disk.create("/r/MENU.new").write(0, b"new")
        self.disk.rename("/r/MENU.new", "/r/MENU")
        # The new file's bytes were never synced: renamed, it may be empty or cut.
        self.assertEqual(contents(self.disk, "/r/MENU"), {b"old", b"", b"\0\0\0", b"new"})
        self.assertEqual(contents(self.disk, "/r/MENU.new"), {None, b"", b"\0\0\0", b"new"})


class AppendedLinesTest(unittest.TestCase):
    OLD = zel_files.HISTORY_HEADING + b'2026-03-12,09:05:07,3,,"A"\r\n'
    LINE = b'2026-03-12,09:06:41,7,1,"JOHN SMITH"\r\n'

    def test_a_line_is_whole_absent_or_skipped_by_every_reader(self):
        check = invariants.AppendedLines("/r/USAGE.LOG", self.OLD, self.OLD + self.LINE, "h")
        cases = [
            ("absent", self.OLD, None),
            ("whole", self.OLD + self.LINE, None),
            ("cut, no line end", self.OLD + self.LINE[:20], "cut"),
            ("zeros where the length came and the bytes did not", self.OLD + bytes(30), "cut"),
            ("its first bytes zeros, torn across blocks", self.OLD + bytes(9) + self.LINE[9:], "torn"),
            ("its last bytes zeros", self.OLD + self.LINE[:30] + bytes(9), "cut"),
        ]
        for what, variant, skipped in cases:
            with self.subTest(what):
                self.assertIsNone(check._problem(variant))
                self.assertEqual(check.skipped.get(variant), skipped)

    def test_a_line_a_reader_takes_must_be_the_one_written_and_old_lines_stay(self):
        check = invariants.AppendedLines("/r/USAGE.LOG", self.OLD, self.OLD + self.LINE, "h")
        for what, variant in [
                ("another use", self.OLD + self.LINE.replace(b",7,", b",8,")),
                ("the line twice", self.OLD + self.LINE * 2),
                ("an old line lost", zel_files.HISTORY_HEADING + self.LINE)]:
            with self.subTest(what):
                self.assertIsNotNone(check._problem(variant))


class JournalReadingTest(unittest.TestCase):
    def test_a_reader_sees_a_torn_record_completed_and_a_replaced_one_left(self):
        old, new = b"o" * 56, b"n" * 56
        offset = BLOCK - 8
        fnv = zel_files.fnv1a(b"ZELJ" + offset.to_bytes(8, "little") + (56).to_bytes(2, "little")
                              + old + new)
        journal = zel_files.journal_contents(b"ZELJ" + offset.to_bytes(8, "little") +
                                             (56).to_bytes(2, "little") + old + new +
                                             fnv.to_bytes(4, "little"))
        self.assertEqual(journal, (offset, old, new))
        torn = b"n" * 8 + b"o" * 48
        self.assertEqual(zel_files.with_journal(torn, journal, offset), new)
        self.assertEqual(zel_files.with_journal(b"x" * 56, journal, offset), b"x" * 56)
        self.assertIsNone(zel_files.journal_contents(b"ZELJ" + bytes(20)))


if __name__ == "__main__":
    unittest.main()
