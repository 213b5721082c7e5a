#!/bin/sh
# Runs every benchmark program in the given folder; further arguments go to each program
# (--benchmark_min_time=0.2, say). Exits non-zero when a program fails, naming it.
bin=${1:?usage: run-all.sh BIN_DIR [benchmark arguments...]}
shift
failed=""
found=0
for b in "$bin"/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  "$b" "$@" || failed="$failed $(basename "$b")"
done
if [ "$found" -eq 0 ]; then
  echo "run-all.sh: no benchmark programs in $bin" >&2
  exit 1
fi
if [ -n "$failed" ]; then
  echo "run-all.sh: failed:$failed" >&2
  exit 1
fi
exit 0
