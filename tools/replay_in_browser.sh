#!/usr/bin/env bash
# Plays a replay with the web build in headless Chromium, as `chainlings --headless --replay FILE`
# would, and prints the game's result line; exit 0 only when it played out as recorded:
#   tools/replay_in_browser.sh SITE REPLAY      SITE: a web build's site folder (build-web/site)
set -euo pipefail
site=$1
replay=$2
work=$(mktemp -d)
browser=
cleanup() {
  if [ -n "$browser" ]; then
    kill "$browser" 2>/dev/null || true
    wait "$browser" 2>/dev/null || true
  fi
  rm -rf "$work" 2>/dev/null || true
}
trap cleanup EXIT
cp -r "$site"/. "$work"
# A page that starts the game with the flags and the replay in its virtual file system, and posts
# each line the game prints back to the server below.
python3 - "$replay" "$work/replay.html" <<'PY'
import json, sys
text = open(sys.argv[1], encoding="utf-8").read()
page = """<!doctype html><html><body><canvas id="canvas"></canvas><script>
function post(line) { var r = new XMLHttpRequest(); r.open('POST', '/print', false); r.send(line); }
var Module = {
  arguments: ['--headless', '--replay', '/replay.txt'],
  print: post,
  printErr: function (line) { console.log(line); },
  preRun: [function () { FS.writeFile('/replay.txt', %s); }],
  postRun: [function () { post(''); }],
};
</script><script src="chainlings.js"></script></body></html>""" % json.dumps(text)
open(sys.argv[2], "w", encoding="utf-8").write(page)
PY
port=$((20000 + RANDOM % 20000))
# Serves the site, takes what the page posts, and ends with the game's first line (or after 120 s).
python3 - "$work" "$port" >"$work/result.txt" <<'PY' &
import functools, http.server, sys, threading
lines = []
class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args): pass
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0))).decode("utf-8")
        self.send_response(204)
        self.end_headers()
        lines.append(body)
        threading.Thread(target=server.shutdown).start()
server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])),
                                         functools.partial(Handler, directory=sys.argv[1]))
timer = threading.Timer(120, server.shutdown)
timer.daemon = True
timer.start()
server.serve_forever()
print(lines[0] if lines else "")
PY
server=$!
sleep 1
chromium --headless --no-sandbox --disable-gpu --user-data-dir="$work/profile" \
  "http://127.0.0.1:$port/replay.html" >/dev/null 2>&1 &
browser=$!
wait "$server" || true
line=$(cat "$work/result.txt")
echo "$line"
if [[ $line == *'"matches":true'* ]]; then exit 0; fi
exit 1
