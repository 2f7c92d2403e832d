#!/usr/bin/env python3
"""What a screen reader sees of the real program.

Run inside a session bus of its own (dbus-run-session): starts the
accessibility bus on it and switches accessibility on as a desktop does for
a screen reader, starts a virtual X server and the program in a game folder
with the scripted renderer, and walks the accessible tree with pyatspi:
every control of both pages has its name, role, states and value, and a
key press or a change the program makes shows in the tree. Every wait is
for a state, bounded; everything started here is ended here.
"""

import argparse
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

ARGS = None
pyatspi = None  # imported once the accessibility bus is up: importing it connects
DEADLINE = 20.0  # seconds any one state may take to appear
PR_SET_CHILD_SUBREAPER = 36

ADAPTER = """\
vendor = 0x10DE
device = 0x0322
description = NVIDIA GeForce FX 5200
memory = 128
rates.800x600.32 = 60, 75
rates.1024x768.32 = 60, 75
rates.1280x1024.32 = 60
antialias.32 = 3
anisotropy = 8
water = 1
"""

NO_MODES = "description = Unknown adapter\n"

CONFIG = """\
[Video]
XRes = 800
YRes = 600
Depth32 = 1
RefreshRate = 75
VSync = 1
Antialias = 1
TexAnisotropy = 4
LightmapQuality = 1
TextureQuality = 0
DODrawDist = 20
WaterReflections = 1
EyeCandy = 0
[Audio]
Enabled = 1
SampleRate = 44100
MasterVolume = 0.5
MusicVolume = 1.0
VoiceVolume = 0.3
SoundsVolume = 0
"""


def wait_for(what, probe):
    """The first true answer of `probe`, asked until DEADLINE passes."""
    end = time.monotonic() + DEADLINE
    while True:
        # Events reach the listeners only while the main loop turns.
        while GLib.MainContext.default().iteration(False):
            pass
        answer = probe()
        if answer:
            return answer
        if time.monotonic() > end:
            raise AssertionError("gave up waiting for " + what)
        time.sleep(0.05)


class Children:
    """Processes started here, ended (and waited for) in reverse order."""

    def __init__(self):
        self.children = []

    def spawn(self, command, **options):
        child = subprocess.Popen(command, stdout=subprocess.DEVNULL, **options)
        self.children.append(child)
        return child

    def end(self):
        for child in reversed(self.children):
            if child.poll() is None:
                child.terminate()
                try:
                    child.wait(timeout=DEADLINE)
                except subprocess.TimeoutExpired:
                    child.kill()
                    child.wait()


class AccessibilityBus(Children):
    """The accessibility bus on this session bus, switched on. One for the
    whole run: pyatspi stays connected to the first bus it finds."""

    def __init__(self):
        super().__init__()
        # The bus's registry outlives the bus daemon that started it; as a
        # subreaper this process adopts it, to end it and wait for it.
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        self.folder = tempfile.mkdtemp(prefix="a11y-bus-")
        # The bus's socket goes to a runtime folder of its own, settings stay
        # in memory: nothing of the host's is read or written.
        runtime = os.path.join(self.folder, "runtime")
        os.makedirs(runtime, mode=0o700)
        os.environ["XDG_RUNTIME_DIR"] = runtime
        os.environ["GSETTINGS_BACKEND"] = "memory"
        try:
            self.start()
        except BaseException:
            self.end()
            raise

    def start(self):
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)

        def launcher_owns_name():
            reply = session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                      "NameHasOwner", GLib.Variant("(s)", ("org.a11y.Bus",)),
                                      None, Gio.DBusCallFlags.NONE, -1, None)
            return reply.unpack()[0]

        wait_for("the accessibility bus", launcher_owns_name)
        # What a desktop does when the player turns a screen reader on.
        session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                          GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                          None, Gio.DBusCallFlags.NONE, -1, None)

    def end(self):
        super().end()
        # What the bus started and left behind (its registry) is ours now.
        for orphan in adopted():
            os.kill(orphan, signal.SIGTERM)
        end = time.monotonic() + DEADLINE
        while True:
            try:
                pid, _ = os.waitpid(-1, os.WNOHANG)
            except ChildProcessError:
                break
            if pid == 0 and time.monotonic() > end:
                for orphan in adopted():
                    os.kill(orphan, signal.SIGKILL)
            elif pid == 0:
                time.sleep(0.05)
        shutil.rmtree(self.folder, ignore_errors=True)


