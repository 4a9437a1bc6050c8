#!/usr/bin/env bash
# The save and the replays under failure. Three runs are swept: the game loads a prefs file of 24
# records and saves it once (a level button press), the same where files cannot have a second name
# (link fails, as on the web), and the bot wins level 1 in a folder that already
# holds a best replay of the level and 20 attempts (the win saves the prefs twice and writes an
# attempt and a new best). A clean run under strace lists every system call each makes on those
# files and folders; then each occurrence of each call is made to fail in a run of its own (EIO,
# ENOSPC, EACCES, EMFILE, EDQUOT, EXDEV) or kills the run there, and after each kill the next start
# also meets an error (EIO at its first open of the file or its backup).
# After every run the next start must load the old table or the new one, whole, never less; the best
# replay must be the old one or the new one; the old attempts must be unchanged and no more than 20;
# an injected error must leave a PlayerPrefs or Replays line in the log, and only a kill may end the run.
#   tools/prefs_sweep.sh [GAME]      GAME defaults to build/chainlings, the bot is beside it
# Prints the table of runs. Exit 0 when nothing was lost and nothing crashed; 77 when strace is
# missing or may not trace (a skipped test). CTest runs it as prefs_error_sweep.
set -uo pipefail
game=$(realpath "${1:-build/chainlings}")
bot=$(dirname "$game")/chainlings_bot
jobs=${SWEEP_JOBS:-4}
command -v strace >/dev/null || { echo "prefs_sweep: strace is not installed (apt-get install strace)" >&2; exit 77; }
strace -qq -o /dev/null true 2>/dev/null || { echo "prefs_sweep: strace cannot trace here (ptrace refused)" >&2; exit 77; }
[ -x "$bot" ] || { echo "prefs_sweep: no bot at $bot" >&2; exit 1; }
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

# A lost attempt of level 1: any win is better.
old_best() {
  printf 'chainlings replay 1\ngame 0.1\nlevel 1\nseed 1 0\nmap 0123456789abcdef\nb 5 00000000 00000000\ne 6 00000000 00000000\nend failed 7 0 -\n'
}

prefs_script='frames 30
press MapCanvas/ScrollView/Pages/Page1/Level1
frames 5'
replay_script='frames 310
botplay greedy end
frames 600'

# A fresh data folder for a scenario.
seed() {
  local dir=$1 scenario=$2 i
  rm -rf "$dir" && mkdir -p "$dir/data"
  old_table >"$dir/data/PlayerPrefs.txt"
  [ "$scenario" = replay ] || return 0
  mkdir -p "$dir/data/Replays"
  old_best >"$dir/data/Replays/best-1.txt"
  for i in $(seq -f %06g 1 20); do echo "attempt $i" >"$dir/data/Replays/attempt-$i.txt"; done
}

