#!/usr/bin/env bash
# The input probes, the stacking guard and the compositing check share one X connection of the
# program's own: besides Qt's connection the program holds exactly one more.
source "$(dirname "$0")/lib.sh"
need ss
start_xvfb 1920x1080
XVFB_PID=${PIDS[0]}
start_program
sleep 0.5

# Unix stream sockets: the server's end of each connection has the server's pid, and the client's
# end names the server's end as its peer.
connections=$(ss -xpn | awk -v srv="pid=$XVFB_PID," -v cli="pid=$QM_PID," '
    index($0, srv) { server[$6] = 1 }
    index($0, cli) { peer[$8] = 1 }
    END { n = 0; for (p in peer) if (p in server) n++; print n }')
[ "$connections" == 2 ] || fail "the program holds $connections X connections, expected Qt's and one"
quit_program
echo "PASS: one X connection besides Qt's"
