#!/usr/bin/env python3
"""A small OAuth2 authorisation server for the tests, standard library only.

    oauth_token_server.py USER TOKEN [EXPIRES_IN]

prints its port, then serves on 127.0.0.1: /authorize (no login page, always
consents; PKCE S256 and a loopback redirect required), /token (authorization_code
with the verifier checked, refresh_token used once), /introspect and /tokeninfo
for Dovecot (only TOKEN and tokens it issued are active), /revoke. Every token
request is appended to the file named by $OAUTH_LOG, one JSON line each (grant
type, whether it was granted, and the tokens issued), so tests can see what the client asked.
"""
import base64, hashlib, json, os, secrets, sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qsl, urlencode, urlsplit

USER, ACCESS, REFRESH, CODES = sys.argv[1], {sys.argv[2]: sys.argv[1]}, {}, {}
EXPIRES_IN = int(sys.argv[3]) if len(sys.argv) > 3 else 3600


def note(entry):
    path = os.environ.get("OAUTH_LOG")
    if path:
        with open(path, "a") as log:
            log.write(json.dumps(entry) + "\n")


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def reply(self, status, body, location=None):
        self.send_response(status)
        if location:
            self.send_header("Location", location)
        self.send_header("Content-Type", "application/json")
        self.end_headers()
        self.wfile.write(json.dumps(body).encode())

    def info(self, token):
        return {"active": True, "username": ACCESS[token]} if token in ACCESS else {"active": False}

    def do_GET(self):
        u = urlsplit(self.path)
        q = dict(parse_qsl(u.query))
        r = q.get("redirect_uri", "")
        if u.path == "/tokeninfo":
            return self.reply(200, self.info(q.get("access_token")))
        if u.path != "/authorize" or q.get("response_type") != "code" or "code_challenge" not in q \
                or q.get("code_challenge_method") != "S256" or not r.startswith("http://127.0.0.1:"):
            note({"authorize": False, "query": q})
            return self.reply(400, {"error": "invalid_request"})
        code = secrets.token_urlsafe(16)
        CODES[code] = (q.get("client_id"), r, q["code_challenge"])
        note({"authorize": True, "scope": q.get("scope", "")})
        self.reply(302, {}, r + "?" + urlencode({"code": code, "state": q.get("state", "")}))

    def do_POST(self):
        f = dict(parse_qsl(self.rfile.read(int(self.headers["Content-Length"])).decode()))
        if self.path == "/introspect":
            return self.reply(200, self.info(f.get("token")))
        if self.path == "/revoke":
            ACCESS.pop(f.get("token"), 0)
            REFRESH.pop(f.get("token"), 0)
            return self.reply(200, {})
        grant = f.get("grant_type")
        if grant == "authorization_code":
            d = hashlib.sha256(f.get("code_verifier", "").encode()).digest()
            s256 = base64.urlsafe_b64encode(d).rstrip(b"=").decode()
            ok = CODES.pop(f.get("code"), 0) == (f.get("client_id"), f.get("redirect_uri"), s256)
        else:
            ok = grant == "refresh_token" and REFRESH.pop(f.get("refresh_token"), 0)
        if self.path != "/token" or not ok:
            note({"grant": grant, "granted": False})
            return self.reply(400, {"error": "invalid_grant"})
        at, rt = secrets.token_urlsafe(24), secrets.token_urlsafe(24)
        ACCESS[at] = REFRESH[rt] = USER
        note({"grant": grant, "granted": True, "access_token": at, "refresh_token": rt})
        self.reply(200, {"access_token": at, "token_type": "Bearer", "expires_in": EXPIRES_IN,
                         "refresh_token": rt})


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_port, flush=True)
server.serve_forever()
