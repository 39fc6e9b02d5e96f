# SPDX-License-Identifier: GPL-3.0-or-later
"""Works one installed program's real window through the accessibility
interface (AT-SPI): waits for the window with its caption, fills its fields
by their names, clicks the button that computes (with the mouse, in its
middle), reads the known result back from the window (from a field, from the label beside another, or, for the
drawn table of zinstabelle, from the clipboard after Ctrl+C) and ends with a
mouse click on the close button. Run by tests/accessibility/a11y_session.sh,
which starts the program and checks its exit status.

known_result.py PROGRAM
"""
import os
import subprocess
import sys
import time

import pyatspi

# The tree helpers shared with the accessibility test, from the source tree
# the tests run in.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "accessibility"))
from atspi_tree import descendants, extents, find, role, same_row, text_of  # noqa: E402

# Only a wait that would otherwise fail lasts this long.
TIMEOUT = 300.0

# For each program: its window's caption, then its clicks: the fields to
# fill, by name; the button to press; and what the window then shows:
# ("text", name) the text of a field, ("label after", name) the label that
# follows a label on its row, ("copied",) the window's drawing as text on the
# clipboard after Ctrl+C.
PROGRAMS = {
    "renditor": ("Anzahl der Jahre bis zur Verdopplung", [
        ({"Kapital": "1000", "Zinssatz": "5"}, "Berechnen", [(("text", "Anzahl der Jahre"), "15")])]),
    "belegzaehler": ("Personenzähler", [
        ({"Personenzahl": "3"}, "Speichern", [(("label after", "für Pkw-Nr.:"), "2")]),
        ({"Personenzahl": "6"}, "Speichern", [(("label after", "für Pkw-Nr.:"), "3")]),
        ({}, "Statistische Verteilung", [(("text", "Durchschnittliche PKW-Besetzung (in Personen)"), "4,5")])]),
    "wuerfelreihe": ("Zahlenfeld - LK", [
        ({"Zahl eingeben": "7"}, "AKTION", [(("text", "Zahl in der Liste?"), "NIL"), (("text", "Position"), "0")])]),
    "rechenbank": ("Funktionen Im Test", [
        ({"Länge": "2", "Breite": "3", "Höhe": "4"}, "QuaderVolumen", [(("text", "Quadervolumen"), "24,00")])]),
    "zinstabelle": ("Geld2", [
        ({"Grundkapital": "1000", "Zinssatz": "10", "Laufzeit": "2"}, "Berechnen",
         [(("copied",), "1\t100,00\t1.100,00\t22\n2\t110,00\t1.210,00\t24\n")])]),
    "kalenderpruefer": ("Schaltjahr", [
        ({"Jahreszahl": "2000"}, "Berechnen", [(("text", "Ergebnis"), "ist ein Schaltjahr")])]),
    "risikowahl": ("Das Raucherproblem", [
        ({"Sind Sie Raucher? ja=1/nein=0": "1", "Sind Sie Sportler? ja=1/nein=0": "1"}, "Auswertung",
         [(("text", "Ihr Krebsrisiko beträgt"), "50%")])]),
}

def program_ended():
    """The program (PROGRAM_PID, from a11y_session.sh) has ended: it is gone
    or a zombie waiting for the script to collect its status."""
    try:
        with open(f"/proc/{os.environ['PROGRAM_PID']}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] == "Z"
    except (KeyError, OSError):
        return "PROGRAM_PID" in os.environ


def wait_for(what, probe):
    """Polls probe() until it returns something other than None; gives up
    when the program has ended."""
    end = time.monotonic() + TIMEOUT
    while time.monotonic() < end:
        found = probe()
        if found is not None:
            return found
        if program_ended():
            raise TimeoutError(f"no {what}: the program has ended")
        time.sleep(0.05)
    raise TimeoutError("no " + what)


def clipboard():
    run = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, timeout=TIMEOUT)
    return run.stdout.decode() if run.returncode == 0 else None


def shown(window, where):
    if where[0] == "text":
        return text_of(find(window, "text", where[1]))
    if where[0] == "label after":
        before = find(window, "label", where[1])
        left = extents(before).x
        after = sorted((n for n in descendants(window)
                        if role(n) == "label" and same_row(n, before) and extents(n).x > left),
                       key=lambda n: extents(n).x)
        return after[0].name if after else None
    if where[0] == "copied":
        return clipboard()
    raise ValueError(where)


def click(node):
    """A mouse click in the middle of the control, as a user makes it. (Its
    place on the screen: Qt 6.4 gives no place relative to the window.)"""
    box = extents(node)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                    "click", "1"], check=True, timeout=TIMEOUT)


def press(program, window, fields, caption_of_button, checks):
    """Fills the fields, clicks the button and waits for what the window must
    show then; says what it shows instead. True when it shows that."""
    button = find(window, "push button", caption_of_button)
    for name, value in fields.items():
        field = find(window, "text", name, row_of=button)
        field.queryEditableText().setTextContents(value)
        if text_of(field) != value:
            print(f"FAIL: '{name}' holds '{text_of(field)}' after setting '{value}'")
            return False
    click(button)
    if any(where[0] == "copied" for where, _ in checks):
        # The click left the focus on the button; Ctrl+C copies the drawing.
        wait_for("focus on the button",
                 lambda: True if button.getState().contains(pyatspi.STATE_FOCUSED) else None)
        subprocess.run(["xdotool", "key", "ctrl+c"], check=True, timeout=TIMEOUT)
    # The click is carried out a moment later: wait until the window shows
    # what is expected, then say what it shows where it does not.
    try:
        wait_for("result", lambda: True if all(shown(window, where) == value for where, value in checks) else None)
    except TimeoutError:
        for where, value in checks:
            if shown(window, where) != value:
                print(f"FAIL: {caption_of_button} with {fields}: {where} shows {shown(window, where)!r}, "
                      f"expected {value!r}")
        return False
    for where, value in checks:
        print(f"{program}: {caption_of_button} with {fields}: {where[-1]} shows {value!r}")
    return True


def main():
    program = sys.argv[1]
    caption, clicks = PROGRAMS[program]
    desktop = pyatspi.Registry.getDesktop(0)
    app = wait_for(f"application '{program}'",
                   lambda: next((a for a in desktop if a is not None and a.name == program), None))
    window = wait_for(f"window '{caption}'", lambda: next((w for w in app if w is not None and w.name == caption), None))
    close = wait_for("close button", lambda: next((n for n in descendants(window)
                                                   if role(n) == "push button" and n.name == "Schließen"), None))
    # The X window with exactly this caption; there is no window manager: it
    # gets the input focus as one would give it.
    window_id = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{caption}$"], check=True,
                               capture_output=True, text=True, timeout=TIMEOUT).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True, timeout=TIMEOUT)
    print(f"{program}: window '{caption}' is up")
    failed = not all(press(program, window, *step) for step in clicks)
    click(close)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
