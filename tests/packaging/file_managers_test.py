#!/usr/bin/python3
"""Real file managers start the window on a folder through the entries Quelvar installs.

Installs the window's package files into a temporary root, starts a desktop session of its own
(Xvfb, openbox, a D-Bus session bus with the accessibility bus), and for each file manager named
on the command line: opens a folder's parent in it, opens the context menu on the folder, chooses
"Change Extensions with Quelvar…", and checks that quelvar was started with exactly that folder
(one argument, its bytes as they are, after "--") and that its window shows the folder in its
field and lists its files. The menu item is found through the accessibility tree (Thunar, Nemo)
or by its keyboard accelerator (Dolphin, whose pop-up menus are not in that tree). Screenshots of
each menu (CASE-menu.png) and window (CASE.png) are left in OUTPUT_DIR.

Usage: file_managers_test.py BUILD_DIR OUTPUT_DIR thunar|nemo|dolphin...
"""
import ast
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

LABEL = "Change Extensions with Quelvar…"
# A name with a space, a "$", quotes, a "%f" and a backslash; Thunar and Nemo pass names that are
# not valid UTF-8 too (Dolphin reads names as text, and gives U+FFFD for such a byte).
# Nemo opens no such folder from its own command line, so its background case has a UTF-8 name.
NAMES = {
    "thunar": b'Songs $HOME "q" \'s\' %f \\ \xff',
    "nemo": b'Songs $HOME "q" \'s\' %f \\ \xff',
    "nemo-background": b'Songs $HOME "q" \'s\' %f \\ \xc3\xa9',
    "dolphin": b'Songs $HOME "q" \'s\' %f \\ \xc3\xa9',
    "dolphin-background": b'Songs $HOME "q" \'s\' %f \\ \xc3\xa9',
}
STARTS = {
    "thunar": ["thunar"],
    "nemo": ["nemo", "--no-desktop"],
    "dolphin": ["dolphin", "--new-window"],
}
# Where the file manager has it, the entry is also on the background of the folder shown.
BACKGROUND = ("nemo", "dolphin")


def wait_for(what, condition, timeout=30.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.2)
    raise AssertionError(f"timed out waiting for {what}")


def window_manager_runs():
    """Whether a window manager has said on the root window that it runs."""
    found = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True,
                           text=True)
    return "window id" in found.stdout


def status_saying(manager, condition):
    """Waits until a status text of `manager`'s window (Thunar's and Nemo's status bar, Dolphin's
    label) satisfies `condition`: what each shows once it has listed a folder, or selected one."""
    def said():
        app = application(manager)
        if app is None:
            return None
        for a in walk(app):
            try:
                if a.get_role_name() in ("status bar", "label") and condition(a.get_name()):
                    return a.get_name()
            except gi.repository.GLib.Error:
                pass
        return None
    return said


def walk(accessible, depth=0):
    yield accessible
    if depth > 30:
        return
    try:
        count = accessible.get_child_count()
    except gi.repository.GLib.Error:
        return
    for i in range(count):
        try:
            child = accessible.get_child_at_index(i)
        except gi.repository.GLib.Error:
            continue
        if child is not None:
            yield from walk(child, depth + 1)


def application(name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == name:
            return app
    return None


def showing(accessible, role, name):
    """The showing accessible of `role` and `name` below `accessible`, or None."""
    for a in walk(accessible):
        try:
            if (a.get_role_name() == role and a.get_name() == name
                    and a.get_state_set().contains(Atspi.StateType.SHOWING)):
                return a
        except gi.repository.GLib.Error:
            pass
    return None


class Session:
    """An X server with a window manager and a D-Bus session, gone when the test ends."""

    def __init__(self, work):
        self.processes = []
        # A display number of its own, well away from xvfb-run's (99 and up) and from other runs
        # of this test: a server that finds its number taken exits, and the next one is tried.
        for display in random.Random(os.getpid()).sample(range(300, 900), 20):
            if os.path.exists(f"/tmp/.X{display}-lock"):
                continue
            server = self.start(["Xvfb", f":{display}", "-screen", "0", "1280x900x24",
                                 "-nolisten", "tcp"])
            os.environ["DISPLAY"] = f":{display}"
            if self.answers(server):
                break
            stop(server)
        else:
            raise AssertionError("no X server could start")
        bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                              "--print-pid=1"], check=True, capture_output=True, text=True)
        address, pid = bus.stdout.split()
        self.bus_pid = int(pid)
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        self.start(["openbox"])
        runtime = os.path.join(work, "runtime")
        os.makedirs(runtime, mode=0o700)
        os.environ.update({"XDG_RUNTIME_DIR": runtime, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                           "GTK_A11Y": "atspi"})
        wait_for("openbox to manage the screen", window_manager_runs, 120)

    @staticmethod
    def answers(server):
        """Whether the X server `server` answers on DISPLAY within 10 s and still runs: another
        server already there answers too, but then `server` ends at once."""
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and server.poll() is None:
            if subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True).returncode == 0:
                time.sleep(0.5)
                return server.poll() is None
            time.sleep(0.1)
        return False

    def start(self, command, **options):
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   start_new_session=True, **options)
        self.processes.append(process)
        return process

    def close(self):
        for process in reversed(self.processes):
            stop(process)
        os.kill(self.bus_pid, 15)


