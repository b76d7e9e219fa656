#!/usr/bin/env python3
"""The web page in headless Chromium: its first frame, its keys against the native editor's screen, worlds
opened from disk and saved back as downloads, what a browser cannot do, and the font on the canvas.

    browser_test.py SITE REFERENCE [unittest options]

SITE is the built site (build-web/site), REFERENCE the native web_reference program."""
import functools
import gzip
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEMO = os.path.join(ROOT, "examples", "demo.zzt")
FONT = "/usr/share/consolefonts/default8x16.psf.gz"
SITE = REFERENCE = None

ALT, CTRL, SHIFT = 1, 2, 8


def key(name, code="", modifiers=0):
    return {"key": name, "code": code, "modifiers": modifiers}


def typed(text):
    """Plain typed characters: each an event and its one code."""
    return [(key(c, "Key" + c.upper() if c.isalpha() else ""), [ord(c)]) for c in text]


RIGHT, DOWN, UP, LEFT = (key("ArrowRight"), [0, 77]), (key("ArrowDown"), [0, 80]), (key("ArrowUp"), [0, 72]), \
    (key("ArrowLeft"), [0, 75])
ESC, ENTER, TAB, BACKSPACE = (key("Escape"), [27]), (key("Enter"), [13]), (key("Tab"), [9]), (key("Backspace"), [8])

# Keys of every kind the page decodes, with the codes the terminal method gives for them.
TOUR = [
    RIGHT, RIGHT, RIGHT, DOWN, DOWN, (key(" "), [32]),
    (key("c", "KeyC"), [99]), (key("c", "KeyC"), [99]), (key("C", "KeyC", SHIFT), [67]),
    TAB, RIGHT, RIGHT, TAB,
    (key("ArrowDown", "", ALT), [0, 160]), (key("ArrowRight", "", ALT), [0, 157]),
    (key("ArrowUp", "", ALT), [0, 152]), (key("ArrowLeft", "", ALT), [0, 155]), DOWN,
    (key("F1", "F1"), [0, 59]), (key("S", "KeyS", SHIFT), [83]), ENTER,
    *typed("Hello"), ENTER, (key("é", "Quote"), [130]), (key("☺", ""), []), (key("↓", ""), []),
    (key("Home", "Home"), [0, 71]), (key("End", "End"), [0, 79]),
    (key("-", "Minus", ALT), [0, 130]), (key("=", "Equal", ALT), [0, 131]), (key("-", "Minus", ALT), [0, 130]),
    (key("PageUp", "PageUp"), [0, 73]), (key("PageDown", "PageDown"), [0, 81]), UP,
    (key("Insert", "Insert"), [0, 82]), *typed("x"), BACKSPACE, LEFT,
    (key("Delete", "Delete"), [0, 83]), (key("y", "KeyY", CTRL), [25]), ESC,
    (key("Tab", "Tab", SHIFT), [0, 15]), RIGHT, (key("Delete", "Delete"), [0, 83]),
    (key("p", "KeyP"), [112]), (key("P", "KeyP", SHIFT), [80]), (key("V", "KeyV", SHIFT), [86]), (key(" "), [32]),
    (key("F2", "F2"), [0, 60]), ESC, (key("F3", "F3"), [0, 61]), ESC,
    (key("F1", "F1", ALT), [0, 104]), (key("1", "Digit1", ALT), [0, 120]), (key("q", "KeyQ", ALT), [0, 16]),
    (key("F10", "F10"), [0, 68]), (key("F9", "F9"), [0, 67]), (key("d", "KeyD"), [100]),
    (key("F8", "F8"), [0, 66]), ESC, (key("h", "KeyH"), [104]), ESC,
]


