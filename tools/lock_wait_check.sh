#!/usr/bin/env bash
# Another install holds the package manager's lock: tools/setup.sh waits, says so once and goes
# on when the lock is freed (also when it is taken again just before apt-get); given too short a
# wait it fails and says what to do. The same for an install into a locked folder. apt works here
# on a package root of its own (a copy of this machine's package list, no sources), so nothing is
# downloaded and the machine's own locks are never touched; a stub dpkg-query makes setup.sh find
# cmake missing, which apt then finds installed.
#   tools/lock_wait_check.sh HOLD_LOCK     HOLD_LOCK: the hold_lock program of the test build
# Exit 0 when all holds; 77 (a skipped test) where apt is not installed. CTest runs it as lock_wait.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
hold_lock=$(realpath "$1")
for tool in apt-get apt-config dpkg-query flock; do
  command -v "$tool" >/dev/null || { echo "lock_wait_check: $tool is not installed; skipped" >&2; exit 77; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/chainlings-locks-XXXXXX")
holder=
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

mkdir -p "$work"/{dpkg/updates,apt/lists/partial,cache/archives/partial,log,parts,sources,stub}
cp /var/lib/dpkg/status "$work/dpkg/status"
cat >"$work/apt.conf" <<EOF
Dir::State "$work/apt/";
Dir::State::status "$work/dpkg/status";
Dir::Cache "$work/cache/";
Dir::Log "$work/log/";
Dir::Etc::parts "$work/parts/";
Dir::Etc::sourceparts "$work/sources/";
Dir::Etc::sourcelist "/dev/null";
EOF
export APT_CONFIG=$work/apt.conf
cat >"$work/stub/dpkg-query" <<EOF
#!/bin/sh
for last; do :; done
[ "\$last" = cmake ] && exit 1
exec $(command -v dpkg-query) "\$@"
EOF
# With RETAKE set, the first apt-get finds the lists lock just taken by someone else.
cat >"$work/stub/apt-get" <<EOF
#!/bin/sh
echo "\$@" >>"$work/apt-get.calls"
if [ -n "\${RETAKE:-}" ] && [ ! -e "$work/retaken" ]; then
  "$hold_lock" "$work/apt/lists/lock" 3 >"$work/retaken" &
  until grep -q held "$work/retaken"; do sleep 0.1; done
fi
exec $(command -v apt-get) "\$@"
EOF
# setup.sh installs only as root; this package root is the check's own, so any user may.
cat >"$work/stub/id" <<EOF
#!/bin/sh
[ "\$1" = -u ] && echo 0 || exec $(command -v id) "\$@"
EOF
chmod +x "$work/stub/"*

# Starts hold_lock (or, for a folder, another with_folder_lock) in the background; returns once
# it holds the lock.
hold() {
  : >"$work/held"
  "$@" >>"$work/held" &
  holder=$!
  until grep -q held "$work/held"; do
    kill -0 "$holder" 2>/dev/null || { echo "lock_wait_check: could not take the lock: $*" >&2; exit 1; }
    sleep 0.1
  done
}

# check NAME EXPECTED_RC WAIT COMMAND...: runs COMMAND with CHAINLINGS_LOCK_WAIT=WAIT; its
# messages go to $work/NAME.log.
check() {
  local name=$1 expected=$2 wait=$3 rc=0 said before=$failures
  shift 3
  CHAINLINGS_LOCK_WAIT=$wait PATH="$work/stub:$PATH" "$@" >"$work/$name.log" 2>&1 || rc=$?
  said=$(grep -c "waiting up to" "$work/$name.log")
  [ "$rc" = "$expected" ] || fail "$name: exit $rc, expected $expected"
  [ "$said" = 1 ] || fail "$name: said it was waiting $said times, expected once"
  grep -q "(pid $holder) holds" "$work/$name.log" || fail "$name: the holder (pid $holder) is not named"
  if [ "$expected" = 0 ]; then
    grep -q releasing "$work/held" || fail "$name: went on while the lock was still held"
  else
    grep -q "CHAINLINGS_LOCK_WAIT=SECONDS" "$work/$name.log" || fail "$name: the failure does not say what to do"
  fi
  if [ "$failures" -gt "$before" ]; then
    sed "s/^/  $name: /" "$work/$name.log" >&2
  fi
}

hold "$hold_lock" "$work/dpkg/lock-frontend" 20
check setup_gives_up 1 2 "$root/tools/setup.sh"
[ -s "$work/apt-get.calls" ] && fail "setup_gives_up: ran apt-get while the lock was held"
check setup_waits 0 600 "$root/tools/setup.sh"
grep -q "install .*cmake" "$work/apt-get.calls" || fail "setup_waits: apt-get did not install"
wait "$holder"
holder=

# The lock is taken again between the wait and apt-get: apt-get fails on it, the set-up waits for
# it and runs apt-get again.
: >"$work/apt-get.calls"
rc=0
RETAKE=1 PATH="$work/stub:$PATH" "$root/tools/setup.sh" >"$work/retake.log" 2>&1 || rc=$?
[ "$rc" = 0 ] || fail "retake: exit $rc, expected 0"
[ "$(grep -c "waiting up to" "$work/retake.log")" = 1 ] || fail "retake: did not say once that it was waiting"
grep -q "hold_lock (pid [0-9]*) holds $work/apt/lists/lock" "$work/retake.log" || fail "retake: the holder is not named"
[ "$(grep -c " update " "$work/apt-get.calls")" = 2 ] || fail "retake: apt-get update did not run again"
grep -q releasing "$work/retaken" || fail "retake: went on while the lock was still held"
[ "$rc" = 0 ] && [ "$failures" = 0 ] || sed "s/^/  retake: /" "$work/retake.log" >&2

mkdir "$work/folder"
hold bash -c '. "$1"; with_folder_lock "$2" sh -c "echo held; sleep 4; echo releasing"' - "$root/tools/lock_wait.sh" "$work/folder"
check folder_gives_up 1 1 bash -c '. "$1"; with_folder_lock "$2" true' - "$root/tools/lock_wait.sh" "$work/folder"
check folder_waits 0 600 bash -c '. "$1"; with_folder_lock "$2" true' - "$root/tools/lock_wait.sh" "$work/folder"
wait "$holder"
holder=

[ "$failures" = 0 ] && echo "lock_wait_check: waited, said so once, went on, tried again on a lock taken anew; gave up with what to do"
exit $((failures > 0))
