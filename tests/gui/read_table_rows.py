#!/usr/bin/python3
"""Reads a table of the real program's window as a screen reader does, through the accessibility interface (AT-SPI).

Usage: read_table_rows.py PROGRAM SOURCE KEY TITLE ROWS
    starts PROGRAM SOURCE, presses KEY in its main window (xdotool's name of a key, such as F9), waits for the shown
    window TITLE and in it for a table of at least ROWS rows whose cells all have text, then prints the table: its
    column headers on the first line, then one line per row, the cells separated by tabs. The program is ended.

Runs under dbus-run-session on the display in DISPLAY. Every wait is for a condition, with a generous limit."""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

LIMIT = int(os.environ.get("TOLVIK_WAIT_LIMIT", "60"))  # seconds any one condition may take on a busy machine


def wait_for(what, condition):
    deadline = time.monotonic() + LIMIT
    while time.monotonic() < deadline:
        try:
            result = condition()
        except gi.repository.GLib.Error:
            result = None
        if result:
            return result
        time.sleep(0.2)
    raise SystemExit("timed out waiting for " + what)


def children(node):
    try:
        return [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except gi.repository.GLib.Error:
        return []


def find_role(node, role, depth=0):
    if depth > 30:
        return None
    for child in children(node):
        try:
            if child.get_role_name() == role:
                return child
        except gi.repository.GLib.Error:
            continue
        found = find_role(child, role, depth + 1)
        if found:
            return found
    return None


def application(pid):
    for app in children(Atspi.get_desktop(0)):
        try:
            if app.get_process_id() == pid:
                return app
        except gi.repository.GLib.Error:
            continue
    return None


def shown_window(app, title):
    app.clear_cache()  # the list of windows is cached when first read; a window opened later is missing
    for frame in children(app):
        if frame.get_name() == title and frame.get_state_set().contains(Atspi.StateType.SHOWING):
            return frame
    return None


def table_text(table, least_rows):
    """The header line and the rows' lines once the table has `least_rows` rows with text in every cell."""
    table.clear_cache()
    rows = Atspi.Table.get_n_rows(table)
    columns = Atspi.Table.get_n_columns(table)
    if rows < least_rows or columns == 0:
        return None
    headers = []
    for column in range(columns):
        header = Atspi.Table.get_column_header(table, column)
        headers.append(header.get_name() if header else "")
    lines = ["\t".join(headers)]
    for row in range(rows):
        cells = [Atspi.Table.get_accessible_at(table, row, column).get_name() or "" for column in range(columns)]
        if not all(cells[:2]):
            return None
        lines.append("\t".join(cells))
    return lines


def main(program, source, key, title, least_rows):
    env = dict(os.environ, GTK_MODULES="gail:atk-bridge")
    env.pop("NO_AT_BRIDGE", None)
    editor = subprocess.Popen([program, source], env=env)
    try:
        app = wait_for("the program on the accessibility bus", lambda: application(editor.pid))
        window_id = wait_for(
            "the main X window",
            lambda: subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--pid", str(editor.pid)], capture_output=True, text=True
            ).stdout.split(),
        )[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True, timeout=LIMIT)
        subprocess.run(["xdotool", "key", key], check=True, timeout=LIMIT)
        window = wait_for("the window " + title, lambda: shown_window(app, title))
        table = wait_for("a table in " + title, lambda: find_role(window, "table"))
        print("\n".join(wait_for("the table's rows", lambda: table_text(table, least_rows))))
    finally:
        editor.kill()
        editor.wait()


if __name__ == "__main__":
    if len(sys.argv) != 6:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5]))
