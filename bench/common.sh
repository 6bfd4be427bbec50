#!/usr/bin/env bash
# Shared set-up of the benchmarks: a Dovecot on loopback holding N generated
# messages (laid out as the test fixture lays them out), a prepared program
# folder for Pelnor, and helpers to time runs. Source it; it defines functions only.
#
#   bench_start_dovecot N      starts Dovecot with N messages; prints "PORT DIR"
#   bench_stop_dovecot DIR     stops the Dovecot of that folder by its pid
#   bench_prepare_home PORT    writes a PELNOR_HOME for account "Alice"; prints its path
#   bench_pelnor               path of pelnor in PELNOR_BUILD (default build-release/, the
#                              Release build of scripts/run.sh)
#   bench_build                builds it there when it is missing

BENCH_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$BENCH_DIR/../scripts/dovecot-conf.sh"
BENCH_ROOT="$(dirname "$BENCH_DIR")"
BENCH_USER=alice
BENCH_PASSWORD=wonderland
# The scrambler key the prepared pelnor.ini is written with (the program reads it from here too).
export PELNOR_SCRAMBLER_KEY="${PELNOR_SCRAMBLER_KEY:-BenchKey42}"

bench_pelnor() {
    echo "${PELNOR_BUILD:-$BENCH_ROOT/build-release}/src/mainwindow/pelnor"
}

bench_build() {
    [ -x "$(bench_pelnor)" ] && return 0
    [ -z "${PELNOR_BUILD:-}" ] || { echo "no pelnor in $PELNOR_BUILD" >&2; return 1; }
    cmake -S "$BENCH_ROOT" -B "$BENCH_ROOT/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DPELNOR_BUILD_TESTS=OFF > /dev/null
    cmake --build "$BENCH_ROOT/build-release" -j "$(nproc)" --target pelnor > /dev/null
}

bench_free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}

bench_start_dovecot() {
    local count="$1" dir port dovecot
    dovecot="$(command -v dovecot || echo /usr/sbin/dovecot)"
    [ -x "$dovecot" ] || { echo "dovecot is not installed (Debian package dovecot-pop3d)" >&2; return 1; }
    dir="$(mktemp -d /tmp/pelnor-bench.XXXXXX)"
    chmod 755 "$dir"
    python3 - "$dir" "$count" "$BENCH_USER" <<'PY' || return 1
import os, sys
base, count, user = sys.argv[1], int(sys.argv[2]), sys.argv[3]
new = os.path.join(base, "mail", user, "Maildir", "new")
for sub in ("new", "cur", "tmp"):
    os.makedirs(os.path.join(base, "mail", user, "Maildir", sub), exist_ok=True)
for i in range(count):
    k = i + 1
    text = ("From: Sender %d <sender%d@example.org>\r\nTo: alice@example.org\r\n"
            "Subject: Message number %d about nothing much\r\n"
            "Date: Mon, 3 Mar 2025 %02d:%02d:00 +0000\r\nMessage-ID: <%d@example.org>\r\n\r\n"
            "Body of message %d.\r\n") % (k % 97, k % 97, k, (k // 60) % 24, k % 60, k, k)
    # Dovecot numbers new mail in file-name order, so the names sort as the list does.
    with open(os.path.join(new, "%010d.M%dP1.pelnor" % (1000000000 + i, k)), "w", newline="") as f:
        f.write(text)
PY
    chown -R mail:mail "$dir/mail"
    printf '%s:{PLAIN}%s\n' "$BENCH_USER" "$BENCH_PASSWORD" > "$dir/passwd"
    for _ in 1 2 3 4 5; do
        port="$(bench_free_port)"
        dovecot_conf "$dir" "$port" > "$dir/dovecot.conf"
        "$dovecot" -c "$dir/dovecot.conf" || continue
        for _ in $(seq 1 300); do
            if python3 -c "import socket,sys; socket.create_connection(('127.0.0.1',$port),1).close()" 2>/dev/null; then
                # Warm up: Dovecot indexes the Maildir at the first log in.
                python3 "$BENCH_DIR/lockstep_client.py" "$port" "$BENCH_USER" "$BENCH_PASSWORD" > /dev/null
                echo "$port $dir"
                return 0
            fi
            sleep 0.05
        done
        bench_stop_dovecot "$dir"
    done
    echo "dovecot did not start; see $dir/dovecot.log" >&2
    return 1
}

bench_stop_dovecot() {
    local dir="$1" pid
    pid="$(cat "$dir/run/master.pid" 2>/dev/null)"
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null
        for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
        kill -9 "$pid" 2>/dev/null || true # usually gone already
    fi
    # Its log process may still write its last line.
    rm -rf "$dir" 2>/dev/null || { sleep 1; rm -rf "$dir"; }
}

# A program folder for one account "Alice" on 127.0.0.1:PORT that fetches headers
# and sizes (USER, PASS, STAT, TOP n 0 each, LIST, QUIT), logging level 0.
bench_prepare_home() {
    local port="$1" home
    home="$(mktemp -d /tmp/pelnor-bench-home.XXXXXX)"
    python3 - "$home" "$port" "$BENCH_USER" "$BENCH_PASSWORD" "$PELNOR_SCRAMBLER_KEY" <<'PY' || return 1
import sys
home, port, user, password, key = sys.argv[1:6]
scrambled = "".join("%02X" % (ord(c) ^ ord(key[i % len(key)])) for i, c in enumerate(password))
lines = [
    "[Main window attributes]", "Ftop=600", "Left=600", "Width=12000", "Height=7000", "WinState=0", "",
    "[Global Options]", "OptLoggingLevel=0", "OptMailKill=0", "OptAutoResizeColumns=1", "OptAutoScroll=1", "",
    "[Active Account]", "AcAccount=Alice", "",
    "[Account 1]", "Account=Alice", "Server=127.0.0.1", "Login=" + user, "EPassword=" + scrambled,
    "TabSizesRetrieval=1", "TabHeaderRetrieval=1", "TabSMTPEnvelopeRetrieval=0",
    "TabDisplayDateField=True", "TabDisplayTimeField=True", "TabDisplayToField=True",
    "TabDisplayFromField=True", "TabDisplaySubjectField=True",
    "TabServerSupportsENV=False", "TabServerSupportsTOP0=True", "TabServerPort=" + port,
]
with open(home + "/pelnor.ini", "w", newline="") as f:
    f.write("\r\n".join(lines) + "\r\n")
PY
    echo "$home"
}

# Runs one unattended scan of account Alice (`pelnor "/CAlice/Z"`, offscreen);
# prints "wall cpu" in seconds, or fails when the run did not end with a disconnection.
bench_time_pelnor() {
    python3 "$BENCH_DIR/timed_run.py" --home "$1" -- "$(bench_pelnor)" "/CAlice/Z"
}

# Runs the plain lock-step client against PORT; prints "wall cpu" in seconds.
bench_time_lockstep() {
    python3 "$BENCH_DIR/timed_run.py" -- python3 "$BENCH_DIR/lockstep_client.py" "$1" "$BENCH_USER" "$BENCH_PASSWORD"
}
