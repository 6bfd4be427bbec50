#!/usr/bin/env python3
"""Runs one command and prints its wall and CPU seconds ("wall cpu").
With --home, the command is Pelnor run in that program folder on the offscreen
platform; the run counts only when its kill log ends with a disconnection."""
import argparse
import os
import resource
import subprocess
import sys
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--home")
    parser.add_argument("--timeout", type=float, default=600)
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    env = dict(os.environ)
    if args.home:
        env.update(PELNOR_HOME=args.home, QT_QPA_PLATFORM="offscreen", PELNOR_TEST_AUTO_OK="1")
        kill_log = os.path.join(args.home, "LOGKILL.TXT")
        if os.path.exists(kill_log):
            os.remove(kill_log)
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        process.wait(timeout=args.timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        sys.exit("timed out: " + " ".join(command))
    wall = time.monotonic() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    if process.returncode != 0:
        sys.exit("exit code %d: %s" % (process.returncode, " ".join(command)))
    if args.home:
        with open(kill_log, encoding="cp1252") as log:
            lines = log.read().splitlines()
        if not lines or "Disconnected from" not in lines[-1]:
            sys.exit("the scan did not end with a disconnection: %s" % (lines[-1:] or "no kill log"))
    print("%.3f %.3f" % (wall, cpu))


if __name__ == "__main__":
    main()
