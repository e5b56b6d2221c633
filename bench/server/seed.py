#!/usr/bin/env python3
"""Writes the load test's fixtures: SQL that fills a board with N players (sessions whose
tokens are derived from the index), the wrk Lua scripts, and unique test-format replays."""
import hashlib, base64, sys, os

kind, n, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
readers, bodies = 2000, 30000
mode = sys.argv[4] if len(sys.argv) > 4 else "all"

def bucket(v, bits=6):  # the server's RankBucket (bits 6) and RankBucketFine (bits 12)
    k = 1 << bits
    if v < k:
        return v
    e = v.bit_length() - 1
    return k + (e - bits) * k + ((v >> (e - bits)) & (k - 1))

def token(i):
    return hashlib.sha256(f"bench-token-{i}".encode()).hexdigest()

def owner(i):  # the owner tag of reader i's device (the server's ReplayOwnerTag of its secret)
    return hashlib.sha256(f"zandorinho replay owner\nbench-secret-{i}".encode()).hexdigest()[:32]

step = max(1, n // readers)
ids = [1 + k * step for k in range(readers)]  # players spread over the whole board

# Scores spread over the board so rank counts cover every depth.
with open(os.path.join(out, "seed.sql"), "w") as f:
    if kind == "sqlite":
        f.write("BEGIN;\n")
        f.write(f"WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM s WHERE i<{n}) "
                "INSERT INTO accounts (id, name, friend_code, created_at) SELECT i, 'Runner '||i, printf('B%07d', i), 0 FROM s;\n")
        f.write(f"WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM s WHERE i<{n}) "
                "INSERT INTO scores (account_id, board, day, value, updated_at) SELECT i, 0, 0, (i*7919)%1000003, 0 FROM s;\n")
    else:
        f.write(f"INSERT INTO accounts (id, name, friend_code, created_at) SELECT i, 'Runner '||i, 'B'||lpad(i::text,7,'0'), 0 FROM generate_series(1,{n}) i;\n")
        f.write(f"SELECT setval('accounts_id_seq', {n});\n")
        f.write(f"INSERT INTO scores (account_id, board, day, value, updated_at) SELECT i, 0, 0, (i::bigint*7919)%1000003, 0 FROM generate_series(1,{n}) i;\n")
    counts = {}
    for i in range(1, n + 1):
        b = bucket((i * 7919) % 1000003)
        counts[b] = counts.get(b, 0) + 1
    f.write("INSERT INTO score_counts (board, day, bucket, n) VALUES " +
            ",".join(f"(0,0,{b},{c})" for b, c in sorted(counts.items())) + ";\n")
    fine = {}
    for i in range(1, n + 1):
        b = bucket((i * 7919) % 1000003, 12)
        fine[b] = fine.get(b, 0) + 1
    f.write("INSERT INTO score_counts_fine (board, day, bucket, n) VALUES " +
            ",".join(f"(0,0,{b},{c})" for b, c in sorted(fine.items())) + ";\n")
    rows = ",".join(f"('{hashlib.sha256(token(i).encode()).hexdigest()}',{i},4102444800)" for i in ids)
    f.write(f"INSERT INTO sessions (token_hash, account_id, expires_at) VALUES {rows};\n")
    # The readers' devices, so the replays they submit are theirs.
    rows = ",".join(f"('bench-device-{i}',{i},'00','00',0)" for i in ids)
    f.write(f"INSERT INTO devices (device_id, account_id, salt, secret_hash, created_at) VALUES {rows};\n")
    rows = ",".join(f"('{owner(i)}','bench-device-{i}')" for i in ids)
    f.write(f"INSERT INTO replay_owners (tag, device_id) VALUES {rows};\n")
    if kind == "sqlite":
        f.write("COMMIT;\nANALYZE;\n")
    else:
        f.write("VACUUM ANALYZE;\n")  # sets the visibility map, so rank counts stay index-only

with open(os.path.join(out, "ranks.lua"), "w") as f:
    f.write("local tokens = {" + ",".join(f'"{token(i)}"' for i in ids) + "}\n")
    f.write("""local i = 0
request = function()
  i = i + 1
  local t = tokens[(i * 7 + math.random(1, #tokens)) % #tokens + 1]
  return wrk.format("GET", "/api/v1/boards/best_score?view=around", {["Authorization"] = "Bearer " .. t})
end
""")

def fnv(b):
    h = 1469598103934665603
    for c in b:
        h = ((h ^ c) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return h

with open(os.path.join(out, "runs.lua"), "w") as f:
    f.write("local bodies = {\n")
    for k in range(bodies):
        score, dist = 1000 + k, 100 + k
        who = ids[k % readers]
        salt = k + 1
        seed = int(hashlib.sha256(f"zandorinho run seed\n{owner(who)}\n{salt}".encode()).hexdigest()[:12], 16)
        body = (f"ZANTEST1\nowner={owner(who)}\nsalt={salt}\nseed={seed}\nscore={score}\ndistance={dist}\n"
                f"run={mode}-{os.getpid()}-{k}\n").encode()
        rep = body + f"sum={fnv(body):016x}\n".encode()
        f.write(f'{{"{token(who)}", \'{{"score":{score},"distance":{dist},"replay":"{base64.b64encode(rep).decode()}"}}\'}},\n')
    f.write("}\n")
    f.write("""local i = 0
setup = function(thread) thread:set("offset", math.random(0, #bodies - 1)) end
request = function()
  i = i + 1
  local b = bodies[(offset + i * 13) % #bodies + 1]
  return wrk.format("POST", "/api/v1/runs", {["Authorization"] = "Bearer " .. b[1], ["Content-Type"] = "application/json"}, b[2])
end
""")

with open(os.path.join(out, "report.lua"), "w") as f:
    f.write("""done = function(summary, latency, requests)
  io.write(string.format("RESULT requests=%d duration_us=%d p99_us=%d p50_us=%d errors=%d\\n",
    summary.requests, summary.duration, latency:percentile(99), latency:percentile(50),
    summary.errors.status + summary.errors.connect + summary.errors.read + summary.errors.write + summary.errors.timeout))
end
""")
