#!/usr/bin/env bash
# Load test of zandorinho-server on 127.0.0.1 with wrk: rank reads per second (the player's rank
# with the ten around it, on a board of N players) and verified run submissions per minute, with
# p99 latency, on SQLite and PostgreSQL, with one and four server processes (four processes:
# one wrk per process, results summed, the worst p99 reported). Rank reads are measured twice:
# with 32 connections in flight (saturation: p99 is mostly queueing) and with 8 in all.
#   bench/server_load.sh [PLAYERS=1000000] [SECONDS=10]
# The replay check here is the test stand-in (tests/zandorinho-fake-verifier): it measures the
# service's own cost per verification (a process per replay). With the game binary as verifier
# each submission also costs the replay's re-simulation time on one core.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
players="${1:-1000000}"
secs="${2:-10}"
build="$root/build"
server="$build/zandorinho-server"
fake="$build/tests/zandorinho-fake-verifier"
[ -x "$server" ] && [ -x "$fake" ] || { echo "build first: cmake --build build --target test_server" >&2; exit 1; }
command -v wrk >/dev/null || { echo "wrk is missing: scripts/setup installs it" >&2; exit 1; }
work="$(mktemp -d /tmp/zan-load-XXXXXX)"
chmod 755 "$work"  # the PostgreSQL cluster below runs as postgres
pids=()
pgbin=""
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ -n "$pgbin" ]; then as_pg "$pgbin/pg_ctl" -D "$work/pg/data" -m immediate -w stop >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
as_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }

start_servers() {  # db count -> ports in $ports
  ports=()
  for _ in $(seq "$2"); do
    "$server" --host 127.0.0.1 --port 0 --db "$1" --verifier "$fake" --verifier-workers 4 --threads 48 \
      --db-connections 8 --rate-address-per-min 0 --rate-account-per-min 0 > "$work/out.$$" 2>>"$work/server.log" &
    pids+=($!)
    for _ in $(seq 200); do [ -s "$work/out.$$" ] && break; sleep 0.05; done
    ports+=("$(head -1 "$work/out.$$" | sed 's/.*://')")
    rm -f "$work/out.$$"
  done
}
stop_servers() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; pids=(); }

run_wrk() {  # script [connections per process] -> prints "rate p99_ms errors" (rate per second, summed over processes)
  local script="$1" n="${#ports[@]}" conns threads
  if [ "$n" -eq 1 ]; then threads=4; conns=32; else threads=2; conns=12; fi
  if [ -n "${2:-}" ]; then conns="$2"; threads=$((conns < 4 ? conns : 4)); fi
  local outs=()
  for i in "${!ports[@]}"; do
    (cd "$work/fx" && wrk -t"$threads" -c"$conns" -d"${secs}s" -s "${script/\#/$i}" "http://127.0.0.1:${ports[$i]}" \
       > "$work/wrk.$i" 2>&1) &
    outs+=($!)
  done
  wait "${outs[@]}"
  python3 - "$work" "$n" <<'PY'
import sys, re
work, n = sys.argv[1], int(sys.argv[2])
rate = p99 = err = 0.0
for i in range(n):
    m = re.search(r"RESULT requests=(\d+) duration_us=(\d+) p99_us=(\d+) p50_us=(\d+) errors=(\d+)", open(f"{work}/wrk.{i}").read())
    req, dur, p, _, e = map(int, m.groups())
    rate += req / (dur / 1e6); p99 = max(p99, p / 1000); err += e
print(f"{rate:.0f} {p99:.1f} {int(err)}")
PY
}

mkdir -p "$work/fx"
results=()
for kind in sqlite postgres; do
  python3 "$root/bench/server/seed.py" "$kind" "$players" "$work/fx"
  cat "$work/fx/report.lua" >> "$work/fx/ranks.lua"
  if [ "$kind" = sqlite ]; then
    db="sqlite:$work/load.db"
    start_servers "$db" 1; stop_servers  # creates the schema
    sqlite3 "$work/load.db" < "$work/fx/seed.sql"
  else
    pgbin="$(ls -d /usr/lib/postgresql/*/bin | tail -1)"
    mkdir -p "$work/pg"; [ "$(id -u)" -eq 0 ] && chown postgres "$work/pg"
    as_pg "$pgbin/initdb" -D "$work/pg/data" -A trust -U zan >/dev/null
    as_pg "$pgbin/pg_ctl" -D "$work/pg/data" -o "-k $work/pg -p 5432 -c listen_addresses='' -c max_connections=200 -c shared_buffers=512MB -c synchronous_commit=off" \
      -l "$work/pg/log" -w start >/dev/null
    db="host=$work/pg port=5432 user=zan dbname=postgres"
    start_servers "$db" 1; stop_servers
    psql -q "$db" -f "$work/fx/seed.sql" >/dev/null
  fi
  for procs in 1 4; do
    # Fresh replays per case: a replay counts once, a repeat would only measure the refusal.
    for i in $(seq 0 $((procs - 1))); do
      mkdir -p "$work/fx$procs-$i" && python3 "$root/bench/server/seed.py" "$kind" "$players" "$work/fx$procs-$i" "$procs-$i"
      cat "$work/fx$procs-$i/runs.lua" "$work/fx/report.lua" > "$work/fx/runs$i.lua"
    done
    start_servers "$db" "$procs"
    read -r rr rp re < <(run_wrk ranks.lua)
    # The same reads with fewer requests in flight: the rate the service keeps while p99 stays low.
    read -r lr lp le < <(run_wrk ranks.lua $((8 / procs > 2 ? 8 / procs : 2)))
    read -r sr sp se < <(run_wrk 'runs#.lua')
    stop_servers
    results+=("| $kind | $procs | $rr | $rp | $lr | $lp | $((re + le)) | $((sr * 60)) | $sp | $se |")
    echo "$kind x$procs: ranks ${rr}/s p99 ${rp} ms, at 8 connections ${lr}/s p99 ${lp} ms (errors $((re + le))); submissions $((sr * 60))/min p99 ${sp} ms (errors $se)" >&2
  done
done
echo "Board of $players players, ${secs} s per case, $(nproc) cores:"
echo "| store | processes | rank reads/s | p99 ms | at 8 connections: reads/s | p99 ms | errors | verified submissions/min | p99 ms | errors |"
echo "|---|---|---|---|---|---|---|---|---|---|"
printf '%s\n' "${results[@]}"
