@ECHO OFF
REM Door 1 of a PCB-dialect BBS: record the use, then start the door.
REM The BBS has written C:\PCB\PCBOARD.SYS for the caller online.
C:\ZEL\ZEL 1 C:\ZEL C:\PCB\PCBOARD.SYS
CD \DOORS\CHESS
CHESS C:\PCB\PCBOARD.SYS
CD \PCB