def cells_from_reference(keys_codes, folder, args=()):
    """The native editor's screen after the same codes, and the folder it ran in."""
    codes_file = os.path.join(folder, "codes.txt")
    with open(codes_file, "w") as out:
        out.write(" ".join(str(c) for _, codes in keys_codes for c in codes))
    run = subprocess.run([REFERENCE, folder, codes_file, *args], capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        raise AssertionError(f"the native editor failed: {run.stderr}")
    return [[int(v) for v in line.split()] for line in run.stdout.splitlines()]


def text_of(cells, x, y, length):
    return "".join(chr(c[0]) for c in cells[y * 80 + x:y * 80 + x + length])


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="morvane-web-test-")
        cls.root = os.path.join(cls.work, "site")
        shutil.copytree(SITE, cls.root)
        shutil.copy(DEMO, os.path.join(cls.root, "demo.zzt"))
        cls.downloads = os.path.join(cls.work, "downloads")
        os.mkdir(cls.downloads)
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=cls.root))
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.browser = Browser(cls.downloads)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.shutdown()
        shutil.rmtree(cls.work, ignore_errors=True)

    def setUp(self):
        self.browser.new_page()
        for name in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, name))

    def tearDown(self):
        self.browser.drain_events()
        self.assertEqual(self.browser.errors, [])

    def open_page(self, query=""):
        url = f"http://127.0.0.1:{self.server.server_port}/index.html{query}"
        self.browser.page("Page.navigate", url=url)
        self.browser.wait_for("window.morvane && window.morvane.ready && window.morvane.idle()")

    def press(self, events):
        for event, _ in events:
            self.browser.page("Input.dispatchKeyEvent", type="rawKeyDown", **event)
            self.browser.page("Input.dispatchKeyEvent", type="keyUp", **event)
        self.settle()

    def settle(self):
        self.browser.wait_for("window.morvane.idle() || window.morvane.ended")

    def cells(self):
        return self.browser.evaluate("window.morvane.cells()")

    def open_file(self, path):
        document = self.browser.page("DOM.getDocument")["root"]["nodeId"]
        node = self.browser.page("DOM.querySelector", nodeId=document, selector="#open")["nodeId"]
        self.browser.page("DOM.setFileInputFiles", nodeId=node, files=[path])

    def test_first_frame_comes_without_page_errors(self):
        self.open_page()
        self.assertGreaterEqual(self.browser.evaluate("window.morvane.frames"), 1)
        self.assertEqual(text_of(self.cells(), 61, 1, 18), "Morvane - UNTITLED")
        self.assertEqual(self.browser.evaluate("document.activeElement.id"), "screen")

    def test_keys_give_the_native_editors_screen(self):
        for query, args in (("", ()), ("?x", ("-x",))):
            with self.subTest(query=query):
                self.browser.new_page()
                self.open_page(query)
                self.press(TOUR)
                folder = tempfile.mkdtemp(dir=self.work)
                self.assertEqual(self.cells(), cells_from_reference(TOUR, folder, args))

    def test_opened_world_is_saved_as_a_download_the_native_editor_would_write(self):
        self.open_page()
        self.open_file(DEMO)
        self.browser.wait_for("window.morvane.cells().slice(61 + 80, 61 + 80 + 14)"
                              ".map(c => String.fromCharCode(c[0])).join('') === 'Morvane - DEMO'")
        edit_and_save = [RIGHT, (key(" "), [32]), DOWN, (key("s", "KeyS"), [115]), *[BACKSPACE] * 4,
                         *typed("saved"), ENTER]
        self.press(edit_and_save)
        self.assertEqual(text_of(self.cells(), 61, 6, 8), "Written.")
        self.press([ESC])
        self.browser.wait_for("window.morvane.downloads === 1")
        saved = os.path.join(self.downloads, "saved.zzt")
        self.browser.wait_for_event(lambda e: e.get("method") == "Browser.downloadProgress"
                                    and e["params"]["state"] == "completed")
        native = tempfile.mkdtemp(dir=self.work)
        shutil.copy(DEMO, os.path.join(native, "demo.zzt"))
        cells_from_reference(edit_and_save + [ESC], native, ("demo.zzt",))
        with open(saved, "rb") as page_file, open(os.path.join(native, "saved.zzt"), "rb") as native_file:
            self.assertEqual(page_file.read(), native_file.read())
        self.assertFalse(self.browser.evaluate("window.morvane.changed()"))

        # The folder outlives the page: after a reload Load lists the world written.
        self.browser.evaluate("window.oldPage = true")
        self.browser.page("Page.reload")
        self.browser.wait_for("!window.oldPage && window.morvane && window.morvane.ready && window.morvane.idle()")
        self.press([(key("l", "KeyL"), [108])])
        listed = "".join(text_of(self.cells(), 0, y, 60) for y in range(25))
        self.assertIn("saved.zzt", listed)
        self.assertIn("demo.zzt", listed)

    def test_a_linked_world_opens_as_if_named_and_extended_mode_asks_before_opening_another(self):
        self.open_page("?x&world=demo.zzt")
        self.assertEqual(text_of(self.cells(), 61, 1, 14), "Morvane - DEMO")
        self.assertFalse(self.browser.evaluate("window.morvane.changed()"))
        self.press([RIGHT, (key(" "), [32])])
        self.assertTrue(self.browser.evaluate("window.morvane.changed()"))
        # Reloading now asks first; declining keeps the page and its world.
        self.browser.evaluate("window.oldPage = true")
        self.browser.page("Page.reload")
        self.browser.wait_for_event(lambda e: e.get("method") == "Page.javascriptDialogOpening"
                                    and e["params"]["type"] == "beforeunload")
        self.browser.page("Page.handleJavaScriptDialog", accept=False)
        self.assertTrue(self.browser.evaluate("window.oldPage && window.morvane.changed()"))
        self.open_file(DEMO)
        self.browser.wait_for("window.morvane.cells().slice(61 + 3 * 80, 61 + 3 * 80 + 16)"
                              ".map(c => String.fromCharCode(c[0])).join('') === 'Not saved! Load?'")
        self.press([(key("y", "KeyY"), [121])])
        self.assertFalse(self.browser.evaluate("window.morvane.changed()"))
        # The checkbox restarts the editor in the other mode on the same world.
        self.browser.evaluate("document.getElementById('extended').click()")
        self.browser.wait_for("!window.oldPage && window.morvane && window.morvane.ready && window.morvane.idle()")
        self.assertEqual(self.browser.evaluate("location.search"), "")
        self.assertEqual(text_of(self.cells(), 61, 1, 14), "Morvane - DEMO")

    def test_a_world_opened_during_a_dialog_opens_once_the_dialog_closes(self):
        self.open_page()
        self.press([(key("h", "KeyH"), [104])])
        about = self.cells()
        self.open_file(DEMO)
        self.browser.wait_for("window.morvane.opened === 1 && window.morvane.idle()")
        self.assertEqual(self.cells(), about)
        self.press([ESC])
        self.browser.wait_for("window.morvane.cells().slice(61 + 80, 61 + 80 + 14)"
                              ".map(c => String.fromCharCode(c[0])).join('') === 'Morvane - DEMO'")

    def test_run_says_the_game_cannot_run_and_quit_ends_the_page(self):
        for query in ("", "?x"):
            with self.subTest(query=query):
                self.browser.new_page()
                self.open_page(query)
                # A change first: extended mode's R still neither asks to save nor saves.
                self.press([RIGHT, (key(" "), [32])])
                before = self.cells()
                self.press([(key("r", "KeyR"), [114])])
                cells = self.cells()
                self.assertEqual(text_of(cells, 61, 3, 19), "The game cannot run")
                self.assertEqual(text_of(cells, 61, 4, 13), "in a browser.")
                self.assertEqual({c[1] for c in cells[3 * 80 + 61:3 * 80 + 80]}, {0x1F})
                self.press([ESC])
                # The side panel as it was (the board's title, shown once a world opens, stays away as in
                # a terminal).
                self.assertEqual([c for i, c in enumerate(self.cells()) if i % 80 >= 60],
                                 [c for i, c in enumerate(before) if i % 80 >= 60])
                self.press([(key("q", "KeyQ"), [113]), (key("y", "KeyY"), [121])])
                self.browser.wait_for("window.morvane.ended && !document.getElementById('ended').hidden")

    def test_a_glyph_on_the_canvas_is_the_fonts(self):
        self.open_page()
        with gzip.open(FONT) as f:
            data = f.read()
        count = 512 if data[2] & 1 else 256
        table, glyph, position = {}, 0, 4 + count * 16
        while position + 1 < len(data) and glyph < count:
            value = data[position] | data[position + 1] << 8
            position += 2
            if value == 0xFFFF:
                glyph += 1
            elif value != 0xFFFE:
                table.setdefault(value, glyph)
        # The "L" of "L  Load" in the side panel.
        x, y = 62, 3
        cells = self.cells()
        self.assertEqual(chr(cells[y * 80 + x][0]), "L")
        colour = cells[y * 80 + x][1]
        palette = [(0, 0, 0), (0, 0, 0xAA), (0, 0xAA, 0), (0, 0xAA, 0xAA), (0xAA, 0, 0), (0xAA, 0, 0xAA),
                   (0xAA, 0x55, 0), (0xAA, 0xAA, 0xAA), (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55),
                   (0x55, 0xFF, 0xFF), (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF)]
        rows = table[ord("L")]
        pixels = self.browser.evaluate(
            f"Array.from(document.getElementById('screen').getContext('2d').getImageData({x * 8}, {y * 16}, 8, 16).data)")
        for row in range(16):
            bits = data[4 + rows * 16 + row]
            for column in range(8):
                expected = palette[colour & 15] if bits & (0x80 >> column) else palette[colour >> 4 & 7]
                at = (row * 8 + column) * 4
                self.assertEqual(tuple(pixels[at:at + 3]), expected, f"row {row} column {column}")


if __name__ == "__main__":
    SITE, REFERENCE = sys.argv[1], os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]], verbosity=2)
