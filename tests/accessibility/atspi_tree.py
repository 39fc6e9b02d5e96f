# SPDX-License-Identifier: GPL-3.0-or-later
"""Finding a window's controls in its AT-SPI tree, shared by the
accessibility test's driver (drive.py) and the installed package's test
(debian/tests/known_result.py)."""

import pyatspi

# The roles the checks name, by AT-SPI's constants: the names AT-SPI gives
# them change between its releases ("push button" became "button").
ROLES = {
    pyatspi.ROLE_PUSH_BUTTON: "push button",
    pyatspi.ROLE_TEXT: "text",
    pyatspi.ROLE_LABEL: "label",
    pyatspi.ROLE_TABLE: "table",
    pyatspi.ROLE_ALERT: "alert",
    pyatspi.ROLE_IMAGE: "image",
}


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def role(node):
    return ROLES.get(node.getRole(), node.getRoleName())


def extents(node, coords=pyatspi.DESKTOP_COORDS):
    return node.queryComponent().getExtents(coords)


def same_row(a, b):
    ea, eb = extents(a), extents(b)
    return ea.y < eb.y + eb.height and eb.y < ea.y + ea.height


def find(window, wanted_role, name, row_of=None):
    """The one control of that role and name; where several are, the one in
    the row of `row_of`."""
    found = [n for n in descendants(window) if role(n) == wanted_role and n.name == name]
    if len(found) > 1 and row_of is not None:
        found = [n for n in found if same_row(n, row_of)]
    if len(found) != 1:
        raise LookupError(f"{len(found)} {wanted_role}s named '{name}'")
    return found[0]


def text_of(field):
    return field.queryText().getText(0, -1)
