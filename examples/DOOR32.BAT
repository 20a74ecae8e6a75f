@ECHO OFF
REM Door 2 of a board that writes DOOR32.SYS for the caller online, here for
REM node 1 in C:\BBS\NODE1: record the use, then start the door.
C:\ZEL\ZEL 2 C:\ZEL C:\BBS\NODE1\DOOR32.SYS
CD \DOORS\TRIVIA
TRIVIA C:\BBS\NODE1\DOOR32.SYS
CD \BBS
