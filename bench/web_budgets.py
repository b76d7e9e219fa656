#!/usr/bin/env python3
"""The web page's budgets, measured in headless Chromium and printed beside their limits (a benchmark,
not a test: it reports, and exits 1 only when a figure is over its budget).

    bench/web_budgets.py [SITE]        (default build-web/site; build it with ./build.sh web --no-serve)

  page size       the site's files gzipped                     at most 200 KB
  first frame     navigation start to the first painted frame  within 1 s (median of 5 loads)
  key to repaint  a key to the frame painted after it          within 16 ms (95th percentile of 300 keys)
  memory          the module's memory and the JS heap          steady over 10,000 keys"""
import functools
import gzip
import http.server
import os
import shutil
import statistics
import sys
import tempfile
import threading

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from devtools import Browser  # noqa: E402


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


# Keys that move about the board, plot, and cycle colours and patterns: what a session is made of.
TOUR_JS = """(count) => {
  const keys = ['ArrowRight', 'ArrowRight', ' ', 'ArrowDown', 'c', 'ArrowLeft', ' ', 'p', 'ArrowUp', 'Tab',
                'ArrowRight', 'ArrowDown', 'Tab', 'ArrowLeft', 'ArrowUp', 'Delete'];
  for (let i = 0; i < count; ++i)
    document.dispatchEvent(new KeyboardEvent('keydown', {key: keys[(window.tourStep = (window.tourStep || 0) + 1)
                                                                  % keys.length], cancelable: true}));
}"""


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-web", "site")
    over = []

    def report(name, figure, budget, unit, ok):
        print(f"{name:16} {figure:>10.1f} {unit:3} budget {budget} {unit}  {'ok' if ok else 'OVER'}")
        if not ok:
            over.append(name)

    size = 0
    for name in os.listdir(site):
        with open(os.path.join(site, name), "rb") as f:
            size += len(gzip.compress(f.read(), 9))
    report("page (gzipped)", size / 1024, 200, "KB", size <= 200 * 1024)

    work = tempfile.mkdtemp(prefix="morvane-budgets-")
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    browser = Browser(work)
    try:
        url = f"http://127.0.0.1:{server.server_port}/index.html"
        firsts = []
        for _ in range(5):
            browser.new_page()
            browser.page("Page.navigate", url=url)
            browser.wait_for("window.morvane && window.morvane.ready && window.morvane.idle()")
            firsts.append(browser.evaluate("window.morvane.firstFrameMs"))
        report("first frame", statistics.median(firsts), 1000, "ms", statistics.median(firsts) <= 1000)

        latencies = []
        for step in range(300):
            event = {"key": "ArrowRight" if step % 60 < 30 else "ArrowLeft", "code": ""}
            if step % 7 == 0:
                event = {"key": " ", "code": "Space"}
            browser.page("Input.dispatchKeyEvent", type="rawKeyDown", **event)
            browser.page("Input.dispatchKeyEvent", type="keyUp", **event)
            browser.wait_for("window.morvane.idle()")
            latencies.append(browser.evaluate("window.morvane.keyToFrameMs"))
        latencies.sort()
        p95 = latencies[int(len(latencies) * 0.95)]
        print(f"{'':16} key to repaint: median {statistics.median(latencies):.2f} ms, max {latencies[-1]:.2f} ms")
        report("key to repaint", p95, 16, "ms", p95 <= 16)

        def tour(count):
            for _ in range(count // 100):
                browser.evaluate(f"({TOUR_JS})(100)")
                browser.wait_for("window.morvane.idle()")

        tour(1000)  # warm up: the module reaches the memory it works in
        before = browser.evaluate("window.morvane.memory()")
        tour(10000)
        browser.evaluate("window.gc && window.gc()")
        after = browser.evaluate("window.morvane.memory()")
        grown = (after["wasm"] - before["wasm"]) / 1024
        print(f"{'':16} module memory {before['wasm'] // 1024} KB -> {after['wasm'] // 1024} KB, "
              f"JS heap {before['js'] // 1024} KB -> {after['js'] // 1024} KB")
        report("memory growth", grown, 0, "KB", grown <= 0)
        browser.drain_events()
        if browser.errors:
            print("page errors:", browser.errors)
            over.append("errors")
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
