#!/usr/bin/env python3
"""Serves the built page on 127.0.0.1 with Python's own server: serve.py SITE PORT. A port already
taken is an error, never a quiet move to another."""
import functools
import http.server
import sys


def main():
    site, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=site)
    handler.func.extensions_map[".wasm"] = "application/wasm"
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as error:
        sys.exit(f"cannot serve on port {port}: {error.strerror} (PORT=N picks another port)")
    print(f"Morvane is at http://127.0.0.1:{port}/ (Ctrl+C stops the server)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
