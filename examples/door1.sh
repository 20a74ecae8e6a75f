#!/bin/sh
# Door 1 of a BBS on Linux, started with the node number: door1.sh NODE
# Records the use in /srv/bbs/zel, then starts the door itself.
node=$1
dropfile=/srv/bbs/node$node/PCBOARD.SYS   # or USERINFO.DAT for the default dialect

# zel's status screen is for the local console, not for the caller: keep it out
# of the caller's session. zel always ends with status 0; its failures go to
# /srv/bbs/zel/ERROR.LOG.
/usr/local/bin/zel 1 /srv/bbs/zel "$dropfile" >/dev/null 2>&1 </dev/null

exec /srv/bbs/doors/chess/chess "$dropfile"
