#!/usr/bin/env python3
"""A plain lock-step POP3 client doing the exchange of Pelnor's unattended scan:
USER, PASS, STAT, TOP n 0 for every message, LIST, QUIT. Prints the message count."""
import poplib
import sys


def main():
    port, user, password = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    host = sys.argv[4] if len(sys.argv) > 4 else "127.0.0.1"
    # Generous: the first log in of a big fresh Maildir waits for Dovecot to index it.
    box = poplib.POP3(host, port, timeout=600)
    box.user(user)
    box.pass_(password)
    count, _ = box.stat()
    for k in range(1, count + 1):
        box.top(k, 0)
    box.list()
    box.quit()
    print(count)


if __name__ == "__main__":
    main()
