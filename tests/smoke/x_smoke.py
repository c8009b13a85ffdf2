#!/usr/bin/env python3
"""The real program on a real X server: Xvfb with the Openbox window manager.

Opens every page through the menu and the tabs with xdotool, presses each
simulation and step button, opens the about box and the printer set-up and
closes them, then
closes the window with Alt+F4. The program must show each change, exit with 0
and print no sanitizer report.

    x_smoke.py <tavrin-spi> <smoke_targets> <lsan suppressions>
"""

import hashlib
import json
import os
import select
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

TITLE = "ZEPRA TAVRIN-SPI"
# The status bar's clock changes every second: pictures are compared above it.
STATUS_BAR_HEIGHT = 19
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: ")


class Failure(Exception):
    pass


def start_desktop(stack, workdir):
    """Xvfb on a display number it picks itself, and Openbox on it."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    stack.append(server)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 20
    while not number.endswith(b"\n"):
        ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
        chunk = os.read(read_end, 16) if ready else b""
        if not chunk:
            raise Failure("Xvfb did not start")
        number += chunk
    os.close(read_end)
    display = ":" + number.decode().strip()

    env = dict(os.environ, DISPLAY=display)
    ready_file = os.path.join(workdir, "openbox-ready")
    manager = subprocess.Popen(["openbox", "--sm-disable", "--startup", "touch " + ready_file],
                               env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    stack.append(manager)
    deadline = time.monotonic() + 20
    while not os.path.exists(ready_file):
        if time.monotonic() > deadline:
            raise Failure("Openbox did not start")
        time.sleep(0.05)
    return env


def run(env, *args, timeout=20):
    result = subprocess.run(list(args), env=env, capture_output=True, text=True, timeout=timeout)
    if result.returncode != 0:
        raise Failure(f"{' '.join(args)} failed: {result.stderr.strip()}")
    return result.stdout


def save_png(path, width, height, bytes_per_line, pixels, byte_order):
    """The window as a PNG file, to look at (pixels of 32 bits, as Xvfb keeps them)."""
    rows = []
    for y in range(height):
        row = pixels[y * bytes_per_line:y * bytes_per_line + 4 * width]
        rgb = bytearray()
        for x in range(width):
            b0, b1, b2, b3 = row[4 * x:4 * x + 4]
            rgb += bytes((b2, b1, b0)) if byte_order == 0 else bytes((b1, b2, b3))
        rows.append(b"\0" + bytes(rgb))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))


def picture(env, window, save_as=None):
    """A fingerprint of the window's pixels above the status bar (an xwd dump)."""
    data = subprocess.run(["xwd", "-silent", "-id", window], env=env, capture_output=True,
                          timeout=20, check=True).stdout
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = fields[7], fields[11], fields[12], fields[19]
    start = header_size + 12 * ncolors
    if save_as and bits_per_pixel == 32:
        save_png(save_as, width, height, bytes_per_line, data[start:], byte_order)
    rows = max(0, height - STATUS_BAR_HEIGHT - 4)
    return hashlib.sha256(data[start:start + rows * bytes_per_line]).hexdigest()


class Desktop:
    def __init__(self, env, window):
        self.env = env
        self.window = window

    def point_at(self, point):
        run(self.env, "xdotool", "mousemove", "--window", self.window, str(point[0]), str(point[1]))

    def click(self, point):
        self.point_at(point)
        run(self.env, "xdotool", "click", "1")

    def keys(self, *keys):
        run(self.env, "xdotool", "key", "--delay", "60", *keys)

    def settle(self):
        time.sleep(0.4)

    def picture(self, name=None):
        # X_SMOKE_PICTURES=<folder> keeps a picture of each step.
        folder = os.environ.get("X_SMOKE_PICTURES")
        save_as = os.path.join(folder, f"{name}.png") if folder and name else None
        return picture(self.env, self.window, save_as)

    def find(self, name, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], env=self.env,
                                   capture_output=True, text=True).stdout.split()
            if found:
                return found
            time.sleep(0.1)
        return []


