#!/usr/bin/env python3
"""The real game in a real window, played with the X server's own mouse and keys.

Each scenario starts `velmorra` on the X display it is given (ctest runs it under `xvfb-run`),
clicks with xdotool at stage points turned into window pixels, and judges what happened by what the
game wrote in its documents folder; a screen that writes nothing is judged by the window's picture
against the driver's picture of the same screen. Where a touch area or a text stands is asked of the driver
(`velmorra-drive --window` of the same size, on a copy of the same documents), so a layout that moves
moves the clicks with it.

Nothing here waits on a fixed clock for a result: every check polls the documents with a generous
time limit, and a click whose effect has not shown is given again only where a second click cannot do
anything else. The pauses that remain let an animation of the game's own finish before its screen
takes touches; a slow machine that misses one is caught by the retry.

The game draws its alerts itself, over a dimmed screen, and reads their keys in its own window.

Exits 77 (skipped) where there is no X display or no xdotool.
"""

import argparse
import json
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SKIP = 77
STAGE_W, STAGE_H = 1024, 768
# A window a little taller than the stage: the whole stage shows with bands above and below, so
# stage units and pixels differ in scale and in origin.
WINDOW_W, WINDOW_H = 1000, 800
BUILD_OPTIONS = ["--store", "6", "--desktop"]
LIMIT = 90.0  # seconds for any one condition; a busy machine is slow, not this slow
RETRY = 8.0  # seconds before a click that showed nothing is given again

# Launch screen, its fade, and the menu's words sliding in.
MENU_SETTLES = 6.5
# A screen change: the fade out, the next screen's fade in.
SCREEN_SETTLES = 2.0
# The share of a window's pixels that differ when one screen has given way to another; a screen's
# own motions (clouds, a bobbing airship) change far fewer.
SCREEN_CHANGED = 0.1


class Failure(Exception):
    pass


def log(*words):
    print(*words, flush=True)


# --- what the game wrote ---------------------------------------------------------------------

