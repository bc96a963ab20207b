#!/usr/bin/env bash
# Runs the app ($PELMORA_MEMCHECK_APP, with these arguments) under valgrind's
# memcheck, one report per process in $PELMORA_MEMCHECK_LOG (a --log-file
# pattern with %p). The caller sets Malloc=1, so the JavaScript engine's
# allocations go through malloc, where memcheck sees them. No gdbserver: its
# pipes in /tmp would outlive a run that has to be killed.
exec valgrind --tool=memcheck --vgdb=no --log-file="$PELMORA_MEMCHECK_LOG" "$PELMORA_MEMCHECK_APP" "$@"
