#!/usr/bin/env bash
# Gathers every Catalogue::Text message of the game's sources into assets/lang/chainlings.pot and
# merges it into each language's .po (new messages come in untranslated, gone ones are marked
# obsolete). Needs gettext's xgettext and msgmerge. With --check, changes nothing and fails when
# the template is out of date.
set -euo pipefail
cd "$(dirname "$0")/.."
out=assets/lang/chainlings.pot
command -v xgettext >/dev/null || { echo "xgettext is missing (Debian package gettext)" >&2; exit 77; }
[ "${1:-}" = --check ] && out=$(mktemp) && trap 'rm -f "$out"' EXIT
mapfile -t sources < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | grep -v '^\(tests\|bench\|tools\)/' | sort)
xgettext --language=C++ --from-code=UTF-8 --keyword= --keyword=Text:1 --keyword=Text:1,2 \
  --add-location=file --sort-by-file --no-wrap --omit-header -o "$out" "${sources[@]}"
if [ "${1:-}" = --check ]; then
  # Only the messages count: locations move with every edit.
  if ! diff <(grep -v '^#' assets/lang/chainlings.pot) <(grep -v '^#' "$out") >/dev/null; then
    echo "assets/lang/chainlings.pot is out of date: run tools/lang_update.sh" >&2
    diff <(grep -v '^#' assets/lang/chainlings.pot) <(grep -v '^#' "$out") >&2 || true
    exit 1
  fi
  exit 0
fi
for po in assets/lang/*.po; do
  [ -e "$po" ] || continue
  msgmerge --quiet --update --backup=none --no-wrap --no-fuzzy-matching "$po" "$out"
done
