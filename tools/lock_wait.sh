# Sourced by the scripts that install packages. Another install (automatic updates after boot,
# a second set-up started at the same time) holds a lock for a while: wait for it, say once who
# holds it, and give up only after CHAINLINGS_LOCK_WAIT seconds (default 10 minutes).
#   apt_get ARGS...              apt-get ARGS, once the package manager's locks are free
#   with_folder_lock DIR CMD...  CMD while holding a lock on the folder DIR (e.g. an npm install)

lock_wait_seconds=${CHAINLINGS_LOCK_WAIT:-600}
lock_wait_said=
lock_held_file=

lock_wait_span() {
  if (( $1 % 60 == 0 )); then echo "$(($1 / 60)) min"; else echo "$1 s"; fi
}

# FILE's "major:minor:inode", the way /proc/locks names it.
lock_key() {
  local dev ino
  read -r dev ino < <(stat -L -c '%d %i' "$1" 2>/dev/null) || return 1
  printf '%02x:%02x:%s' $(((dev >> 8) & 0xfff)) $(((dev & 0xff) | ((dev >> 12) & 0xfff00))) "$ino"
}

# The pid /proc/locks gives for a lock held on FILE; nothing when it is free.
lock_pid() {
  local key
  key=$(lock_key "$1") || return 0
  # A line with "->" is a process still waiting for the lock, not holding it.
  awk -v key="$key" '$2 != "->" && $6 == key { print $5; exit }' /proc/locks 2>/dev/null
}

# "NAME (pid N) holds FILE". /proc/locks keeps the pid of whoever took the lock, which may have
# handed it on to its children and ended (flock(1) on a shell's descriptor does): then the
# holder is the eldest live process whose open files carry the lock.
lock_holder() {
  local pid key name sharing parent
  pid=$(lock_pid "$1")
  if [ -z "$pid" ] || (( pid <= 0 )) || [ ! -e "/proc/$pid" ]; then
    key=$(lock_key "$1")
    sharing=" $(grep -ls -- " $key " /proc/[0-9]*/fdinfo/* 2>/dev/null | cut -d/ -f3 | sort -u | tr '\n' ' ')"
    pid=
    for pid in $sharing; do
      parent=$(awk '$1 == "PPid:" { print $2 }' "/proc/$pid/status" 2>/dev/null)
      [[ $sharing == *" $parent "* ]] || break
    done
  fi
  name=$(cat "/proc/$pid/comm" 2>/dev/null) && echo "$name (pid $pid) holds $1" || echo "another process holds $1"
}

# Calls PROBE ARGS... until it returns non-zero (the lock is free); PROBE sets lock_held_file
# while something holds it. Fails with what to do once DEADLINE (in $SECONDS) has passed.
lock_wait() {
  local deadline=$1 what=$2
  shift 2
  while "$@"; do
    if [ -z "$lock_wait_said" ]; then
      echo "${0##*/}: waiting up to $(lock_wait_span "$lock_wait_seconds") for $what: $(lock_holder "$lock_held_file")" >&2
      lock_wait_said=1
    fi
    if (( SECONDS >= deadline )); then
      echo "${0##*/}: gave up after $(lock_wait_span "$lock_wait_seconds"): $(lock_holder "$lock_held_file")." >&2
      echo "${0##*/}: let $what finish and run this again, or wait longer with CHAINLINGS_LOCK_WAIT=SECONDS." >&2
      return 1
    fi
    sleep 1
  done
}

apt_locks_held() {
  local file
  for file; do
    if [ -n "$(lock_pid "$file")" ]; then
      lock_held_file=$file
      return 0
    fi
  done
  return 1
}

apt_get() {
  local deadline=$((SECONDS + lock_wait_seconds)) status=/var/lib/dpkg/status lists=/var/lib/apt/lists/
  local archives=/var/cache/apt/archives/ rc
  # Where this apt keeps its locks (APT_CONFIG may move them).
  eval "$(apt-config shell status Dir::State::status/f lists Dir::State::Lists/d \
            archives Dir::Cache::Archives/d 2>/dev/null)"
  local locks=("${status%/*}/lock-frontend" "${status%/*}/lock" "${lists}lock" "${archives}lock")
  while :; do
    lock_wait "$deadline" "the package manager" apt_locks_held "${locks[@]}" || return 1
    # apt-get waits by itself only for the lock-frontend lock; someone may take it again just now.
    rc=0
    apt-get -o DPkg::Lock::Timeout=$((deadline > SECONDS ? deadline - SECONDS : 1)) "$@" || rc=$?
    # A failure while a lock is held again is most likely that lock: wait for it and try again.
    if (( rc == 0 )) || ! apt_locks_held "${locks[@]}"; then
      return $rc
    fi
  done
}

folder_lock_busy() {
  flock -n "$1" && return 1
  lock_held_file=$2
}

with_folder_lock() {
  local dir=$1 fd rc=0
  shift
  exec {fd}<"$dir"
  lock_wait $((SECONDS + lock_wait_seconds)) "the other install into $dir" folder_lock_busy "$fd" "$dir" || rc=$?
  (( rc != 0 )) || "$@" || rc=$?
  exec {fd}<&-
  return $rc
}
