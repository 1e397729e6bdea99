#!/usr/bin/python3
"""One pupil's session with the installed editor, driven through the accessibility interface (AT-SPI) of the real
windows, as a screen reader would: menu items and buttons are found by their Russian names, not by positions.

Usage: pupil_session.py change SOURCE   start tolvik-mini SOURCE, type a program and save it (Ctrl+S), change the
                                        settings and the word list and save both
       pupil_session.py report FILE     start tolvik-mini, write the settings, the word list and the version it
                                        shows to FILE, then make a new document ("Создать") and add the folder and
                                        the name "Сохранить" proposes for it

Runs under dbus-run-session on the display in DISPLAY. Every wait is for a condition, with a generous limit."""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

LIMIT = int(os.environ.get("TOLVIK_WAIT_LIMIT", "60"))  # seconds any one condition may take on a slow, busy machine
PROGRAM_TEXT = "public class Main { }"
NEW_WORD = "classroomWord"


def wait_for(what, condition):
    deadline = time.monotonic() + LIMIT
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    raise SystemExit("timed out waiting for " + what)


def children(node):
    try:
        return [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except gi.repository.GLib.Error:
        return []


def find(node, role, name, depth=0):
    """The first node below `node` with the role and name given (name None: any). A name "tooltip:TEXT" stands for
    a control that has only a tooltip, such as a tool button with an icon."""
    if depth > 30:
        return None
    for child in children(node):
        try:
            if child.get_role_name() == role and (
                name is None
                or child.get_name() == name
                or (name.startswith("tooltip:") and child.get_description() == name[len("tooltip:") :])
            ):
                return child
        except gi.repository.GLib.Error:
            continue
        found = find(child, role, name, depth + 1)
        if found:
            return found
    return None


def find_starting(node, role, start, depth=0):
    """The first node below `node` with the role given whose name starts with `start`."""
    if depth > 30:
        return None
    for child in children(node):
        try:
            if child.get_role_name() == role and (child.get_name() or "").startswith(start):
                return child
        except gi.repository.GLib.Error:
            continue
        found = find_starting(child, role, start, depth + 1)
        if found:
            return found
    return None


def find_all(node, role, depth=0):
    found = []
    if depth > 30:
        return found
    for child in children(node):
        try:
            if child.get_role_name() == role:
                found.append(child)
        except gi.repository.GLib.Error:
            continue
        found += find_all(child, role, depth + 1)
    return found


def application(pid):
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        try:
            if app.get_process_id() == pid:
                return app
        except gi.repository.GLib.Error:
            continue
    return None


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def window(app, title):
    """The shown top-level window of that title."""

    def shown():
        app.clear_cache()  # the list of windows is cached when first read; a window opened later is missing
        for frame in children(app):
            if frame.get_name() == title and showing(frame):
                return frame
        return None

    return wait_for("the window " + title, shown)


def press(pid, window_title, role, name):
    """Presses a button or menu item of the editor `pid` (in its window `window_title`, or anywhere when None).
    A press that opens a modal window does not finish until that window closes, and meanwhile the presser's
    connection to the accessibility bus answers nothing; so the press is made by a short-lived process of its own."""
    subprocess.run(
        [sys.executable, os.path.abspath(__file__), "press", str(pid), window_title or "", role, name],
        check=True,
        timeout=LIMIT,
    )


def press_here(pid, window_title, role, name):
    app = wait_for("the editor on the accessibility bus", lambda: application(pid))
    scope = window(app, window_title) if window_title else app
    wait_for(role + " " + name, lambda: find(scope, role, name)).do_action(0)


def text_of(node):
    return node.get_text(0, node.get_character_count())


def start(args):
    env = dict(os.environ, GTK_MODULES="gail:atk-bridge")
    editor = subprocess.Popen(["tolvik-mini"] + args, env=env)
    app = wait_for("the editor on the accessibility bus", lambda: application(editor.pid))
    return editor, app


def open_window(editor, app, menu_item_name, title):
    press(editor.pid, None, "menu item", menu_item_name)
    return window(app, title)


def word_list_items(form):
    listbox = wait_for("the word list", lambda: find(form, "table", None) or find(form, "list", None))
    return [item.get_name() for item in find_all(listbox, "table cell") + find_all(listbox, "list item")]


def checked(node):
    return node.get_state_set().contains(Atspi.StateType.CHECKED)


def change(source):
    editor, app = start([source])
    main = wait_for("the main window", lambda: next((f for f in children(app) if showing(f)), None))
    # A program typed as a pupil types it, then Ctrl+S: the file named on the command line is created.
    window_id = wait_for(
        "the main X window",
        lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(editor.pid)], capture_output=True, text=True
        ).stdout.split(),
    )[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True)
    subprocess.run(["xdotool", "type", "--delay", "20", PROGRAM_TEXT], check=True)
    wait_for("the typed text in the title", lambda: main.get_name().startswith("*"))
    subprocess.run(["xdotool", "key", "ctrl+s"], check=True)
    wait_for("the saved program", lambda: os.path.exists(source) and PROGRAM_TEXT in open(source).read())

    # Settings: the terminal and both version switches, saved.
    form = open_window(editor, app, "Параметры", "Параметры")
    terminal = wait_for("the terminal field", lambda: find(form, "text", None))
    terminal.set_text_contents("xterm")
    for switch in ("Показывать версию jdk", "Показывать версию java"):
        box = find(form, "check box", switch)
        if not checked(box):
            press(editor.pid, "Параметры", "check box", switch)
        wait_for(switch + " checked", lambda: checked(box))
    press(editor.pid, "Параметры", "push button", "Сохранить")
    wait_for("the settings window closed", lambda: not showing(form))

    # The word list: one word added and saved.
    form = open_window(editor, app, "Список ключевых слов", "Список ключевых слов")
    field = wait_for("the word field", lambda: find(form, "text", None))
    field.set_text_contents(NEW_WORD)
    press(editor.pid, "Список ключевых слов", "push button", "Добавить")
    press(editor.pid, "Список ключевых слов", "push button", "Сохранить")
    saved = os.path.expanduser("~/.config/tolvik-mini/class_key/key_java.ini")
    wait_for("the saved word", lambda: os.path.exists(saved) and NEW_WORD in open(saved).read())
    press(editor.pid, "Список ключевых слов", "push button", "Выход")
    wait_for("the word list closed", lambda: not showing(form))
    press(editor.pid, None, "menu item", "Закрыть")
    editor.wait(LIMIT)


