#!/usr/bin/python3
"""GNOME Files' entry: the nautilus-python extension, loaded with Debian's python3-nautilus.

Nautilus hands its menu providers Nautilus.FileInfo objects; here a small FileInfo over a real
folder (Gio.File) stands in for Nautilus's own. Each case calls the extension's menu provider,
and activating the item starts `quelvar` from PATH: a recorder there notes its arguments' bytes.

Usage: nautilus_extension_test.py EXTENSION.py
"""
import ast
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Nautilus", "4.0")
from gi.repository import Gio, GLib, GObject, Nautilus  # noqa: E402

# The language asked for, and the item's label and tip it gives.
LANGUAGES = [
    ("C.UTF-8", "", "Change Extensions with Quelvar…",
     "Change the extension of the files in this folder and below it"),
    ("de_DE.UTF-8", "", "Endungen mit Quelvar ändern…",
     "Die Endung der Dateien in diesem Ordner und darunter ändern"),
    ("pt_BR.UTF-8", "pt_BR:pt", "Alterar extensões com o Quelvar…",
     "Alterar a extensão dos arquivos desta pasta e de suas subpastas"),
]


class FileInfo(GObject.GObject, Nautilus.FileInfo):
    def __init__(self, location):
        super().__init__()
        self.location = location

    def do_get_location(self):
        return self.location

    def do_is_directory(self):
        kind = self.location.query_file_type(Gio.FileQueryInfoFlags.NONE, None)
        return kind == Gio.FileType.DIRECTORY


def local(path):
    return FileInfo(Gio.File.new_for_path(os.fsdecode(path)))


def load(extension):
    found = importlib.util.spec_from_file_location("quelvar_extension", extension)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module.QuelvarMenu()


def started_with(item, log):
    open(log, "w").close()
    item.activate()
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        with open(log) as f:
            text = f.read()
        if text:
            return ast.literal_eval(text.splitlines()[0])
        time.sleep(0.1)
    raise AssertionError("quelvar was not started")


def check(extension, label, tip):
    work = tempfile.mkdtemp(prefix="quelvar-nautilus-")
    folder = os.path.join(work.encode(), b'Songs $HOME "q" \'s\' %f \\ \xff -x')
    os.makedirs(folder)
    song = os.path.join(folder, b"one.mp3")
    open(song, "w").close()
    log = os.path.join(work, "arguments.log")
    recorder = os.path.join(work, "quelvar")
    with open(recorder, "w") as f:
        f.write(f"#!/usr/bin/python3\nimport os, sys\nopen({log!r}, 'a').write("
                "repr([os.fsencode(a) for a in sys.argv[1:]]) + '\\n')\n")
    os.chmod(recorder, 0o755)
    os.environ["PATH"] = work + ":" + os.environ["PATH"]
    menu = load(extension)

    items = menu.get_file_items([local(folder)])
    assert len(items) == 1, f"{len(items)} items on one folder"
    item = items[0]
    assert (item.props.label, item.props.tip) == (label, tip), (item.props.label, item.props.tip)
    assert item.props.icon == "quelvar"
    arguments = started_with(item, log)
    assert arguments == [b"--", folder], f"the folder item started quelvar with {arguments}"

    background = menu.get_background_items(local(folder))
    assert [i.props.label for i in background] == [label]
    arguments = started_with(background[0], log)
    assert arguments == [b"--", folder], f"the background item started quelvar with {arguments}"

    # Nothing on a file, on two folders at once, or on a folder that is not local.
    assert menu.get_file_items([local(song)]) == []
    assert menu.get_file_items([local(folder), local(work.encode())]) == []
    remote = FileInfo(Gio.File.new_for_uri("sftp://example.invalid/music"))
    assert menu.get_background_items(remote) == []
    print(f"{label!r}: quelvar -- {folder!r}")
    shutil.rmtree(work)


def main():
    extension = sys.argv[1]
    if len(sys.argv) == 4:  # a child, in the language its environment asks for
        check(extension, sys.argv[2], sys.argv[3])
        return
    for lang, language, label, tip in LANGUAGES:
        environment = dict(os.environ, LANG=lang, LC_ALL=lang, LANGUAGE=language)
        environment.pop("LC_MESSAGES", None)
        subprocess.run([sys.executable, __file__, extension, label, tip], env=environment,
                       check=True, timeout=60)


if __name__ == "__main__":
    main()