def smoke(program, targets_tool, suppressions, workdir, stack):
    env = start_desktop(stack, workdir)
    env.pop("QT_QPA_PLATFORM", None)
    env["ASAN_OPTIONS"] = "detect_leaks=1:abort_on_error=0"
    env["LSAN_OPTIONS"] = f"suppressions={suppressions}:print_suppressions=0"
    env["UBSAN_OPTIONS"] = "print_stacktrace=1:halt_on_error=1"
    # The program's own descriptions, beside its executable, are found from any folder.
    targets = json.loads(run(env, targets_tool, timeout=120))

    log_path = os.path.join(workdir, "program.log")
    with open(log_path, "w") as log:
        program_process = subprocess.Popen([program], env=env, cwd=workdir, stdout=log, stderr=subprocess.STDOUT)
    stack.append(program_process)

    deadline = time.monotonic() + 60
    windows = []
    while not windows:
        if program_process.poll() is not None:
            raise Failure(f"the program ended at start with {program_process.returncode}")
        if time.monotonic() > deadline:
            raise Failure("the window did not appear")
        windows = Desktop(env, "").find(f"^{TITLE}$", timeout=1)
    desktop = Desktop(env, windows[0])
    run(env, "xdotool", "windowactivate", "--sync", desktop.window)
    desktop.settle()
    before = desktop.picture()
    done = []

    def wait_for_change(what, timeout=15):
        """The window's picture once it differs from the one before; a busy
        machine may take a while to repaint."""
        nonlocal before
        deadline = time.monotonic() + timeout
        while True:
            time.sleep(0.2)
            now = desktop.picture()
            if now != before:
                break
            if time.monotonic() > deadline:
                raise Failure(f"{what} changed nothing on the screen")
        # Whatever else the step repaints comes with it.
        desktop.settle()
        before = desktop.picture(f"{len(done):02d} " + what.replace("/", "-"))

    def expect_change(what):
        wait_for_change(what)
        done.append(what)

    def open_menu(menu):
        desktop.click(targets["menus"][menu])
        wait_for_change(f"opening the menu {menu}")

    # The menu's two pages.
    for item, downs in (("Adatcsomag szimuláció", 1), ("Adásvétel szimuláció", 2)):
        open_menu("SPI modul")
        desktop.keys(*(["Down"] * downs), "Return")
        expect_change(f"menu SPI modul / {item}")

    # Each page after another: every one of them shows something else.
    for page in targets["pages"]:
        for point in page["path"]:
            desktop.click(point)
        expect_change(f"page {page['title']} ({page['name']})")

    for button in targets["buttons"]:
        for point in button["path"]:
            desktop.click(point)
        # Pointed at first: a button that lights up under the pointer is no change.
        desktop.point_at(button["at"])
        desktop.settle()
        before = desktop.picture()
        desktop.click(button["at"])
        expect_change(f"button {button['name']}")

    # The menu's dialogs, each closed again with Escape.
    def dialogs():
        names = {}
        for w in desktop.find(".", timeout=0.5):
            names[w] = subprocess.run(["xdotool", "getwindowname", w], env=env, capture_output=True,
                                      text=True).stdout.strip()
        return {w for w, name in names.items() if w != desktop.window and name not in ("", TITLE)}

    # ("Súgó megnyitása" would also hand the guide to the desktop's PDF viewer.)
    for menu, downs in (("Súgó", 2), ("Program kezelés", 1)):
        open_menu(menu)
        desktop.keys(*(["Down"] * downs), "Return")
        deadline = time.monotonic() + 15
        while not dialogs():
            if time.monotonic() > deadline:
                raise Failure(f"menu {menu}, item {downs}, opened no dialog")
        desktop.keys("Escape")
        deadline = time.monotonic() + 15
        while dialogs():
            if time.monotonic() > deadline:
                raise Failure(f"Escape did not close the dialog of menu {menu}, item {downs}")
        done.append(f"menu {menu} / item {downs}")
        desktop.settle()
        before = desktop.picture()

    run(env, "xdotool", "windowactivate", "--sync", desktop.window)
    desktop.keys("alt+F4")
    try:
        status = program_process.wait(timeout=60)
    except subprocess.TimeoutExpired:
        raise Failure("Alt+F4 did not end the program")
    output = open(log_path, errors="replace").read()
    reports = [line for line in output.splitlines() if any(mark in line for mark in SANITIZER_MARKS)]
    if reports:
        raise Failure("sanitizer report:\n" + output)
    if status != 0:
        raise Failure(f"the program ended with {status}:\n{output}")
    print(f"x_smoke: {len(done)} steps on display {env['DISPLAY']}, exit 0, no sanitizer report")
    for step in done:
        print("  " + step)


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    program, targets_tool, suppressions = sys.argv[1:]
    stack = []
    with tempfile.TemporaryDirectory(prefix="tavrin-x-smoke-") as workdir:
        try:
            smoke(program, targets_tool, suppressions, workdir, stack)
            return 0
        except Failure as failure:
            print(f"x_smoke: {failure}", file=sys.stderr)
            return 1
        finally:
            # The program first, then the window manager, then the server.
            for process in reversed(stack):
                if process.poll() is None:
                    process.send_signal(signal.SIGTERM)
                    try:
                        process.wait(timeout=10)
                    except subprocess.TimeoutExpired:
                        process.kill()
                        process.wait()


if __name__ == "__main__":
    sys.exit(main())
