"""A small client of the Chrome DevTools protocol over --remote-debugging-pipe: headless Chromium, one
page, commands and events as JSON messages ended by a NUL byte. Standard library only."""
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import queue


# What the browser answers while the page is between two documents.
NAVIGATING = ("navigated or closed", "Cannot find context", "Execution context was destroyed")


class PageError(Exception):
    pass


class Browser:
    def __init__(self, download_dir):
        self.profile = tempfile.mkdtemp(prefix="morvane-chromium-")
        to_browser_read, self.to_browser = os.pipe()
        self.from_browser, from_browser_write = os.pipe()
        binary = os.environ.get("CHROMIUM", "chromium")

        def pipes():  # the browser reads commands on fd 3 and writes replies on fd 4
            # Through spare numbers first, in case a pipe end already sits on 3 or 4.
            os.dup2(to_browser_read, 100)
            os.dup2(from_browser_write, 101)
            os.dup2(100, 3)
            os.dup2(101, 4)

        self.process = subprocess.Popen(
            [binary, "--headless=new", "--remote-debugging-pipe", "--no-sandbox", "--disable-gpu",
             "--no-first-run", "--no-default-browser-check", "--disable-extensions", "--mute-audio",
             "--user-data-dir=" + self.profile, "about:blank"],
            preexec_fn=pipes, pass_fds=(3, 4), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self.next_id = 0
        self.replies = {}
        self.events = queue.Queue()
        self.lock = threading.Condition()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.download_dir = download_dir
        self.session = None
        self.context = None
        self.errors = []
        self.history = []  # every event drained since the page was made

    def new_page(self):
        """A fresh page in a context of its own (its own storage), replacing the one before."""
        if self.context:
            self.send("Target.disposeBrowserContext", browserContextId=self.context)
        self.drain_events()
        self.errors = []
        self.history = []
        self.context = self.send("Target.createBrowserContext")["browserContextId"]
        self.send("Browser.setDownloadBehavior", behavior="allow", downloadPath=self.download_dir,
                  browserContextId=self.context, eventsEnabled=True)
        target = self.send("Target.createTarget", url="about:blank", browserContextId=self.context)["targetId"]
        self.session = self.send("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        for domain in ("Page", "Runtime", "Log", "DOM"):
            self.page(domain + ".enable")

    def _read(self):
        buffer = b""
        while True:
            chunk = os.read(self.from_browser, 1 << 16)
            if not chunk:
                break
            buffer += chunk
            while b"\0" in buffer:
                message, buffer = buffer.split(b"\0", 1)
                data = json.loads(message)
                if "id" in data:
                    with self.lock:
                        self.replies[data["id"]] = data
                        self.lock.notify_all()
                else:
                    self.events.put(data)
        with self.lock:
            self.lock.notify_all()

    def send(self, method, session=None, timeout=60, **params):
        with self.lock:
            self.next_id += 1
            ident = self.next_id
        message = {"id": ident, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self.lock:
            while ident not in self.replies:
                left = deadline - time.monotonic()
                if left <= 0 or not self.reader.is_alive():
                    raise PageError(f"no reply to {method}")
                self.lock.wait(left)
            reply = self.replies.pop(ident)
        if "error" in reply:
            raise PageError(f"{method}: {reply['error']}")
        return reply.get("result", {})

    def page(self, method, **params):
        return self.send(method, session=self.session, **params)

    def drain_events(self):
        """Takes the events that came so far; page errors are kept in `errors`."""
        taken = []
        while True:
            try:
                event = self.events.get_nowait()
            except queue.Empty:
                return taken
            taken.append(self._take(event))

    def _next_event(self, deadline):
        """Blocks until the browser sends an event, or the deadline passes (None)."""
        try:
            return self._take(self.events.get(timeout=max(0.0, deadline - time.monotonic())))
        except queue.Empty:
            return None

    def _take(self, event):
        method = event.get("method")
        params = event.get("params", {})
        if method == "Runtime.exceptionThrown":
            self.errors.append(params["exceptionDetails"].get("exception", {}).get("description")
                               or params["exceptionDetails"].get("text"))
        elif method == "Runtime.consoleAPICalled" and params.get("type") == "error":
            self.errors.append(" ".join(str(a.get("value", a.get("description"))) for a in params["args"]))
        elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
            self.errors.append(params["entry"]["text"])
        self.history.append(event)
        return event

    def evaluate(self, expression, timeout=60):
        result = self.send("Runtime.evaluate", session=self.session, timeout=timeout, expression=expression,
                           returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise PageError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=60):
        """Waits until the expression is true in the page: the page itself checks it after each of its
        tasks and answers once it holds, so the test wakes for the answer, never after a fixed sleep."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            left_ms = int((deadline - time.monotonic()) * 1000)
            watcher = f"""new Promise((resolve, reject) => {{
                const end = performance.now() + {left_ms};
                const check = () => {{
                    let value;
                    try {{ value = ({expression}); }} catch (error) {{ reject(error); return; }}
                    if (value || performance.now() >= end) resolve(value);
                    else setTimeout(check, 0);
                }};
                check();
            }})"""
            try:
                value = self.evaluate(watcher, timeout=timeout + 10)
            except PageError as error:
                # A page that is being reloaded has no context to ask yet: ask the new one once the
                # browser reports a change.
                if not any(text in str(error) for text in NAVIGATING):
                    raise
                self._next_event(deadline)
                continue
            self.drain_events()
            if value:
                return value
        raise PageError(f"still false after {timeout} s: {expression}")

    def wait_for_event(self, matches, timeout=60):
        """Waits for an event the predicate accepts, also one that came before."""
        deadline = time.monotonic() + timeout
        self.drain_events()
        for event in self.history:
            if matches(event):
                return event
        while (event := self._next_event(deadline)) is not None:
            if matches(event):
                return event
        raise PageError(f"no such event after {timeout} s")

    def close(self):
        try:
            self.send("Browser.close", timeout=10)
        except (PageError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.to_browser)
        shutil.rmtree(self.profile, ignore_errors=True)