def adopted():
    """The processes whose parent is now this one."""
    me = str(os.getpid())
    for entry in os.listdir("/proc"):
        try:
            with open("/proc/%s/stat" % entry) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except (OSError, IndexError):
            continue
        if fields[1] == me:
            yield int(entry)


BUS = None


def setUpModule():
    global BUS, pyatspi
    BUS = AccessibilityBus()
    import pyatspi as module
    pyatspi = module


def tearDownModule():
    BUS.end()


class Session(Children):
    """A virtual X server and the program on it, in a game folder of its own."""

    def __init__(self, adapter):
        super().__init__()
        self.folder = tempfile.mkdtemp(prefix="a11y-")
        try:
            self.start_x_server()
            self.start_program(adapter)
        except BaseException:
            self.end()
            raise

    def start_x_server(self):
        read, write = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                   pass_fds=(write,))
        os.close(write)
        with os.fdopen(read) as answer:
            number = answer.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        os.environ["DISPLAY"] = ":" + number

    def start_program(self, adapter):
        game = os.path.join(self.folder, "game")
        bin_dir = os.path.join(game, "bin", "linux")
        data = os.path.join(game, "data")
        os.makedirs(bin_dir)
        os.makedirs(data)
        shutil.copy(ARGS.program, os.path.join(bin_dir, "Config"))
        shutil.copy(ARGS.engine, bin_dir)
        shutil.copy(ARGS.renderer, os.path.join(bin_dir, "D3D.dll"))
        with open(os.path.join(bin_dir, "adapter.txt"), "w") as f:
            f.write(adapter)
        shutil.copy(ARGS.profiles, os.path.join(data, "profiles.xml"))
        with open(os.path.join(data, "config.ini"), "w") as f:
            f.write(CONFIG)
        env = dict(os.environ, WINREG_ROOT=os.path.join(self.folder, "registry"))
        env.pop("QT_QPA_PLATFORM", None)
        self.program = self.spawn(["./Config"], cwd=bin_dir, env=env)

    def end(self):
        super().end()
        shutil.rmtree(self.folder, ignore_errors=True)

    def press(self, keys):
        """Presses `keys` (xdotool names) in the sheet's window."""

        def window():
            result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Настройки Quillfen$"],
                                    capture_output=True, text=True)
            return result.stdout.split()[0] if result.stdout.split() else None

        subprocess.run(["xdotool", "key", "--window", wait_for("the sheet's window", window)] + keys.split(),
                       check=True)


def application(pid):
    def found():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    return wait_for("the program on the accessibility bus", found)


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(root, name, role):
    """The first node below `root` with this name and role, waited for."""

    def found():
        for node in descendants(root):
            if node.name == name and node.getRoleName() == role:
                return node
        return None

    return wait_for("%s %r" % (role, name), found)


def states(node):
    own = node.getState()
    return {name for name, state in [("enabled", pyatspi.STATE_ENABLED), ("checked", pyatspi.STATE_CHECKED),
                                     ("focused", pyatspi.STATE_FOCUSED), ("showing", pyatspi.STATE_SHOWING),
                                     ("read-only", pyatspi.STATE_READ_ONLY)]
            if own.contains(state)}


def value(node):
    """What the node shows: a number for a value, the text of a text."""
    try:
        return node.queryValue().currentValue
    except NotImplementedError:
        pass
    text = node.queryText()
    return text.getText(0, text.characterCount)


def read_name(node):
    """The name a screen reader reads: a combo box's name is its value, so
    its own name is the label that points at it."""
    if node.getRoleName() != "combo box":
        return node.name
    return label_of(node)


