# SPDX-License-Identifier: GPL-3.0-or-later
"""Works a program's window through the accessibility interface (AT-SPI) as
a screen-reader user would: every field and button must be named and take
the focus; fields are found by their names, filled and a button pressed;
the results are read back from fields, labels and grid cells, or the error
report from the alert that pops up, which is then answered with "OK". Ends
with the close button.

drive.py PROGRAM
"""
import subprocess
import sys
import time

import pyatspi

from atspi_tree import descendants, find, role, same_row, text_of

# Only a wait that would otherwise fail lasts this long; a busy machine
# (two shared cores, AddressSanitizer) merely waits longer.
TIMEOUT = 300.0

# One click: the fields to fill, by name; the button, by caption; then what
# the window shows afterwards: ("text", name) the text of a field,
# ("label after", name) the label that follows a label on its row,
# ("cell", column, row) a cell of the grid, ("alert",) the error report.
# A field name that occurs twice is taken from the button's row.
PROGRAMS = {
    "renditor": {
        "caption": "Anzahl der Jahre bis zur Verdopplung",
        "named": [("image", "Foto einer verschneiten Dorflandschaft"), ("label", "Doppelkapital")],
        "clicks": [
            ({"Kapital": "1000", "Zinssatz": "5"}, "Berechnen", [(("text", "Anzahl der Jahre"), "15")]),
            ({"Kapital": "2500", "Zinssatz": "3,5"}, "Berechnen", [(("text", "Anzahl der Jahre"), "21")]),
            ({"Kapital": "x"}, "Berechnen", [(("alert",), "'x' ist kein gültiger Gleitkommawert.")]),
        ],
    },
    "rechenbank": {
        "caption": "Funktionen Im Test",
        "named": [("label", "Eingaben"), ("label", "Ausgaben")],
        "clicks": [
            ({"Länge": "2", "Breite": "3", "Höhe": "4"}, "QuaderVolumen", [(("text", "Quadervolumen"), "24,00")]),
            ({"Radius": "1", "Höhe": "2,5"}, "ZylinderVolumen", [(("text", "Zylindervolumen"), "7,85")]),
            ({"Seite a": "3", "Seite b": "4", "Seite c": "5"}, "DreiecksFläche", [(("text", "Dreiecksfläche"), "6,00")]),
            ({"n": "10"}, "Partialsumme", [(("text", "Partialsumme"), "55")]),
            ({"n": "5"}, "n! (n-Fakultät)", [(("text", "Fakultät"), "120")]),
            ({"n": "10"}, "Fibonacci-Folge", [(("text", "Fibonacci-Zahl"), "89")]),
            ({"Ampelfarbe": "grün"}, "AmpelEreignis", [(("text", "Ampelereignis"), "Freie Fahrt")]),
            ({"Seite a": "1", "Seite b": "1", "Seite c": "3"}, "DreiecksFläche", [(("alert",), "Ungültige Gleitkommaoperation.")]),
            ({"n": "x"}, "Partialsumme", [(("alert",), "'x' ist kein gültiger Integerwert.")]),
        ],
    },
    "belegzaehler": {
        "caption": "Personenzähler",
        "named": [("label", "Anzahl der Personen pro PKW (1..8)")],
        "clicks": [
            ({"Personenzahl": "3"}, "Speichern", [(("label after", "für Pkw-Nr.:"), "2")]),
            ({"Personenzahl": "5"}, "Speichern", [(("label after", "für Pkw-Nr.:"), "3")]),
            ({"Personenzahl": "3"}, "Speichern", [(("label after", "für Pkw-Nr.:"), "4")]),
            ({}, "Statistische Verteilung", [
                (("cell", 0, 0), "Personenzahl"), (("cell", 3, 0), "3"), (("cell", 0, 1), "PKW-Zahl"),
                (("cell", 3, 1), "2"), (("cell", 5, 1), "1"), (("cell", 4, 1), "0"),
                (("text", "Durchschnittliche PKW-Besetzung (in Personen)"), "3,7"),
            ]),
            ({"Personenzahl": "x"}, "Speichern", [(("alert",), "'x' ist kein gültiger Integerwert.")]),
        ],
    },
}

failures = []


def fail(message):
    print("FAIL:", message)
    failures.append(message)


def wait_for(what, probe):
    """Polls probe() until it returns something other than None."""
    end = time.monotonic() + TIMEOUT
    while time.monotonic() < end:
        found = probe()
        if found is not None:
            return found
        time.sleep(0.05)
    raise TimeoutError("no " + what)


def has_state(node, state):
    return node.getState().contains(state)


def press(button):
    """Presses a button and waits until it is up again: its click runs then."""
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press"))
    wait_for(f"release of '{button.name}'", lambda: None if has_state(button, pyatspi.STATE_PRESSED) else True)