# One run of a scenario in its folder, under "$@" (strace and its arguments, or nothing). Leaves
# the run's exit status in DIR/exit and its log in DIR/log.
play() {
  local dir=$1 scenario=$2
  shift 2
  # Without second names for files, as on the web: the file moves to the backup, then the temp
  # file takes its place.
  if [ "$scenario" = nolink ]; then
    [ $# -gt 0 ] || set -- strace -f -qq -o /dev/null -e trace=link
    set -- "$@" -e inject=link:error=EPERM
  fi
  # In a subshell whose own stderr is quiet: a killed game is no news to the terminal.
  (
    if [ "$scenario" != replay ]; then
      "$@" "$game" --headless --seed 1 --data-dir "$dir/data" --scene LevelSelect --script - <<<"$prefs_script"
    else
      "$@" "$bot" --headless --seed 1 --data-dir "$dir/data" --scene GameScene --level 1 --script - <<<"$replay_script"
    fi >"$dir/answers" 2>>"$dir/log"
    echo $? >"$dir/exit"
  ) 2>/dev/null
}

# The table the next run of the game loads from the folder, as the console shows it.
next_load() {
  "$game" --headless --data-dir "$1" --script - <<<prefs 2>/dev/null | sed 's/^{"path":"[^"]*",//'
}

calls=newfstatat,openat,read,write,fsync,unlink,unlinkat,link,rename,renameat,mkdir,getdents64
# The paths each scenario's calls are watched on, relative to its data folder; the folder itself is
# watched for its flushes only.
paths_of() {
  echo PlayerPrefs.txt PlayerPrefs.txt.tmp PlayerPrefs.txt.bak
  [ "$1" = replay ] && echo Replays Replays/attempt-000021.txt.tmp Replays/best-1.txt Replays/best-1.txt.tmp
}
watch_args() {  # DIR SCENARIO GROUP: the strace arguments that select the group's calls
  local dir=$1 scenario=$2 group=$3 path
  if [ "$group" = folder ] && [ "$scenario" = nolink ]; then
    echo "-e trace=fsync,link -P $dir/data -P $dir/data/PlayerPrefs.txt.bak"
  elif [ "$group" = folder ]; then
    echo "-e trace=fsync -P $dir/data"
  else
    printf -- '-e trace=%s' "$calls"
    for path in $(paths_of "$scenario"); do printf ' -P %s' "$dir/data/$path"; done
    echo
  fi
}

# What the clean run of each scenario leaves, and the calls it makes, in order.
for scenario in prefs nolink replay; do
  clean=$work/clean-$scenario
  seed "$clean" "$scenario"
  play "$clean" "$scenario"
  if [ "$(cat "$clean/exit")" -ne 0 ]; then
    echo "prefs_sweep: the $scenario run without failures failed" >&2
    cat "$clean/log" >&2
    exit 1
  fi
  next_load "$clean/data" >"$work/new-$scenario"
  [ "$scenario" = replay ] && cp "$clean/data/Replays/best-1.txt" "$work/new-best"
  : >"$work/sites-$scenario"
  for group in files folder; do
    traced=$work/traced-$scenario-$group
    seed "$traced" "$scenario"
    # shellcheck disable=SC2046
    play "$traced" "$scenario" strace -f -qq -o "$traced.trace" $(watch_args "$traced" "$scenario" "$group")
    # call, its occurrence and what it worked on (a path, or fd N). strace counts the calls of each
    # thread apart, so an occurrence is one in each thread that makes the call.
    grep -v 'resumed>' "$traced.trace" | awk -v group="$group" -v dir="$traced/data/" '
      {
        pid = $1; line = $0; sub(/^[0-9]+ +/, "", line)
        if (!match(line, /^[a-z0-9_]+\(/)) next
        call = substr(line, 1, RLENGTH - 1); args = substr(line, RLENGTH + 1)
        n = ++seen[pid, call]
        split(args, a, ", ")
        what = (call ~ /at$/ && a[1] ~ /^[0-9A-Z_]+$/) ? a[2] : a[1]
        sub(/\).*/, "", what); gsub(dir, "", what); gsub(/"/, "", what)
        if (what ~ /^[0-9]+$/) what = "fd" what
        key = call " " n
        if (!(key in on)) { order[++count] = key; on[key] = what }
        else if (index("|" on[key] "|", "|" what "|") == 0) on[key] = on[key] "|" what
      }
      END { for (i = 1; i <= count; i++) print group, order[i], on[order[i]] }' >>"$work/sites-$scenario"
  done
done
# A run that saves more than once may stop between its saves: the table after each save is good.
for scenario in prefs nolink replay; do
  next_load "$work/clean-$scenario/data" >"$work/good-$scenario-last"
  saves=$(awk '$2 == "rename" && $4 ~ /PlayerPrefs.txt.tmp/' "$work/sites-$scenario" | wc -l)
  for ((k = 2; k <= saves; k++)); do
    between=$work/between-$scenario-$k
    seed "$between" "$scenario"
    play "$between" "$scenario" strace -f -qq -o /dev/null -e trace=rename -P "$between/data/PlayerPrefs.txt.tmp" \
      -e inject=rename:signal=KILL:when=$k
    next_load "$between/data" >"$work/good-$scenario-$k"
  done
done
mkdir -p "$work/old"
old_table >"$work/old/PlayerPrefs.txt"
old=$(next_load "$work/old")
if [ "$(cat "$work/new-prefs")" = "$old" ] || [ -z "$old" ]; then
  echo "prefs_sweep: the run without failures did not save" >&2
  exit 1
fi
old_best >"$work/old-best"

faults=(EIO ENOSPC EACCES EMFILE EDQUOT EXDEV KILL KILL+EIO)

# One faulty run; writes its verdict to DIR/verdict and a line to DIR/hit when the fault was met.
sweep_one() {
  local dir=$1 scenario=$2 group=$3 call=$4 nth=$5 fault=$6 action
  seed "$dir" "$scenario"
  case $fault in
    KILL*) action=signal=KILL ;;
    *) action=error=$fault ;;
  esac
  # shellcheck disable=SC2046
  play "$dir" "$scenario" strace -f -qq -o "$dir.trace" $(watch_args "$dir" "$scenario" "$group") \
    -e inject="$call:$action:when=$nth"
  local exit hit=0
  exit=$(cat "$dir/exit")
  grep -q "$call(.*INJECTED" "$dir.trace" 2>/dev/null && hit=1
  case $fault in KILL*) grep -q 'killed by SIGKILL' "$dir.trace" 2>/dev/null && hit=1 ;; esac
  if [ "$fault" = KILL+EIO ] && [ $hit -eq 1 ]; then
    # The next start cannot open the first of the file and its backup that it tries.
    play "$dir" "$scenario" strace -f -qq -o "$dir.trace2" -e trace=openat -P "$dir/data/PlayerPrefs.txt" \
      -P "$dir/data/PlayerPrefs.txt.bak" -e inject=openat:error=EIO:when=1
  fi
  local got verdict=new
  got=$(next_load "$dir/data")
  [ "$got" = "$old" ] && verdict=old
  case $fault in
    KILL*) ;;
    *)
      if [ $hit -eq 1 ] && ! grep -qE 'PlayerPrefs: |Replays: ' "$dir/log"; then verdict=SILENT; fi
      [ "$exit" -ne 0 ] && verdict=CRASH
      ;;
  esac
  [ "$fault" = KILL+EIO ] && [ "$(cat "$dir/exit")" -ne 0 ] && verdict=CRASH
  if [ "$scenario" = replay ]; then
    local replays=$dir/data/Replays i count
    count=$(find "$replays" -maxdepth 1 -name 'attempt-*.txt' -type f | wc -l)
    for i in $(seq -f %06g 1 20); do
      [ ! -e "$replays/attempt-$i.txt" ] || [ "$(cat "$replays/attempt-$i.txt")" = "attempt $i" ] || verdict=ATTEMPT
    done
    [ "$count" -le 20 ] || verdict=BOUND
    cmp -s "$replays/best-1.txt" "$work/old-best" || cmp -s "$replays/best-1.txt" "$work/new-best" || verdict=BEST
  fi
  if [ "$got" != "$old" ]; then
    local good found=0
    for good in "$work/good-$scenario"-*; do [ "$got" = "$(cat "$good")" ] && found=1; done
    [ $found -eq 1 ] || verdict=LOST
  fi
  [ $hit -eq 0 ] && verdict="-"
  echo "$verdict" >"$dir/verdict"
  echo $hit >"$dir/hit"
  case $verdict in
    LOST|BEST|ATTEMPT|BOUND|CRASH|SILENT)
      { echo "== $scenario $call #$nth $fault: exit $exit, verdict $verdict"; cat "$dir/log"; } >"$dir/failure" ;;
  esac
}