def label_of(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return relation.getTarget(0).name
    return None


def shown_value(node):
    role = node.getRoleName()
    if role == "combo box":
        return node.name
    if role in ("text", "spin button", "slider"):
        return value(node)
    return None


def page(app, name):
    return find(app, name, "filler")


def controls(page_node):
    """(name, role, value, states) of every control of a page, in template
    order; `states` of enabled, checked, read-only and showing."""
    kept = {"enabled", "checked", "read-only", "showing"}
    return [(read_name(node), node.getRoleName(), shown_value(node), states(node) & kept)
            for node in (page_node.getChildAtIndex(i) for i in range(page_node.childCount))]


def wait_until_equal(what, expected, probe):
    seen = []

    def same():
        seen[:] = [probe()]
        return seen[0] == expected

    try:
        wait_for(what, same)
    except AssertionError:
        raise AssertionError("%s: expected %r, last seen %r" % (what, expected, seen[0] if seen else None))


ES = {"enabled", "showing"}
ECS = {"enabled", "checked", "showing"}
ERS = {"enabled", "read-only", "showing"}  # also every label

VIDEO = [
    ("Основные", "panel", None, ES),
    ("Разрешение:", "label", None, ERS),
    ("Разрешение:", "combo box", "800x600", ES),
    ("Глубина цвета:", "label", None, ERS),
    ("16", "radio button", None, {"showing"}),  # the adapter has no 16-bit modes
    ("32", "radio button", None, ECS),
    ("Частота развертки:", "label", None, ERS),
    ("Частота развертки:", "combo box", "75", ES),
    ("VSync", "check box", None, ECS),
    ("Сглаживание:", "label", None, ERS),
    ("Сглаживание:", "text", "2X", ERS),
    ("Сглаживание:", "spin button", 1.0, ES),
    ("Детализированные объекты", "panel", None, ES),
    ("Включить", "check box", None, ECS),
    ("Расстояние:", "label", None, ERS),
    ("Расстояние:", "text", "20", ES),
    ("Расстояние:", "spin button", 20.0, ES),
    ("Текстуры", "panel", None, ES),
    ("Анизотропная фильтрация:", "label", None, ERS),
    ("Анизотропная фильтрация:", "text", "4", ERS),
    ("Анизотропная фильтрация:", "spin button", 4.0, ES),
    ("Качество текстур:", "label", None, ERS),
    ("Качество текстур:", "combo box", "Высокое", ES),
    ("Качество освещения:", "label", None, ERS),
    ("Качество освещения:", "combo box", "Среднее", ES),
    ("Сжатие текстур", "check box", None, ECS),
    ("Bump-mapping", "check box", None, ECS),
    ("Отражения в воде", "check box", None, ECS),
    ("Декор", "check box", None, ES),
    ("Автоматическое определение настроек", "push button", None, ES),
]

AUDIO = [
    ("Включить", "check box", None, ECS),
    ("Качество:", "label", None, ERS),
    ("Низкое", "radio button", None, ES),
    ("Высокое", "radio button", None, ECS),
    ("Громкость", "panel", None, ES),
    ("Основная:", "label", None, ERS),
    ("Основная:", "slider", 5.0, ES),
    ("Музыка:", "label", None, ERS),
    ("Музыка:", "slider", 10.0, ES),
    ("Голос:", "label", None, ERS),
    ("Голос:", "slider", 3.0, ES),
    ("Эффекты:", "label", None, ERS),
    ("Эффекты:", "slider", 0.0, ES),
]


class SheetTest(unittest.TestCase):
    """The sheet as a screen reader walks it, and as it follows the keys."""

    def setUp(self):
        self.session = Session(ADAPTER)
        self.addCleanup(self.session.end)
        self.app = application(self.session.program.pid)
        self.heard = []
        kinds = ("object:state-changed:focused", "object:property-change:accessible-value")
        pyatspi.Registry.registerEventListener(self.hear, *kinds)
        self.addCleanup(pyatspi.Registry.deregisterEventListener, self.hear, *kinds)

    def hear(self, event):
        if event.type == "object:state-changed:focused" and not event.detail1:
            return
        self.heard.append((event.type, event.source.getRoleName(), event.source.name))

    def wait_to_hear(self, event):
        """Waits until a screen reader has been told `event`."""
        wait_for(repr(event), lambda: event in self.heard)

    def test_every_control_named_with_role_state_and_value_and_following_the_keys(self):
        video = page(self.app, "Видео")
        wait_until_equal("the video page", VIDEO, lambda: controls(video))
        resolution = video.getChildAtIndex(2)
        self.assertIn("focused", states(resolution))
        for node in (video.getChildAtIndex(i) for i in range(video.childCount)):
            if node.getRoleName() in ("combo box", "text", "slider"):
                self.assertIsNotNone(label_of(node), node.name)
        antialias = video.getChildAtIndex(11)
        self.assertEqual((antialias.queryValue().minimumValue, antialias.queryValue().maximumValue), (0.0, 2.0))

        # The closed list takes Down itself; the page then keeps 75 Hz.
        self.session.press("Down")
        wait_until_equal("the resolution after Down", "1024x768", lambda: resolution.name)
        self.assertEqual(video.getChildAtIndex(7).name, "75")

        # Up in the read-only edit steps its up-down, which the page answers
        # with the new text.
        antialias_text = video.getChildAtIndex(10)
        antialias_text.queryComponent().grabFocus()
        self.wait_to_hear(("object:state-changed:focused", "text", "Сглаживание:"))
        self.session.press("Up")
        wait_until_equal("the antialias level after Up", ("4X", 2.0),
                         lambda: (value(antialias_text), value(antialias)))
        self.wait_to_hear(("object:property-change:accessible-value", "spin button", "Сглаживание:"))

        self.session.press("ctrl+Tab")
        audio = page(self.app, "Звук")
        wait_until_equal("the audio page", AUDIO, lambda: controls(audio))
        master = audio.getChildAtIndex(6)
        self.assertEqual((master.queryValue().minimumValue, master.queryValue().maximumValue), (0.0, 10.0))

        # Sound switched off hides every other control; on again, they are
        # back with the values they kept.
        enable = audio.getChildAtIndex(0)
        enable.queryComponent().grabFocus()
        wait_for("the focus on the sound check box", lambda: "focused" in states(enable))
        self.session.press("space")
        off = [("Включить", "check box", None, ES)] + [(name, role, shown, kept - {"showing"})
                                                      for name, role, shown, kept in AUDIO[1:]]
        wait_until_equal("the audio page with sound off", off, lambda: controls(audio))
        self.session.press("space")
        wait_until_equal("the audio page with sound on", AUDIO, lambda: controls(audio))

        # Tab enters the sample rates at the checked one, then goes on.
        self.session.press("Tab")
        self.wait_to_hear(("object:state-changed:focused", "radio button", "Высокое"))
        self.session.press("Tab")
        self.wait_to_hear(("object:state-changed:focused", "slider", "Основная:"))
        self.assertIn("focused", states(master))
        self.session.press("Right")
        wait_until_equal("the master volume after Right", 6.0, lambda: value(master))
        self.wait_to_hear(("object:property-change:accessible-value", "slider", "Основная:"))


class MessageBoxTest(unittest.TestCase):
    def test_the_warning_is_read_with_its_text(self):
        session = Session(NO_MODES)
        self.addCleanup(session.end)
        app = application(session.program.pid)
        text = "Видео карта не поддерживает ни один из необходимых видео режимов"
        box = wait_for("the message box", lambda: next(
            (node for node in descendants(app) if node.getRoleName() == "alert"), None))
        self.assertIn(text, [node.name for node in descendants(box)] + [box.name, box.description])
        find(box, "OK", "push button").queryAction().doAction(0)
        session.program.wait(timeout=DEADLINE)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    for option in ("program", "engine", "renderer", "profiles"):
        parser.add_argument("--" + option, required=True)
    ARGS, rest = parser.parse_known_args()
    # A player's UTF-8 locale, whatever the caller's, for the program and for
    # xdotool alike: in the C locale Qt writes the window's WM_NAME, which
    # xdotool matches, in Latin-1, and the Russian title is not found.
    os.environ["LC_ALL"] = "C.UTF-8"
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
