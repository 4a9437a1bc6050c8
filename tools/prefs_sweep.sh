#!/usr/bin/env bash
# The save under failure: the game loads a prefs file of 24 records and saves it once (a level
# button press), while strace makes one of the store's system calls fail (EIO, ENOSPC, EACCES,
# EMFILE) or kills the game at it. After every run the next run must load the old table or the new
# one, whole, never less; an injected error must leave a PlayerPrefs line in the log, and only a
# kill may end the game.
#   tools/prefs_sweep.sh [GAME]      GAME defaults to build/chainlings; prints the table of runs
# Exit 0 when nothing was lost and nothing crashed; 77 when strace is missing or may not trace (a
# skipped test). CTest runs it as prefs_error_sweep.
set -uo pipefail
game=$(realpath "${1:-build/chainlings}")
command -v strace >/dev/null || { echo "prefs_sweep: strace is not installed (apt-get install strace)" >&2; exit 77; }
strace -qq -o /dev/null true 2>/dev/null || { echo "prefs_sweep: strace cannot trace here (ptrace refused)" >&2; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/chainlings-sweep-XXXXXX")
trap 'rm -rf "$work"' EXIT

old_table() {
  local records=() level
  for level in 1 2 3 4 5 6 7 8; do
    records+=("LevelHighScore-$level : $((level * 1000)) : System.Int32" "LevelStar-$level : 3 : System.Int32"
              "LevelUnlocked-$((level + 1)) : True : System.Boolean")
  done
  local IFS=';'
  printf '%s' "${records[*]}" | sed 's/;/ ; /g'
}

script='frames 30
press MapCanvas/ScrollView/Pages/Page1/Level1
frames 5'

# One run in a fresh data folder; STRACE_ARGS (an array) says what to inject. Sets `file`, `exit`.
play() {
  local dir=$1
  rm -rf "$dir" && mkdir -p "$dir/data"
  old_table >"$dir/data/PlayerPrefs.txt"
  # In a subshell whose own stderr is quiet: a killed game is no news to the terminal.
  (
    "${strace_args[@]}" "$game" --headless --seed 1 --data-dir "$dir/data" --scene LevelSelect --script - \
      <<<"$script" >"$dir/answers" 2>"$dir/log"
    echo $? >"$dir/exit"
  ) 2>/dev/null
  exit=$(cat "$dir/exit")
}

# The table the next run of the game loads from the folder, as the console shows it.
next_load() {
  "$game" --headless --data-dir "$1" --script - <<<prefs 2>/dev/null | sed 's/^{"path":"[^"]*",//'
}

strace_args=()
play "$work/clean"
new=$(next_load "$work/clean/data")
mkdir -p "$work/old"
old_table >"$work/old/PlayerPrefs.txt"
old=$(next_load "$work/old")
if [ "$new" = "$old" ] || [ $exit -ne 0 ] || [ -z "$old" ]; then
  echo "prefs_sweep: the run without failures did not save (exit $exit)" >&2
  cat "$work/clean/log" >&2
  exit 1
fi

# syscall, the path it works on (relative to the data folder), a call made to fail beforehand, what
# the call does there
sites=(
  "newfstatat|PlayerPrefs.txt||look at the file at loading"
  "openat|PlayerPrefs.txt||open the file at loading"
  "read|PlayerPrefs.txt||read the file at loading"
  "unlink|PlayerPrefs.txt.tmp||remove a stale temp file"
  "openat|PlayerPrefs.txt.tmp||create the temp file"
  "write|PlayerPrefs.txt.tmp||write the temp file"
  "fsync|PlayerPrefs.txt.tmp||flush the temp file"
  "unlink|PlayerPrefs.txt.bak||remove the old backup"
  "link|PlayerPrefs.txt.bak||give the file its backup name"
  "rename|PlayerPrefs.txt|link|move the file to the backup (no links)"
  "rename|PlayerPrefs.txt.tmp||rename the temp file over the file"
  "fsync|.||flush the directory"
)
faults=(EIO ENOSPC EACCES EMFILE KILL)

printf '%-11s %-20s' syscall path
for fault in "${faults[@]}"; do printf ' %-7s' "$fault"; done
printf '\n'
runs=0 losses=0 crashes=0 silent=0 injected=0
for site in "${sites[@]}"; do
  IFS='|' read -r call target before what <<<"$site"
  printf '%-11s %-20s' "$call" "$target"
  for fault in "${faults[@]}"; do
    dir=$work/$call-${target//\//_}-$fault
    path=$dir/data/$target
    [ "$target" = . ] && path=$dir/data
    if [ "$fault" = KILL ]; then action=signal=KILL; else action=error=$fault; fi
    strace_args=(strace -f -qq -o "$dir.trace" -P "$path" -e trace="$call${before:+,$before}")
    [ -n "$before" ] && strace_args+=(-e inject="$before:error=EPERM")
    strace_args+=(-e inject="$call:$action:when=1")
    play "$dir"
    runs=$((runs + 1))
    hit=0
    grep -q "^[0-9]* *$call(.*INJECTED" "$dir.trace" 2>/dev/null && hit=1
    [ "$fault" = KILL ] && grep -q 'killed by SIGKILL' "$dir.trace" 2>/dev/null && hit=1
    injected=$((injected + hit))
    got=$(next_load "$dir/data")
    # The worst of what went wrong is shown: a loss, then a crash, then silence.
    verdict=new
    [ "$got" = "$old" ] && verdict=old
    if [ "$fault" != KILL ] && [ $hit -eq 1 ] && ! grep -q 'PlayerPrefs: ' "$dir/log"; then
      verdict=SILENT
      silent=$((silent + 1))
    fi
    if [ "$fault" != KILL ] && [ $exit -ne 0 ]; then verdict=CRASH; crashes=$((crashes + 1)); fi
    if [ "$got" != "$old" ] && [ "$got" != "$new" ]; then verdict=LOST; losses=$((losses + 1)); fi
    [ $hit -eq 0 ] && verdict="-"
    printf ' %-7s' "$verdict"
    if [ "$verdict" = LOST ] || [ "$verdict" = CRASH ] || [ "$verdict" = SILENT ]; then
      { echo "== $call $target $fault ($what): exit $exit"; cat "$dir/log"; } >>"$work/failures"
    fi
  done
  printf '   %s\n' "$what"
done
echo "old/new: the table the next run loads; -: the call was not reached"
echo "prefs_sweep: $runs runs, $injected faults injected, $losses losses, $crashes crashes, $silent errors without a log line"
[ -f "$work/failures" ] && cat "$work/failures" >&2
[ $losses -eq 0 ] && [ $crashes -eq 0 ] && [ $silent -eq 0 ]