for scenario in prefs nolink replay; do
  while read -r group call nth what; do
    [ "$scenario" = nolink ] && [ "$call" = link ] && continue
    for fault in "${faults[@]}"; do
      while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
      sweep_one "$work/$scenario-$group-$call-$nth-$fault" "$scenario" "$group" "$call" "$nth" "$fault" &
    done
  done <"$work/sites-$scenario"
done
wait

runs=0 injected=0
declare -A bad=()
for scenario in prefs nolink replay; do
  echo "$scenario:"
  printf '  %-11s %-3s %-28s' syscall "#" "on"
  for fault in "${faults[@]}"; do printf ' %-8s' "$fault"; done
  printf '\n'
  while read -r group call nth what; do
    [ "$scenario" = nolink ] && [ "$call" = link ] && continue
    printf '  %-11s %-3s %-28s' "$call" "$nth" "${what:0:28}"
    for fault in "${faults[@]}"; do
      dir=$work/$scenario-$group-$call-$nth-$fault
      verdict=$(cat "$dir/verdict" 2>/dev/null || echo "?")
      runs=$((runs + 1))
      injected=$((injected + $(cat "$dir/hit" 2>/dev/null || echo 0)))
      printf ' %-8s' "$verdict"
      case $verdict in old|new|-) ;; *) bad[$verdict]=$((${bad[$verdict]:-0} + 1)) ;; esac
    done
    printf '\n'
  done <"$work/sites-$scenario"
done
echo "old/new: the table the next start loads (new: one the run saved); -: the call was not reached; KILL+EIO: killed there, then an error at the next start"
echo "prefs_sweep: $runs runs, $injected faults injected, ${bad[LOST]:-0} losses of progress, ${bad[BEST]:-0} losses of a best replay," \
  "${bad[ATTEMPT]:-0} attempts written over, ${bad[BOUND]:-0} folders past their bound, ${bad[CRASH]:-0} crashes," \
  "${bad[SILENT]:-0} errors without a log line"
cat "$work"/*/failure 2>/dev/null >&2
[ ${#bad[@]} -eq 0 ]