def alert_of(app):
    for window in app:
        if window is not None and role(window) == "alert" and has_state(window, pyatspi.STATE_SHOWING):
            return window
    return None


def check_controls(window, program):
    """Every field and button is named and can take the focus; named extras are there."""
    focusable = [n for n in descendants(window) if role(n) in ("text", "push button")]
    if not focusable:
        fail("no fields or buttons")
    for node in focusable:
        if not node.name:
            fail(f"a {role(node)} without a name")
        if not has_state(node, pyatspi.STATE_FOCUSABLE):
            fail(f"{role(node)} '{node.name}' cannot take the focus")
            continue
        node.queryComponent().grabFocus()
        try:
            wait_for("focus", lambda: True if has_state(node, pyatspi.STATE_FOCUSED) else None)
        except TimeoutError:
            fail(f"{role(node)} '{node.name}' did not take the focus")
    for wanted_role, name in PROGRAMS[program]["named"]:
        try:
            find(window, wanted_role, name)
        except LookupError as error:
            fail(str(error))


def shown(window, where):
    """What the window shows at a place of a check, or None where there is no such place."""
    if where[0] == "text":
        return text_of(find(window, "text", where[1]))
    if where[0] == "label after":  # the label that follows another on its row
        before = find(window, "label", where[1])
        left = before.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x
        after = [n for n in descendants(window) if role(n) == "label" and same_row(n, before) and
                 n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x > left]
        after.sort(key=lambda n: n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x)
        return after[0].name if after else None
    if where[0] == "cell":
        tables = [n for n in descendants(window) if role(n) == "table"]
        if len(tables) != 1:
            raise LookupError(f"{len(tables)} grids")
        cell = tables[0].queryTable().getAccessibleAt(where[2], where[1])
        return cell.name if cell is not None else None
    raise ValueError(where)


def click(app, window, fields, caption, checks):
    button = find(window, "push button", caption)
    for name, value in fields.items():
        field = find(window, "text", name, row_of=button)
        field.queryEditableText().setTextContents(value)
        if text_of(field) != value:
            fail(f"'{name}' holds '{text_of(field)}' after setting '{value}'")
    texts = {n: text_of(n) for n in descendants(window) if role(n) == "text"}
    press(button)
    alerts = [value for where, value in checks if where[0] == "alert"]
    if not alerts:
        # The press is carried out a moment later: wait until the window shows
        # what is expected, then say what it shows where it does not.
        try:
            wait_for("result", lambda: True if all(shown(window, where) == value for where, value in checks) else None)
        except TimeoutError:
            for where, value in checks:
                if shown(window, where) != value:
                    fail(f"{caption} with {fields}: {where} shows '{shown(window, where)}', expected '{value}'")
        if alert_of(app) is not None:
            fail(f"{caption} with {fields}: an unexpected alert")
        return
    # A failed click: its report is an alert with the message, answered with OK;
    # the fields stay as they were.
    alert = wait_for("alert", lambda: alert_of(app))
    if alert.name != app.name:
        fail(f"alert titled '{alert.name}', expected '{app.name}'")
    messages = [n.name for n in descendants(alert) if role(n) == "label" and n.name]
    if messages != alerts:
        fail(f"{caption} with {fields}: alert says {messages}, expected {alerts}")
    press(find(alert, "push button", "OK"))
    wait_for("end of the alert", lambda: True if alert_of(app) is None else None)
    changed = [n.name for n, before in texts.items() if text_of(n) != before]
    if changed:
        fail(f"{caption} with {fields}: the failed click changed {changed}")


def main():
    program = sys.argv[1]
    expected = PROGRAMS[program]
    desktop = pyatspi.Registry.getDesktop(0)
    app = wait_for(f"application '{program}'", lambda: next((a for a in desktop if a is not None and a.name == program), None))
    window = wait_for(f"window '{expected['caption']}'",
                      lambda: next((w for w in app if w is not None and w.name == expected["caption"]), None))
    # Controls appear with the window; wait until its close button is there.
    close = wait_for("close button 'Schließen'",
                     lambda: next((n for n in descendants(window) if role(n) == "push button" and n.name == "Schließen"), None))
    print(f"{program}: window '{window.name}' with {sum(1 for _ in descendants(window))} accessible controls")

    # There is no window manager: the window gets the input focus as one would give it.
    subprocess.run(["xdotool", "search", "--name", f"^{expected['caption']}$", "windowfocus", "--sync"],
                   check=True, timeout=TIMEOUT)
    check_controls(window, program)
    for fields, caption, checks in expected["clicks"]:
        try:
            click(app, window, fields, caption, checks)
        except (LookupError, TimeoutError) as error:
            fail(f"{caption} with {fields}: {error}")
    press(close)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