def read_table(docs, name):
    """A saved table, or None while it is not there (the game writes by rename, so never half)."""
    try:
        with open(os.path.join(docs, f"table_{name}.json"), encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def setting(docs, key):
    table = read_table(docs, "settings")
    return None if table is None else table.get(key)


def wait_for(what, condition, retry=None, limit=LIMIT, every=0.1):
    """Polls until condition() holds; every RETRY seconds without it, retry() is called again."""
    start = last = time.monotonic()
    while True:
        if condition():
            log(f"  ok: {what} ({time.monotonic() - start:.1f} s)")
            return
        now = time.monotonic()
        if now - start > limit:
            raise Failure(f"timed out after {limit:.0f} s waiting for {what}")
        if retry is not None and now - last > RETRY:
            log(f"  again: {what} not yet")
            retry()
            last = now
        time.sleep(every)


# --- where things stand, as the driver sees the same screen ----------------------------------

class Layout:
    def __init__(self, drive, workdir):
        self.drive = drive
        self.workdir = workdir
        self.count = 0

    def state(self, script, docs=None):
        """Runs the driver on a copy of docs (or on new ones) through script, and returns its state."""
        self.count += 1
        copy = os.path.join(self.workdir, f"layout{self.count}")
        if docs is not None:
            shutil.copytree(docs, copy)
        else:
            os.makedirs(copy)
        path = os.path.join(self.workdir, f"layout{self.count}.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(script.strip() + "\nstate\n")
        run = subprocess.run([self.drive, "--window", f"{WINDOW_W}x{WINDOW_H}", *BUILD_OPTIONS,
                              "--documents", copy, path], capture_output=True, text=True, timeout=300)
        if run.returncode != 0:
            raise Failure(f"the driver could not reach the screen:\n{script}\n{run.stdout}{run.stderr[-3000:]}")
        return json.loads(run.stdout.strip().splitlines()[-1])

    def picture(self, script, docs=None):
        """The screen that script reaches, as the driver draws it in a window of the same size."""
        path = os.path.join(self.workdir, f"layout{self.count + 1}.png")
        self.state(script + f"\nshot {path}", docs)
        return Picture.from_png(path)

    @staticmethod
    def find(state, area=None, text=None, shown=None):
        """The centre of a touch area by its name, or of a visible text by its language key or as shown."""
        entries = state["areas"] if area is not None else state["texts"]
        field, value = ("name", area) if area is not None else ("key", text) if text is not None else ("text", shown)
        # The front-most one, as a tap takes it.
        for entry in reversed(entries):
            if entry.get(field) == value:
                return entry["x"], entry["y"]
        raise Failure(f"no {field} {value!r} on {state['scene']}: "
                      f"{sorted({e.get(field) for e in entries})}")

    def point(self, script, docs=None, area=None, text=None, shown=None):
        return self.find(self.state(script, docs), area=area, text=text, shown=shown)


def stage_to_window(x, y):
    # As the stage fits a window: across its whole width, cropped or banded evenly above and below.
    scale = WINDOW_W / STAGE_W
    left = 0
    top = (STAGE_H - WINDOW_H / scale) / 2
    return round((x - left) * scale), round((y - top) * scale)


# --- the game in its window ------------------------------------------------------------------

def xdotool(*args):
    run = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True, timeout=60)
    if run.returncode != 0:
        raise Failure(f"xdotool {' '.join(map(str, args))}: {run.stderr.strip()}")
    return run.stdout


class Game:
    def __init__(self, binary, docs, workdir, name):
        self.binary, self.docs, self.workdir, self.name = binary, docs, workdir, name
        self.process = None
        self.window = None
        self.shots = 0

    def start(self):
        log(f"starting the game ({self.name})")
        env = dict(os.environ)
        # X and the GL driver keep allocations until exit; our own leaks are the other tests' to find.
        env["ASAN_OPTIONS"] = "detect_leaks=0"
        self.console = open(os.path.join(self.workdir, f"{self.name}.log"), "w", encoding="utf-8")
        self.process = subprocess.Popen([self.binary, "--documents", self.docs, "--window", f"{WINDOW_W}x{WINDOW_H}",
                                         *BUILD_OPTIONS], stdout=self.console, stderr=subprocess.STDOUT, env=env)
        found = []

        def window_shown():
            if self.process.poll() is not None:
                raise Failure(f"the game ended at start with {self.process.returncode}")
            run = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                                 capture_output=True, text=True, timeout=60)
            found[:] = run.stdout.split()
            return bool(found)

        wait_for("the window is shown", window_shown)
        self.window = found[0]
        geometry = xdotool("getwindowgeometry", self.window)
        if f"{WINDOW_W}x{WINDOW_H}" not in geometry:
            raise Failure(f"the window is not {WINDOW_W}x{WINDOW_H}: {geometry}")
        wait_for("the window shows a picture", lambda: not self.picture().black)

    def click(self, x, y, what=""):
        px, py = stage_to_window(x, y)
        log(f"  click {what} at stage ({x:g}, {y:g}), pixel ({px}, {py})")
        if not (0 <= px < WINDOW_W and 0 <= py < WINDOW_H):
            raise Failure(f"{what} stands outside the window")
        xdotool("mousemove", "--window", self.window, px, py)
        xdotool("click", "1")

    def click_until(self, point, what, result, condition):
        """Clicks, and waits for what the click saves; given again while it has not been saved."""
        self.click(*point, what)
        wait_for(result, condition, retry=lambda: self.click(*point, what))

    def click_away(self, point, what, changed=SCREEN_CHANGED):
        """Clicks what leads to another screen, and waits until the window shows another screen.

        Given again while the window still shows the same one: the click was missed, and the same
        point of the same screen is what the player would touch again. A screen where nothing moves
        may count a smaller share of pixels as changed."""
        before = self.picture()
        self.click(*point, what)
        wait_for(f"another screen after {what}", lambda: self.picture().differs(before) > changed,
                 retry=lambda: self.click(*point, what), every=0.3)
        time.sleep(SCREEN_SETTLES)

    def key_away(self, name):
        """A key that leads to another screen, pressed again while the window shows the same one."""
        before = self.picture()
        self.key(name)
        wait_for(f"another screen after {name}", lambda: self.picture().differs(before) > SCREEN_CHANGED,
                 retry=lambda: self.key(name), every=0.3)
        time.sleep(SCREEN_SETTLES)

    def type(self, text):
        log(f"  type {text!r}")
        xdotool("windowfocus", "--sync", self.window)
        xdotool("type", "--delay", "60", text)

    def drag(self, points, what=""):
        pixels = [stage_to_window(x, y) for x, y in points]
        log(f"  drag {what} through pixels {pixels}")
        xdotool("mousemove", "--window", self.window, *pixels[0])
        xdotool("mousedown", "1")
        for p in pixels[1:]:
            time.sleep(0.05)
            xdotool("mousemove", "--window", self.window, *p)
        time.sleep(0.05)
        xdotool("mouseup", "1")

    def key(self, name):
        log(f"  key {name}")
        xdotool("windowfocus", "--sync", self.window)
        xdotool("key", "--clearmodifiers", name)

    def picture(self):
        run = subprocess.run(["xwd", "-silent", "-id", self.window], capture_output=True, timeout=20)
        if run.returncode != 0:
            raise Failure(f"xwd: {run.stderr.decode(errors='replace')}")
        return Picture(run.stdout)

    def shot(self, label):
        """Keeps the window's picture, for a person to look at, and checks it is not black."""
        self.shots += 1
        picture = self.picture()
        path = os.path.join(self.workdir, f"{self.name}_{self.shots:02d}_{label}.png")
        picture.save_png(path)
        log(f"  shot {path}")
        if picture.black:
            raise Failure(f"the window is black at {label}")

    def quit(self):
        """Ends the game as a desktop does at logout, and waits for it to go."""
        log("  SIGTERM")
        self.process.send_signal(signal.SIGTERM)
        try:
            code = self.process.wait(timeout=LIMIT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise Failure("the game did not end on SIGTERM")
        self.console.close()
        self.process = None
        if code != 0:
            raise Failure(f"the game ended with {code} on SIGTERM")
        log("  ok: the game ended with 0")

    def kill(self):
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.process is not None:
            self.console.close()


class Picture:
    """A window's picture as xwd writes it: a header, a colour map and the rows of pixels."""

    def __init__(self, data):
        header = struct.unpack(">25I", data[:100])
        size, _, _, depth, width, height = header[:6]
        byte_order, bits_per_pixel, bytes_per_line, ncolors = header[7], header[11], header[12], header[19]
        if bits_per_pixel != 32 or depth < 24:
            raise Failure(f"xwd gave {bits_per_pixel} bits a pixel at depth {depth}: start X with 24 bits")
        self.width, self.height = width, height
        offset = size + ncolors * 12
        rows = data[offset:offset + bytes_per_line * height]
        # Red, green and blue of each pixel, whatever order the server keeps them in.
        order = (2, 1, 0) if byte_order == 0 else (1, 2, 3)
        self.rgb = bytearray()
        for y in range(height):
            row = rows[y * bytes_per_line:y * bytes_per_line + width * 4]
            line = bytearray(width * 3)
            for c, at in enumerate(order):
                line[c::3] = row[at::4]
            self.rgb += line
        self.black = self._black()

    def _black(self):
        # Black as a window that draws nothing is; a dim scene still has a little light.
        lit = sum(1 for v in self.rgb[::97] if v > 8)
        return lit < len(self.rgb[::97]) // 100

    @classmethod
    def from_png(cls, path):
        """A picture the driver's `shot` wrote: 8-bit RGB or RGBA, each row with its own filter."""
        with open(path, "rb") as f:
            data = f.read()
        at, packed, header = 8, b"", None
        while at < len(data):
            length, kind = struct.unpack(">I4s", data[at:at + 8])
            body = data[at + 8:at + 8 + length]
            if kind == b"IHDR":
                header = struct.unpack(">IIBBBBB", body)
            elif kind == b"IDAT":
                packed += body
            at += 12 + length
        width, height, depth, colour, _, _, interlace = header
        if depth != 8 or colour not in (2, 6) or interlace:
            raise Failure(f"{path}: a PNG of depth {depth}, colour type {colour}, interlace {interlace}")
        bpp = 3 if colour == 2 else 4
        stride = width * bpp
        raw = zlib.decompress(packed)
        picture = cls.__new__(cls)
        picture.width, picture.height = width, height
        picture.rgb = bytearray()
        above = bytearray(stride)
        for y in range(height):
            kind = raw[y * (stride + 1)]
            line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
            if kind == 2:
                line = bytearray((v + u) & 255 for v, u in zip(line, above))
            elif kind in (1, 3, 4):
                for i in range(stride):
                    left = line[i - bpp] if i >= bpp else 0
                    if kind == 1:
                        line[i] = (line[i] + left) & 255
                    elif kind == 3:
                        line[i] = (line[i] + (left + above[i]) // 2) & 255
                    else:
                        corner = above[i - bpp] if i >= bpp else 0
                        guess = left + above[i] - corner
                        to_left, to_above, to_corner = abs(guess - left), abs(guess - above[i]), abs(guess - corner)
                        if to_left <= to_above and to_left <= to_corner:
                            near = left
                        elif to_above <= to_corner:
                            near = above[i]
                        else:
                            near = corner
                        line[i] = (line[i] + near) & 255
            above = line
            if bpp == 4:
                rgb = bytearray(width * 3)
                for c in range(3):
                    rgb[c::3] = line[c::4]
                line = rgb
            picture.rgb += line
        picture.black = picture._black()
        return picture

    def differs(self, other):
        """The share of sampled pixels whose colours are far apart in the two pictures."""
        if (self.width, self.height) != (other.width, other.height):
            return 1.0
        samples = range(0, len(self.rgb), 97)
        return sum(1 for i in samples if abs(self.rgb[i] - other.rgb[i]) > 40) / len(samples)

    def save_png(self, path):
        raw = b"".join(b"\x00" + bytes(self.rgb[y * self.width * 3:(y + 1) * self.width * 3])
                       for y in range(self.height))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body
                    + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
            f.write(chunk(b"IEND", b""))


# --- the scenarios -----------------------------------------------------------------------------

class Run:
    def __init__(self, args, workdir):
        self.args = args
        self.workdir = workdir
        self.docs = os.path.join(workdir, "documents")
        os.makedirs(self.docs)
        self.layout = Layout(args.drive, workdir)
        self.games = []

    def game(self, name):
        g = Game(self.args.game, self.docs, self.workdir, name)
        self.games.append(g)
        g.start()
        return g

    def at(self, script, area=None, text=None, shown=None, docs=None):
        return self.layout.point(script, docs=docs, area=area, text=text, shown=shown)

    def to_menu(self, game):
        """The launch screen gives way to the main menu on its own; its words then slide in."""
        time.sleep(MENU_SETTLES)
        game.shot("menu")

    def saved_game(self, script):
        """Documents of a game played by the driver through script, as a player's would be saved."""
        self.layout.state(script)
        os.rmdir(self.docs)
        shutil.copytree(os.path.join(self.workdir, f"layout{self.layout.count}"), self.docs)

    def flag(self, name):
        return (read_table(self.docs, "steps") or {}).get(name) is True

    def items(self):
        return read_table(self.docs, "items") or []

    def switch_cooldown(self, game, page):
        """Turns the hint cooldown's switch on the second settings page; returns what it was."""
        switch = self.at(page, area="hint cooldown")
        cooldown = setting(self.docs, "hintsCooldownOn")
        game.click_until(switch, "the hint cooldown switch", "the hint cooldown switch saved",
                         lambda: setting(self.docs, "hintsCooldownOn") == (not cooldown))
        return cooldown

    def scene_is(self, name):
        return lambda: setting(self.docs, "currentScene") == name

    def walk(self, game, scene, area, to):
        """Clicks a way out of scene and waits for the game to record the scene it leads to."""
        game.click_until(self.at(f"goto {scene}\nwait 1500", area=area), area, f"{to} recorded", self.scene_is(to))
        time.sleep(SCREEN_SETTLES)

    def new_game(self, game):
        """Start, the one-time tutorial offer declined, the letter read, its Continue to the island."""
        start = self.at("wait 6000", area="start")
        no_thanks = self.at("wait 6000\ntap area start\nwait 1000", area="no thanks")

        def start_and_decline():
            game.click(*start, "Start")
            time.sleep(1.5)
            game.click(*no_thanks, "No thanks")

        start_and_decline()
        wait_for("the letter recorded", self.scene_is("ui.story_intro"), retry=start_and_decline)
        if setting(self.docs, "overlayHowToPlayClosed") is not True:
            raise Failure("the tutorial's offer is not recorded as answered")
        # The letter's Continue rises six seconds after the letter is shown.
        time.sleep(7)
        game.shot("letter")
        cont = self.at("goto ui.story_intro\nwait 7000", area="continue")
        game.click_until(cont, "the letter's Continue", "the island's crossroads recorded",
                         self.scene_is("scenes.island_main_path"))
        visited = read_table(self.docs, "map") or {}
        if "islandMainPath" not in json.dumps(visited):
            raise Failure(f"the crossroads is not on the map's visited places: {visited}")
        time.sleep(SCREEN_SETTLES)
        game.shot("crossroads")

    def continue_game(self, game, scene):
        """From the menu of a saved game, Continue; the saved scene's way back then proves it is there."""
        cont = self.at("wait 6000", text="btnContinue", docs=self.docs)
        start = self.at("wait 6000", area="start")
        if abs(cont[1] - start[1]) > 1:
            raise Failure("Continue does not stand where Start stood")
        game.click_away(cont, "Continue")
        game.shot("continued")
        if setting(self.docs, "currentScene") != scene:
            raise Failure(f"Continue left the saved scene as {setting(self.docs, 'currentScene')!r}")

    # A new player starts, reads the letter, reaches the island and walks a way out of it; the game
    # ended and started again, Continue lands in the scene it was in.
    def scenario_new_game_and_continue(self):
        game = self.game("first")
        self.to_menu(game)
        self.new_game(game)
        self.walk(game, "scenes.island_main_path", "right path", "scenes.caravans")
        game.shot("caravans")
        game.quit()
        if setting(self.docs, "currentScene") != "scenes.caravans":
            raise Failure("the scene is not kept after the game ended")

        game = self.game("again")
        self.to_menu(game)
        self.continue_game(game, "scenes.caravans")
        # A way that exists only in the caravans' scene takes the player back to the crossroads.
        self.walk(game, "scenes.caravans", "path back", "scenes.island_main_path")
        game.quit()

    # The settings: a volume slider dragged saves its value, a language chosen is saved, the
    # second page's switch is saved and its back returns to the first page; all kept after a quit.
    def scenario_settings(self):
        game = self.game("settings")
        self.to_menu(game)
        words = self.at("wait 6000", area="settings")
        game.click_away(words, "Settings")
        game.shot("settings")

        screen = self.layout.state("goto ui.settings\nwait 1000")
        slider_x, slider_y = Layout.find(screen, area="music slider")
        before = setting(self.docs, "musicVolume")
        # From the knob's rest to the track's right end and beyond it: full volume.
        knob = next(p for p in screen["pictures"] if "slider_music" in p["path"] and abs(p["y"] - slider_y) < 30)
        drag = [(knob["x"], knob["y"]), (knob["x"] + 100, slider_y), (slider_x + 500, slider_y)]
        game.drag(drag, "the music knob")
        wait_for("the music volume saved as full", lambda: setting(self.docs, "musicVolume") == 1,
                 retry=lambda: game.drag(drag, "the music knob"))
        log(f"  music volume {before} -> 1")

        german = Layout.find(screen, area="language german")
        game.click_until(german, "German", "German saved", lambda: setting(self.docs, "language") == "german")
        time.sleep(0.5)
        game.shot("german")

        more = Layout.find(screen, area="more settings")
        game.click_away(more, "More settings")
        game.shot("more_settings")
        page = "goto ui.settings\nwait 1000\ntap area more settings\nwait 1500"
        cooldown = self.switch_cooldown(game, page)
        back = self.at(page, area="back")
        game.click_away(back, "back")
        game.shot("settings_again")
        # Back on the first page: its language list answers again.
        english = Layout.find(screen, area="language english")
        game.click_until(english, "English", "English saved", lambda: setting(self.docs, "language") == "english")
        game.quit()
        for key, value in (("musicVolume", 1), ("language", "english"), ("hintsCooldownOn", not cooldown)):
            if setting(self.docs, key) != value:
                raise Failure(f"{key} is {setting(self.docs, key)!r} after the game ended, not {value!r}")

    # The world map from a place's map button: a visited place's tile flies the player there; opened
    # again, zoomed in (the scale is saved) and closed by its button, back in that place, whose way
    # out then answers.
    def scenario_map(self):
        # The dock seen once on the way back to the crossroads, where the game was left.
        self.saved_game("goto scenes.island_main_path\nwait 1000\ntap area left path\nwait 3000\n"
                        "tap area right path\nwait 1500")
        if setting(self.docs, "currentScene") != "scenes.island_main_path":
            raise Failure("the driver did not save the crossroads as the place to resume")

        game = self.game("map")
        self.to_menu(game)
        self.continue_game(game, "scenes.island_main_path")
        crossroads = "goto scenes.island_main_path\nwait 1500"
        game.click_away(self.at(crossroads, area="map"), "the map button")
        game.shot("map")
        # The glow marks the place the player stands in; the dock's tile is the second to its left.
        opened = self.layout.state(crossroads + "\ntap area map\nwait 1500", docs=self.docs)
        glow = next(p for p in opened["pictures"] if p["path"].endswith("/glow.png"))
        dock = (glow["x"] - 2 * glow["width"], glow["y"])
        game.click_until(dock, "the dock's tile", "the dock recorded", self.scene_is("scenes.island_main_path_2"))
        time.sleep(SCREEN_SETTLES)
        game.shot("dock")

        dock_place = "goto scenes.island_main_path_2\nwait 1500"
        game.click_away(self.at(dock_place, area="map", docs=self.docs), "the map button")
        on_map = dock_place + "\ntap area map\nwait 1500"
        zoom = self.at(on_map, area="zoom in", docs=self.docs)
        scale = setting(self.docs, "mapScale")
        game.click_until(zoom, "zoom in", "a larger map scale saved",
                         lambda: (setting(self.docs, "mapScale") or 0) > scale + 0.05)
        time.sleep(0.5)
        game.shot("zoomed")
        game.click_away(self.at(on_map, area="close", docs=self.docs), "close")
        game.shot("closed")
        if setting(self.docs, "currentScene") != "scenes.island_main_path_2":
            raise Failure("closing the map left the dock")
        self.walk(game, "scenes.island_main_path_2", "right path", "scenes.island_main_path")
        game.quit()

    # The reset of a game in progress, the credits left by their button and by the escape key, and
    # the developer tools reached with a typed code, where an item turned on is saved.
    def scenario_settings_screens(self):
        self.saved_game("wait 3500\nset ruinsGateOpen\ngive crowbar\ngoto scenes.caravans\nwait 1000")
        if not self.flag("ruinsGateOpen") or "crowbar" not in self.items():
            raise Failure("the driver did not save the game in progress")
        game = self.game("screens")
        self.to_menu(game)
        menu = game.picture()
        words = self.at("wait 6000", area="settings", docs=self.docs)
        game.click_away(words, "Settings")

        first = "goto ui.settings\nwait 1000"
        game.click_away(self.at(first, area="reset game"), "Reset game")
        game.shot("reset_question")
        confirm = self.at(first + "\ntap area reset game\nwait 1000", area="confirm reset")
        game.click_until(confirm, "the reset's confirmation", "the game in progress reset",
                         lambda: not self.flag("ruinsGateOpen") and self.items() == []
                         and setting(self.docs, "currentScene") == "")
        wait_for("the main menu again", lambda: game.picture().differs(menu) < SCREEN_CHANGED, every=0.5)
        time.sleep(SCREEN_SETTLES)
        game.shot("menu_after_reset")

        game.click_away(words, "Settings")
        game.click_away(self.at(first, area="more settings"), "More settings")
        second = first + "\ntap area more settings\nwait 1500"
        credits = self.at(second, area="credits")
        game.click_away(credits, "Credits")
        game.shot("credits")
        game.click_away(self.at(second + "\ntap area credits\nwait 1500", area="back"), "the credits' back")
        # The credits' own back leads to the second page, whose switch answers.
        cooldown = self.switch_cooldown(game, second)
        # The escape key leads from the credits straight to the first page, whose languages answer.
        game.click_away(credits, "Credits")
        game.key_away("Escape")
        german = self.at(first, area="language german")
        game.click_until(german, "German", "German saved", lambda: setting(self.docs, "language") == "german")

        game.click_away(self.at(first, area="more settings"), "More settings")
        version = self.at(second, area="version")
        for _ in range(5):
            game.click(*version, "the version")
            time.sleep(0.3)
        revealed = second + "\n" + "tap area version\n" * 5
        game.click_away(self.at(revealed, area="developer tools"), "Developer tools")
        game.shot("access_code")
        game.type("wadrip")
        game.key_away("Return")
        game.shot("developer_tools")
        tools = "goto ui.settings_developer_tools\nwait 1000"
        # Grey rows on white where nothing moves: any change is the list's.
        game.click_away(self.at(tools, shown="Items"), "the items' list", changed=0.005)
        bamboo = self.at(tools + "\ntap {} {}\nwait 1000".format(*self.at(tools, shown="Items")), area="item bamboo")
        game.click_until(bamboo, "bamboo", "bamboo saved in the satchel", lambda: "bamboo" in self.items())
        game.shot("bamboo")
        game.quit()
        for what, holds in (("the reset kept", not self.flag("ruinsGateOpen") and "crowbar" not in self.items()),
                            ("German kept", setting(self.docs, "language") == "german"),
                            ("bamboo kept", "bamboo" in self.items())):
            if not holds:
                raise Failure(f"after the game ended: not {what}")

    # A clue found on a wall is photographed into the camera; the satchel's camera shows the photos,
    # and the one turned to is remembered. A clue item of the satchel shows its picture.
    def scenario_photos_and_clues(self):
        temple = "wait 3500\nset ruinsTempleLeftWallPuzzleMoved\ngoto scenes.ruins_temple_left\nwait 6000"
        tablet = "clue_forest_1_tree_tablet"
        self.saved_game(temple + f"\ngive {tablet}")
        # One photo taken before, so that the slideshow has a second one to turn to.
        with open(os.path.join(self.docs, "table_slideshow.json"), "w", encoding="utf-8") as f:
            json.dump(["desert_entrance_stump"], f)
        game = self.game("photos")
        self.to_menu(game)
        self.continue_game(game, "scenes.ruins_temple_left")

        game.click_until(self.at(temple, area="carved wall", docs=self.docs), "the carved wall",
                         "the wall's clue recorded", self.scene_is("scenes.ruins_temple_left_wall_clue"))
        wait_for("the wall's photo taken", lambda: read_table(self.docs, "slideshow") ==
                 ["desert_entrance_stump", "ruins_temple_left_wall"] and self.flag("ruinsTempleLeftWallClueFound"))
        # The viewfinder's flash and the photo's settling.
        time.sleep(3 * SCREEN_SETTLES)
        game.shot("clue")
        game.key("Escape")
        wait_for("the temple recorded again", self.scene_is("scenes.ruins_temple_left"))
        time.sleep(SCREEN_SETTLES)

        satchel = self.at(temple, area="satchel", docs=self.docs)
        game.click(*satchel, "the satchel")
        time.sleep(1.0)
        opened = temple + "\ntap area satchel\nwait 800"
        game.click_away(self.at(opened, area="camera", docs=self.docs), "the camera")
        game.shot("slideshow")
        slideshow = opened + "\ntap area camera\nwait 1500"
        game.click_until(self.at(slideshow, area="next", docs=self.docs), "next", "the second photo remembered",
                         lambda: setting(self.docs, "cameraSlideNumber") == 2)
        game.shot("second_photo")
        game.key_away("Escape")
        game.shot("temple")
        if setting(self.docs, "currentScene") != "scenes.ruins_temple_left":
            raise Failure("the slideshow's close left the temple")

        # A clue of the satchel opens the clue viewer on its picture, which saves nothing: the window
        # is judged against the driver's picture of the same screen. The escape key closes it.
        game.click(*satchel, "the satchel")
        time.sleep(1.0)
        game.click_away(self.at(opened, area=tablet, docs=self.docs), "the tablet")
        viewer = self.layout.picture(opened + f"\ntap area {tablet}\nwait 1500", docs=self.docs)
        wait_for("the tablet shown as the driver shows it",
                 lambda: game.picture().differs(viewer) < SCREEN_CHANGED, every=0.5)
        game.shot("tablet")
        game.key_away("Escape")
        game.shot("temple_again")
        game.quit()
        if setting(self.docs, "currentScene") != "scenes.ruins_temple_left" or tablet not in self.items():
            raise Failure("the clue viewer's close left the temple, or took the tablet")

    # A postcard made of the place the player stands in is kept in the documents beside one made
    # before; my postcards lists both, and the new one's delete asks first: the alert's escape keeps
    # it, its return deletes it, file and entry, and leaves the other. The escape key then leaves.
    def scenario_postcards(self):
        crossroads = "goto scenes.island_main_path\nwait 1000"
        opened = crossroads + "\ntap area satchel\nwait 600"
        dialog = opened + "\ntap area postcard\nwait 400"
        editor = dialog + "\ntap area create postcard\nwait 300"
        self.saved_game(editor + "\ntap area save\nwait 300")

        def cards():
            return read_table(self.docs, "postcards") or []

        def kept(name):
            return os.path.isfile(os.path.join(self.docs, name))

        if len(cards()) != 1 or not kept(cards()[0]):
            raise Failure(f"the driver did not keep a postcard: {cards()}")
        before = cards()[0]
        game = self.game("postcards")
        self.to_menu(game)
        self.continue_game(game, "scenes.island_main_path")

        game.click(*self.at(crossroads, area="satchel", docs=self.docs), "the satchel")
        time.sleep(1.0)
        postcard = self.at(opened, area="postcard", docs=self.docs)
        game.click_away(postcard, "the postcard button")
        game.click_away(self.at(dialog, area="create postcard", docs=self.docs), "create postcard")
        game.shot("editor")
        game.click_until(self.at(editor, area="save", docs=self.docs), "keep", "the postcard kept",
                         lambda: len(cards()) == 2)
        made = cards()[1]
        if cards()[0] != before or not kept(made):
            raise Failure(f"the postcard {made} is not kept after {before}: {cards()}")
        time.sleep(SCREEN_SETTLES)

        game.click_away(postcard, "the postcard button")
        game.click_away(self.at(dialog, area="my postcards", docs=self.docs), "my postcards")
        game.shot("my_postcards")
        listed = self.layout.state(dialog + "\ntap area my postcards\nwait 1000", docs=self.docs)
        # The newest card is the first row.
        first = min((a for a in listed["areas"] if a["name"] == "delete"), key=lambda a: a["y"])
        delete = (first["x"], first["y"])
        # The alert dims the screen as it opens and goes with its answer.
        game.click_away(delete, "the first row's delete")
        game.shot("asking")
        game.key_away("Escape")
        time.sleep(1.0)
        if len(cards()) != 2 or not kept(made):
            raise Failure(f"the alert's escape did not keep {made}: {cards()}")
        game.click_away(delete, "the first row's delete")
        game.key_away("Return")
        wait_for("the new postcard deleted", lambda: cards() == [before] and not kept(made))
        if not kept(before):
            raise Failure(f"deleting {made} took {before} too")
        time.sleep(SCREEN_SETTLES)
        game.shot("deleted")
        game.key_away("Escape")
        game.shot("crossroads")
        game.quit()

    # From a puzzle of the forest, whose music is the puzzle's, the map (kept at a small scale, so
    # the whole island shows) flies the player to the temple, which records itself with the
    # island's music.
    def scenario_fast_travel(self):
        puzzle = "goto scenes.forest_1_tree_puzzle\nwait 1500"
        self.saved_game("wait 3500\ngoto scenes.ruins_temple\nwait 1500\ngoto scenes.forest_1\nwait 1500\n" + puzzle)
        settings = read_table(self.docs, "settings")
        if settings.get("currentSceneMusicType") != "puzzle" or "ruinsTemple" not in json.dumps(read_table(self.docs, "map")):
            raise Failure("the driver did not save the puzzle after a visit of the temple")
        settings["mapScale"] = 0.3
        with open(os.path.join(self.docs, "table_settings.json"), "w", encoding="utf-8") as f:
            json.dump(settings, f)

        game = self.game("travel")
        self.to_menu(game)
        self.continue_game(game, "scenes.forest_1_tree_puzzle")
        game.click_away(self.at(puzzle, area="map", docs=self.docs), "the map button")
        game.shot("map")
        opened = self.layout.state(puzzle + "\ntap area map\nwait 1500", docs=self.docs)
        # The glow marks the forest; the temple's tile is the fourth to its left.
        glow = next(p for p in opened["pictures"] if p["path"].endswith("/glow.png"))
        temple = (glow["x"] - 4 * glow["width"], glow["y"])
        game.click_until(temple, "the temple's tile", "the temple recorded with the island's music",
                         lambda: setting(self.docs, "currentScene") == "scenes.ruins_temple"
                         and setting(self.docs, "currentSceneMusicType") == "main")
        time.sleep(SCREEN_SETTLES)
        game.shot("temple")
        # A way that exists only in the temple answers.
        self.walk(game, "scenes.ruins_temple", "left chamber", "scenes.ruins_temple_left")
        game.quit()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("scenario", help="new_game_and_continue, settings, settings_screens, map, fast_travel, photos_and_clues or postcards")
    parser.add_argument("--game", required=True, help="the velmorra program")
    parser.add_argument("--drive", required=True, help="the velmorra-drive program")
    parser.add_argument("--keep", help="a folder to keep the documents, consoles and shots in")
    args = parser.parse_args()

    if not os.environ.get("DISPLAY"):
        log("skipped: no X display (run under xvfb-run -a)")
        return SKIP
    if any(shutil.which(tool) is None for tool in ("xdotool", "xwd")):
        log("skipped: xdotool and xwd are needed (tools/install-deps.sh installs them)")
        return SKIP
    scenario = getattr(Run, f"scenario_{args.scenario}", None)
    if scenario is None:
        log(f"no scenario {args.scenario}")
        return 2

    workdir = args.keep or tempfile.mkdtemp(prefix=f"velmorra-window-{args.scenario}-")
    if args.keep:
        shutil.rmtree(workdir, ignore_errors=True)
        os.makedirs(workdir)
    run = Run(args, workdir)
    try:
        scenario(run)
    except Failure as e:
        log(f"FAILED: {e}")
        for g in run.games:
            if g.process is not None and g.process.poll() is None:
                try:
                    g.shot("failure")
                except Exception:
                    pass
            g.kill()
        for g in run.games:
            path = os.path.join(workdir, f"{g.name}.log")
            if os.path.exists(path):
                with open(path, encoding="utf-8", errors="replace") as f:
                    log(f"--- console of {g.name}:\n" + f.read()[-4000:])
        log(f"kept in {workdir}")
        return 1
    finally:
        for g in run.games:
            g.kill()
    if not args.keep:
        shutil.rmtree(workdir, ignore_errors=True)
    log("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

