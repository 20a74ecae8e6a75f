// What a program of this system makes sure of before it opens anything.
#pragma once

namespace zel {

// On POSIX hosts: opens /dev/null on whichever of the descriptors 0, 1 and 2 is closed, so that
// no file the program opens later can become its standard input, output or
// error (a started program may find them closed: "zel ... 1>&-"); the program
// then behaves as with them on /dev/null; and lets a write beyond the
// file-size limit fail as a full disk (EFBIG) rather than end the process.
// Returns false when a closed descriptor could not be opened: the program must
// then open no file at all.
[[nodiscard]] bool prepareProcess();

}  // namespace zel
