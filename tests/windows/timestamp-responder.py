#!/usr/bin/env python3
"""An RFC 3161 timestamp server on the loopback interface, for the signing
test: each POSTed query is answered by `openssl ts -reply` with the test's
own throw-away TSA certificate. Writes its port to PORT_FILE once it listens.

Usage: timestamp-responder.py OPENSSL_TS_CONFIG WORK_FOLDER PORT_FILE
"""
import http.server
import os
import subprocess
import sys
import tempfile


def main():
    config, work, port_file = sys.argv[1:4]

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_POST(self):
            query = self.rfile.read(int(self.headers.get("Content-Length", "0")))
            with tempfile.TemporaryDirectory(dir=work) as here:
                query_file = os.path.join(here, "query.tsq")
                reply_file = os.path.join(here, "reply.tsr")
                with open(query_file, "wb") as out:
                    out.write(query)
                done = subprocess.run(["openssl", "ts", "-reply", "-config", config, "-queryfile",
                                       query_file, "-out", reply_file], capture_output=True)
                if done.returncode != 0:
                    sys.stderr.write(done.stderr.decode(errors="replace"))
                    self.send_error(500)
                    return
                with open(reply_file, "rb") as reply:
                    body = reply.read()
            self.send_response(200)
            self.send_header("Content-Type", "application/timestamp-reply")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
    with open(port_file + ".part", "w") as out:
        out.write(str(server.server_address[1]))
    os.replace(port_file + ".part", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