def stop(process):
    try:
        os.killpg(process.pid, 15)
        process.wait(10)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        os.killpg(process.pid, 9)


def kill_ours(name):
    """Ends the processes named `name` that this test started (they carry its marker in their
    environment), and no others: other sessions may run the same programs."""
    marker = b"QUELVAR_FM_TEST=" + os.environ["QUELVAR_FM_TEST"].encode() + b"\0"
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/comm", "rb") as comm, open(f"/proc/{pid}/environ", "rb") as env:
                if comm.read().strip() == name.encode()[:15] and marker in env.read() + b"\0":
                    os.kill(int(pid), 15)
        except (OSError, ProcessLookupError):
            pass


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], check=True, capture_output=True,
                          text=True, timeout=30).stdout


def install(build, root):
    subprocess.run(["cmake", "--install", build, "--prefix", os.path.join(root, "usr"),
                    "--component", "window"], check=True, stdout=subprocess.DEVNULL)


def write_recorder(bin_dir, log, real):
    """`quelvar` on PATH: notes its arguments' bytes, then becomes the installed program."""
    os.makedirs(bin_dir)
    path = os.path.join(bin_dir, "quelvar")
    with open(path, "w") as f:
        f.write(f"""#!/usr/bin/python3
import os, sys
with open({log!r}, "a") as log:
    log.write(repr([os.fsencode(a) for a in sys.argv[1:]]) + "\\n")
os.execv({real!r}, [{real!r}] + sys.argv[1:])
""")
    os.chmod(path, 0o755)


def windows_of(manager):
    # By class, not by process: a second start may hand its folder to the first process.
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", f"^{manager}$"],
                           capture_output=True, text=True)
    return found.stdout.split() if found.returncode == 0 else None


def screenshot(path):
    subprocess.run(["import", "-window", "root", path], check=True)


def choose_entry(manager, on_background, menu_shot):
    """Opens the context menu on the only folder shown, or on the background of the folder
    shown, and chooses Quelvar's entry, once `menu_shot` shows the menu."""
    def activated():
        # The newest window; one that went away meanwhile (a start-up window) is looked up again.
        found = windows_of(manager)
        if not found:
            return None
        done = subprocess.run(["xdotool", "windowactivate", "--sync", found[-1]],
                              capture_output=True, timeout=30)
        return found[-1] if done.returncode == 0 else None

    window = wait_for(f"{manager}'s window", activated)
    # Each file manager counts what it has listed in its status ("1 folder", "3 items", "1
    # Folder"), and names what is selected there.
    wait_for(f"{manager} to list the folder", status_saying(
        manager, lambda text: re.match(r"\s*\d+ (folder|item|file)", text, re.IGNORECASE)), 120)
    xdotool("windowactivate", "--sync", window)
    menus_before = len(windows_of(manager) or [])
    if on_background:
        # The files lie at the top left of the view; its bottom right is empty.
        geometry = dict(line.split("=") for line in xdotool(
            "getwindowgeometry", "--shell", window).split())
        x, y = int(geometry["WIDTH"]) * 3 // 4, int(geometry["HEIGHT"]) * 3 // 4
        xdotool("mousemove", "--window", window, str(x), str(y), "click", "1", "click", "3")
    else:
        xdotool("key", "Home")  # selects the first, and only, item
        # The status names it, shortened in the middle where it is long ("Songs $HOM…é").
        wait_for(f"{manager} to select the folder",
                 status_saying(manager, lambda text: "Songs" in text), 120)
        xdotool("key", "Menu")
    if manager == "dolphin":
        # The menu is a window of Dolphin's own, not in the accessibility tree.
        wait_for("Dolphin's menu", lambda: len(windows_of(manager) or []) > menus_before, 120)
        screenshot(menu_shot)
        xdotool("key", "e")  # KDE gives "Change &Extensions with Quelvar…" its accelerator
        return
    app = wait_for(f"{manager} in the accessibility tree", lambda: application(manager))
    if manager == "thunar":
        send_to = wait_for("the Send To menu", lambda: showing(app, "menu", "Send To"))
        send_to.do_action(0)
    item = wait_for(f"{LABEL} in {manager}'s menu", lambda: showing(app, "menu item", LABEL))
    time.sleep(0.5)  # painted
    screenshot(menu_shot)
    item.do_action(0)