def report(target):
    editor, app = start([])
    lines = []
    form = open_window(editor, app, "Параметры", "Параметры")
    terminal = wait_for("the terminal field", lambda: find(form, "text", None))
    lines.append("terminal=" + text_of(terminal))
    for switch in ("Показывать версию jdk", "Показывать версию java"):
        lines.append(switch + "=" + str(checked(find(form, "check box", switch))).lower())
    press(editor.pid, "Параметры", "push button", "Закрыть")
    wait_for("the settings window closed", lambda: not showing(form))
    form = open_window(editor, app, "Список ключевых слов", "Список ключевых слов")
    items = wait_for("the words", lambda: word_list_items(form))
    lines.append("words=" + str(len(items)))
    lines.append("has new word=" + str(NEW_WORD in items).lower())
    press(editor.pid, "Список ключевых слов", "push button", "Выход")
    main = wait_for("the main window", lambda: next((f for f in children(app) if showing(f)), None))
    version = wait_for("the version label", lambda: find_starting(main, "label", "Версия"))
    lines.append("version=" + version.get_name())

    # A new document from the class's first.java, and what "Сохранить" proposes for it: the folder the dialog opens
    # in (the pressed button of its path bar) and the name in its field. The pupil then cancels.
    press(editor.pid, None, "push button", "tooltip:Создать")
    press(editor.pid, None, "push button", "tooltip:Сохранить (Ctrl+S)")
    dialog = window(app, "Сохранить как")

    def proposal():
        folder = next((b.get_name() for b in find_all(dialog, "toggle button") if showing(b) and checked(b)), None)
        field = next((t for t in find_all(dialog, "text") if showing(t)), None)
        return (folder, text_of(field)) if folder and field is not None else None

    folder, name = wait_for("the proposal of the save dialog", proposal)
    lines.append("proposed folder=" + folder)
    lines.append("proposed name=" + name)
    # The session's locale is C.UTF-8, which names no language: the program speaks Russian all the same, GTK's
    # dialogs included.
    press(editor.pid, "Сохранить как", "push button", "Отменить")
    wait_for("the save dialog closed", lambda: not showing(dialog))
    press(editor.pid, None, "menu item", "Закрыть")
    editor.wait(LIMIT)
    with open(target, "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    if sys.argv[1:2] == ["change"]:
        change(sys.argv[2])
    elif sys.argv[1:2] == ["report"]:
        report(sys.argv[2])
    elif sys.argv[1:2] == ["press"]:
        press_here(int(sys.argv[2]), sys.argv[3] or None, sys.argv[4], sys.argv[5])
    else:
        raise SystemExit(__doc__)
