// The page around the editor: paints its 80x25 cells on a canvas, turns keyboard events into the PC key
// codes the editor reads, and keeps its folder of worlds in the browser's storage.
"use strict";

(function () {
    const COLUMNS = 80, ROWS = 25, CELL_WIDTH = 8, CELL_HEIGHT = 16;
    const WIDTH = COLUMNS * CELL_WIDTH, HEIGHT = ROWS * CELL_HEIGHT;
    const FOLDER = "/worlds";
    const BLINK_MS = 267;
    // The 16 colours of the PC's text mode, as board pictures use them.
    const PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                     0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF];
    const PIXEL = PALETTE.map(rgb => (0xFF000000 | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16)) >>> 0);
    const FONT = Uint8Array.from(atob(MORVANE_FONT), c => c.charCodeAt(0));

    const params = new URLSearchParams(location.search);
    const extended = params.has("x");
    const canvas = document.getElementById("screen");
    const context = canvas.getContext("2d");
    const image = context.createImageData(WIDTH, HEIGHT);
    const pixels = new Uint32Array(image.data.buffer);
    const status = document.getElementById("status");

    let module = null;
    let wake = null;  // resolves the editor's wait for input
    let shown = new Uint8Array(COLUMNS * ROWS * 2);
    let shownCursor = -1, shownBlink = false, blinkOff = false, firstPaint = true;
    let keyTime = 0;  // when the key now being carried out came, for the budgets' key-to-repaint figure

    const morvane = window.morvane = {
        ready: false,
        frames: 0,
        ended: false,
        downloads: 0,
        opened: 0,  // files handed to the editor to open
        firstFrameMs: 0,  // from the start of the page's navigation
        keyToFrameMs: 0,  // from the last key to the frame painted once it was carried out
        // True while the editor waits for a key with none queued: every key sent has been carried out.
        idle() { return wake !== null; },
        // True when a key has changed the world since it was loaded or last written.
        changed() { return module !== null && module._morvane_changed() === 1; },
        memory() {
            return {wasm: module ? module.HEAPU8.length : 0,
                    js: performance.memory ? performance.memory.usedJSHeapSize : 0};
        },
        cells() {
            const out = [];
            if (!module) return out;
            const cells = module.HEAPU8.subarray(module._morvane_cells(), module._morvane_cells() + COLUMNS * ROWS * 2);
            for (let i = 0; i < COLUMNS * ROWS; ++i) out.push([cells[i * 2], cells[i * 2 + 1]]);
            return out;
        },
    };

    function say(text) { status.textContent = text; }

    // ---- painting

    function drawCell(index, character, colour) {
        let foreground = colour & 15;
        const background = (colour >> 4) & 7;
        if ((colour & 0x80) && blinkOff) foreground = background;
        const fore = PIXEL[foreground], back = PIXEL[background];
        const x = (index % COLUMNS) * CELL_WIDTH, y = Math.floor(index / COLUMNS) * CELL_HEIGHT;
        const underline = index === shownCursor && !blinkOff;
        for (let row = 0; row < CELL_HEIGHT; ++row) {
            let bits = FONT[character * CELL_HEIGHT + row];
            if (underline && row >= 14) bits = 0xFF;
            let at = (y + row) * WIDTH + x;
            for (let bit = 0x80; bit; bit >>= 1) pixels[at++] = bits & bit ? fore : back;
        }
    }

    // Repaints the cells that changed since the last paint, the blinking ones when the phase turned,
    // and the cursor's old and new cells.
    function paint() {
        const base = module._morvane_cells();
        const cells = module.HEAPU8.subarray(base, base + COLUMNS * ROWS * 2);
        const cursor = module._morvane_cursor_y() * COLUMNS + module._morvane_cursor_x();
        const blinkTurned = shownBlink !== blinkOff;
        const oldCursor = shownCursor;
        shownCursor = cursor >= 0 && cursor < COLUMNS * ROWS ? cursor : -1;
        for (let i = 0; i < COLUMNS * ROWS; ++i) {
            const character = cells[i * 2], colour = cells[i * 2 + 1];
            if (firstPaint || character !== shown[i * 2] || colour !== shown[i * 2 + 1] ||
                (blinkTurned && ((colour & 0x80) || i === shownCursor)) || i === oldCursor || i === shownCursor) {
                drawCell(i, character, colour);
            }
        }
        shown.set(cells);
        shownBlink = blinkOff;
        firstPaint = false;
        context.putImageData(image, 0, 0);
    }

    function frame() {
        paint();
        morvane.frames += 1;
        if (!morvane.ready) morvane.firstFrameMs = performance.now();
        morvane.ready = true;
        if (keyTime) morvane.keyToFrameMs = performance.now() - keyTime;
        keyTime = 0;
    }

    setInterval(() => {
        blinkOff = !blinkOff;
        if (morvane.ready && !morvane.ended) paint();
    }, BLINK_MS);

    // Whole-number scaling, so every glyph pixel stays square and sharp.
    function fitToWindow() {
        const room = document.getElementById("bar").offsetHeight + document.getElementById("keys").offsetHeight + 24;
        const scale = Math.max(1, Math.floor(Math.min(window.innerWidth / WIDTH, (window.innerHeight - room) / HEIGHT)));
        canvas.style.width = WIDTH * scale + "px";
        canvas.style.height = HEIGHT * scale + "px";
    }
    window.addEventListener("resize", fitToWindow);

    // ---- keys: the codes the terminal method gives for the same keys

    const ALT_ROWS = ["QWERTYUIOP", 16, "ASDFGHJKL", 30, "ZXCVBNM", 44];
    const ALT_OTHERS = {"0": 129, "-": 130, "_": 130, "=": 131, "+": 131, "\b": 14, "\r": 28, "[": 26, "]": 27,
                        ";": 39, "'": 40, "`": 41, "\\": 43, ",": 51, ".": 52, "/": 53};
    function altCode(c) {
        c = c.toUpperCase();
        for (let i = 0; i < ALT_ROWS.length; i += 2) {
            const at = ALT_ROWS[i].indexOf(c);
            if (c.length === 1 && at >= 0) return ALT_ROWS[i + 1] + at;
        }
        if (c >= "1" && c <= "9" && c.length === 1) return 120 + (c.charCodeAt(0) - 49);
        return ALT_OTHERS[c] || 0;
    }
    // Cursor and editing keys: [plain code, Alt code or 0].
    const NAMED = {ArrowUp: [72, 152], ArrowDown: [80, 160], ArrowLeft: [75, 155], ArrowRight: [77, 157],
                   Home: [71, 0], End: [79, 0], PageUp: [73, 0], PageDown: [81, 0], Insert: [82, 0], Delete: [83, 0]};
    const PHYSICAL = {Minus: "-", Equal: "=", BracketLeft: "[", BracketRight: "]", Semicolon: ";", Quote: "'",
                      Backquote: "`", Backslash: "\\", Comma: ",", Period: ".", Slash: "/"};

    // The key's own Latin letter or digit: from the character when it is one, else from its place on the
    // keyboard (for layouts whose letters are not Latin).
    function latinOf(event) {
        if (/^[a-zA-Z0-9]$/.test(event.key)) return event.key;
        const code = event.code || "";
        if (/^Key[A-Z]$/.test(code)) return code.slice(3);
        if (/^Digit[0-9]$/.test(code)) return code.slice(5);
        return PHYSICAL[code] || event.key;
    }

    // The getch results of a key, [] for a key the editor has no use for but the browser must not take,
    // null for a key left to the browser.
    function decodeKey(event) {
        if (event.isComposing || event.key === "Dead" || event.key === "Unidentified") return null;
        const altGraph = event.getModifierState && event.getModifierState("AltGraph");
        const alt = event.altKey && !altGraph, ctrl = event.ctrlKey && !altGraph, shift = event.shiftKey;
        if (event.metaKey) return null;
        const key = event.key;
        if (NAMED[key]) {
            if (ctrl) return [];
            if (alt) return NAMED[key][1] ? [0, NAMED[key][1]] : [];
            return [0, NAMED[key][0]];
        }
        const f = /^F([0-9]{1,2})$/.exec(key);
        if (f) {
            const n = Number(f[1]);
            if (n < 1 || n > 12) return null;
            if (alt && !ctrl && !shift) return n === 1 ? [0, 104] : [];
            if (alt || ctrl || shift) return [];
            return [0, n <= 10 ? 58 + n : 122 + n];
        }
        if (key === "Tab") return ctrl || alt ? null : shift ? [0, 15] : [9];
        if (key === "Enter") return alt ? [0, 28] : ctrl ? [] : [13];
        if (key === "Escape") return alt || ctrl ? [] : [27];
        if (key === "Backspace") return alt ? [0, 14] : ctrl ? [] : [8];
        if (ctrl && !alt) {
            if (key === " ") return [0, 3];
            const letter = latinOf(event);
            if (/^[a-zA-Z]$/.test(letter)) return [letter.toUpperCase().charCodeAt(0) - 64];
            return null;
        }
        if (alt && !ctrl) {
            const code = altCode(latinOf(event));
            return code ? [0, code] : [];
        }
        if (alt || ctrl) return null;
        const characters = Array.from(key);
        if (characters.length !== 1) return null;
        const point = characters[0].codePointAt(0);
        if (point >= 32 && point < 127) return [point];
        // Outside ASCII: its code page 437 code, never one of the control codes its glyphs share.
        const code = point > 127 ? module._morvane_cp437(point) : -1;
        return code >= 32 ? [code] : [];
    }

    function wakeEditor() {
        if (wake) {
            const resolve = wake;
            wake = null;
            resolve();
        }
    }

    function pushKeys(codes) {
        for (const code of codes) module._morvane_push_key(code);
        wakeEditor();
    }

    document.addEventListener("keydown", event => {
        if (!module || morvane.ended || event.target.tagName === "INPUT") return;
        const codes = decodeKey(event);
        if (codes === null) return;
        event.preventDefault();
        if (!codes.length) return;
        keyTime = performance.now();
        pushKeys(codes);
    });

    // ---- the editor's folder, kept in IndexedDB

    function persist() {
        return new Promise(resolve => module.FS.syncfs(false, error => {
            if (error) say("The worlds could not be kept in the browser's storage.");
            resolve();
        }));
    }

    // A name the folder can hold: the file's own name, without any folder part.
    function folderName(name) {
        const base = String(name).split(/[\\/]/).pop();
        return base && base !== "." && base !== ".." && base.length <= 255 ? base : "";
    }

    function download(name) {
        const bytes = module.FS.readFile(name);
        const link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([bytes], {type: "application/octet-stream"}));
        link.download = folderName(name);
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
        morvane.downloads += 1;
    }

    async function openFile(file) {
        const name = folderName(file.name);
        if (!module || morvane.ended || !name) return;
        const bytes = new Uint8Array(await file.arrayBuffer());
        try {
            module.FS.writeFile(name, bytes);
        } catch (error) {
            say("Could not copy " + name + " into the editor's folder.");
            return;
        }
        await persist();
        const length = module.lengthBytesUTF8(name) + 1;
        const text = module._malloc(length);
        module.stringToUTF8(name, text, length);
        module._morvane_open(text);
        module._free(text);
        morvane.opened += 1;
        wakeEditor();
        canvas.focus();
    }

    const picker = document.getElementById("open");
    picker.addEventListener("change", () => {
        if (picker.files.length) openFile(picker.files[0]);
        picker.value = "";
    });
    document.getElementById("open-button").addEventListener("click", () => {
        picker.click();
        canvas.focus();  // so Space or Enter meant for the editor never presses the button again
    });
    document.addEventListener("dragover", event => event.preventDefault());
    document.addEventListener("drop", event => {
        event.preventDefault();
        if (event.dataTransfer.files.length) openFile(event.dataTransfer.files[0]);
    });

    window.addEventListener("beforeunload", event => {
        if (module && !morvane.ended && module._morvane_changed()) {
            event.preventDefault();
            event.returnValue = "";
        }
    });

    // The checkbox restarts the editor in the other mode on the world being edited.
    const modeBox = document.getElementById("extended");
    modeBox.checked = extended;
    modeBox.addEventListener("change", () => {
        const name = module ? module.UTF8ToString(module._morvane_file_name()) : "";
        if (name) sessionStorage.setItem("morvane-restart", name);
        const next = new URLSearchParams();
        if (modeBox.checked) next.set("x", "");
        location.search = next.toString().replace(/=$/, "").replace(/=&/g, "&");
    });
    document.getElementById("again").addEventListener("click", () => location.reload());

    function exists(name) {
        try {
            return module.FS.isFile(module.FS.stat(name).mode);
        } catch (error) {
            return false;
        }
    }

    // ?world=NAME.zzt: the world beside the page, stored under its name (replacing one stored before).
    async function fetchLinkedWorld() {
        const name = params.get("world");
        if (name === null) return "";
        if (!folderName(name) || folderName(name) !== name) {
            say("The link names no world beside the page.");
            return "";
        }
        try {
            const response = await fetch(encodeURIComponent(name));
            if (!response.ok) throw new Error(String(response.status));
            module.FS.writeFile(name, new Uint8Array(await response.arrayBuffer()));
            await persist();
            return name;
        } catch (error) {
            say("Could not fetch " + name + ".");
            return "";
        }
    }

    async function start() {
        fitToWindow();
        module = await createMorvane({
            print: text => console.log(text),
            printErr: text => console.warn(text),
        });
        module.morvaneWaitForInput = () => {
            frame();
            return new Promise(resolve => { wake = resolve; });
        };
        module.morvaneWorldWritten = name => {
            download(name);
            persist();
        };
        module.morvaneEnded = () => {
            morvane.ended = true;
            persist();
            document.getElementById("editor").hidden = true;
            document.getElementById("ended").hidden = false;
            document.getElementById("again").focus();
        };
        module.FS.mkdir(FOLDER);
        module.FS.mount(module.IDBFS, {}, FOLDER);
        await new Promise(resolve => module.FS.syncfs(true, error => {
            if (error) say("The browser's storage cannot be read: worlds are kept only until the page closes.");
            resolve();
        }));
        module.FS.chdir(FOLDER);
        const args = extended ? ["-x"] : [];
        let world = await fetchLinkedWorld();
        const restart = sessionStorage.getItem("morvane-restart");
        sessionStorage.removeItem("morvane-restart");
        if (!world && restart && exists(restart)) world = restart;
        if (world) args.push("--", world);
        canvas.focus();
        module.callMain(args);
    }

    start();
})();