def check_window(folder):
    """The window shows `folder` in its field and its two .mp3 files."""
    app = wait_for("the quelvar window", lambda: application("quelvar"))
    shown = folder.decode("utf-8", "replace")

    def field_and_count():
        texts, labels = {}, []
        for a in walk(app):
            role = a.get_role_name()
            if role == "text":
                texts[a.get_name()] = Atspi.Text.get_text(a, 0, -1)
            elif role == "label":
                labels.append(a.get_name())
        return (texts.get("StartDir:"), "2 files" in labels) == (shown, True)

    wait_for(f"the field to show {shown!r} and the status '2 files'", field_and_count)


def run(manager, on_background, work, log, output):
    case = manager + ("-background" if on_background else "")
    parent = os.path.join(work.encode(), case.encode())
    folder = os.path.join(parent, NAMES[case])
    os.makedirs(folder)
    for name in (b"one.mp3", b"two.mp3", b"three.ogg"):
        open(os.path.join(folder, name), "w").close()
    open(log, "w").close()
    shown = folder if on_background else parent
    with open(os.path.join(output, case + ".log"), "wb") as messages:
        process = subprocess.Popen(STARTS[manager] + [shown], stdout=messages, stderr=messages,
                                   start_new_session=True)
    try:
        choose_entry(manager, on_background, os.path.join(output, case + "-menu.png"))
        started = wait_for("quelvar to start", lambda: open(log).read())
        arguments = ast.literal_eval(started.splitlines()[0])
        assert arguments == [b"--", folder], f"{case} started quelvar with {arguments}"
        check_window(folder)
        time.sleep(0.5)
        screenshot(os.path.join(output, case + ".png"))
        with open(os.path.join(output, case + ".log"), "rb") as messages:
            said = messages.read()  # the window's standard error goes to its file manager's
        assert b"Sanitizer" not in said, f"a sanitizer reported on the window from {case}"
        print(f"{case}: quelvar -- {folder!r}; the window lists its files", flush=True)
    finally:
        kill_ours("quelvar")
        stop(process)
        kill_ours(manager)
        wait_for(f"{manager} to end", lambda: windows_of(manager) is None, 10)
        wait_for("the quelvar window to go", lambda: application("quelvar") is None, 10)


def main():
    build, output, managers = sys.argv[1], sys.argv[2], sys.argv[3:]
    os.makedirs(output, exist_ok=True)
    work = tempfile.mkdtemp(prefix="quelvar-fm-")
    session = None
    try:
        root = os.path.join(work, "root")
        install(build, root)
        log = os.path.join(work, "arguments.log")
        write_recorder(os.path.join(work, "bin"), log, os.path.join(root, "usr/bin/quelvar"))
        home = os.path.join(work, "home")
        os.makedirs(home)
        os.environ.update({
            "QUELVAR_FM_TEST": work,
            "HOME": home, "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local/share"),
            "XDG_DATA_DIRS": os.path.join(root, "usr/share") + ":/usr/local/share:/usr/share",
            "PATH": os.path.join(work, "bin") + ":" + os.environ["PATH"],
        })
        os.environ.pop("LANGUAGE", None)
        session = Session(work)
        for manager in managers:
            run(manager, False, work, log, output)
            if manager in BACKGROUND:
                run(manager, True, work, log, output)
    finally:
        if session is not None:
            session.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    # The accessibility library's objects must not be torn down after their bus is gone: it may
    # crash doing so. So the test ends here, with its verdict, once everything is cleaned up.
    try:
        main()
        status = 0
    except BaseException:  # noqa: B902: any failure is the test's verdict
        traceback.print_exc()
        status = 1
    sys.stdout.flush()
    sys.stderr.flush()
    os._exit(status)
