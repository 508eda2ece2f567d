"""Reads and operates the running client through the desktop's accessibility
interfaces alone, as a screen reader does: finds the application, its frame,
the tabs, the labelled fields, the check box and the button; watches focus
events while Tab moves the focus; reads the labels' text; hears each keystroke
in a field as the edit it is; logs in by setting the fields' text and
pressing the button's action; reads the match table.

Usage: kestrix_accessibility.py MATCHES  (exit status 0 when everything holds)
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

MATCHES = int(sys.argv[1])
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def pump(seconds):
    """Lets events arrive for a while (they are dispatched by the GLib loop)."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(what, seconds, probe):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            found = probe()
        except Exception:  # the tree may change under us while the client works
            found = None
        if found:
            return found
        pump(0.1)
    return None


def find_application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Kestrix":
            return app
    return None


def states(acc):
    return acc.getState()


def descendants(acc, depth=0):
    """Every object below acc, not into tables (they make their cells on request)."""
    if depth > 30:
        return
    for child in acc:
        if child is None:
            continue
        yield child
        if not states(child).contains(pyatspi.STATE_MANAGES_DESCENDANTS):
            yield from descendants(child, depth + 1)


def find(acc, role, name=None):
    for d in descendants(acc):
        if d.getRoleName() == role and (name is None or d.name == name):
            return d
    return None


def key(name):
    subprocess.run(["xdotool", "keydown", name], check=True)
    time.sleep(0.09)
    subprocess.run(["xdotool", "keyup", name], check=True)
    time.sleep(0.05)


app = wait_for("application", 20, find_application)
if not check(app is not None, "the application Kestrix is on the desktop"):
    sys.exit(1)
frame = wait_for("frame", 10, lambda: next((w for w in app if w.getRoleName() == "frame"), None))
check(frame is not None and frame.name.startswith("Kestrix"), "its main window is a frame named by its caption: %r" % (frame.name if frame else None))
if frame is None:
    sys.exit(1)

def dump(acc, depth=0):
    print("  " * depth + "%s %r" % (acc.getRoleName(), acc.name), flush=True)
    if not states(acc).contains(pyatspi.STATE_MANAGES_DESCENDANTS) and depth < 30:
        for child in acc:
            if child is not None:
                dump(child, depth + 1)
dump(frame)

tabs = find(frame, "page tab list")
check(tabs is not None, "the page control is a page tab list")
tab_names = [t.name for t in tabs] if tabs else []
check("About" in tab_names, "the visible tabs: %r" % tab_names)
check(tabs is not None and tabs.name == "About", "the tab list is named by its selected tab: %r" % (tabs.name if tabs else None))
close = find(frame, "push button", "Close")
if check(close is not None, "the caption button Close"):
    close_action = close.queryAction()
    check(close_action.getKeyBinding(0) == "<Alt>F4", "Close says its key: %r" % close_action.getKeyBinding(0))

login = find(frame, "text", "LOGIN")
password = find(frame, "password text", "PASSWORD")
remember = find(frame, "check box", "Remember")
button = find(frame, "push button", "LOGIN")
check(login is not None, "the login field is a text field named by its label LOGIN")
check(password is not None, "the password field is password text named PASSWORD")
check(remember is not None, "the check box Remember")
check(button is not None, "the push button LOGIN")
if login is not None:
    labels = [t.name for r in login.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
              for t in (r.getTarget(i) for i in range(r.getNTargets()))]
    check("LOGIN" in labels, "the login field is labelled by the label LOGIN: %r" % labels)
if None in (login, password, button):
    sys.exit(1)

# Focus follows Tab: the reader hears of each move.
focused = []
def on_focus(event):
    if event.detail1 == 1 and event.source is not None:
        focused.append((event.source.getRoleName(), event.source.name))
pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
pump(0.5)
for _ in range(3):
    key("Tab")
    pump(0.3)
pump(0.5)
print("focus moved to:", focused, flush=True)
check(len(focused) >= 2, "Tab moves the focus and focus events say where")
check(any(role in ("text", "password text", "check box", "push button") for role, _ in focused),
      "the focus events name the controls")

def text_of(acc):
    try:
        return acc.queryText()
    except NotImplementedError:
        return None


# Labels have read-only text, with the look of their font.
label = find(frame, "label", "LOGIN")
label_text = text_of(label) if label is not None else None
if check(label_text is not None, "the label LOGIN has text"):
    check(label_text.getText(0, -1) == "LOGIN" and label_text.characterCount == 5,
          "the label's text reads LOGIN")
    look = dict(a.split(":", 1) for a in label_text.getDefaultAttributes().split(";") if a)
    print("label attributes:", look, flush=True)
    check(look.get("family-name") and look.get("size", "").isdigit() and look.get("weight")
          and look.get("fg-color"), "the label's text has a font, a size and colours")
    # Its characters are where it draws them, on the screen and in the window.
    x, y, w, h = label_text.getCharacterExtents(1, pyatspi.DESKTOP_COORDS)
    box = label.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    check(w > 0 and h > 0 and box.x < x and x + w <= box.x + box.width
          and box.y <= y and y + h <= box.y + box.height,
          "the label's second character lies in the label: %r in %r" % ((x, y, w, h), tuple(box)))
    check(label_text.getOffsetAtPoint(x + w // 2, y + h // 2, pyatspi.DESKTOP_COORDS) == 1,
          "the point in its middle is that character")
    origin = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    in_window = label_text.getCharacterExtents(1, pyatspi.WINDOW_COORDS)
    check(list(in_window) == [x - origin.x, y - origin.y, w, h],
          "in window coordinates it is where it is on the screen: %r" % (list(in_window),))
link = find(frame, "link")
link_text = text_of(link) if link is not None else None
check(link_text is not None and link.name and link_text.getText(0, -1) == link.name,
      "the link's text is its caption: %r" % (link.name if link else None))
hyperlink = link.queryHyperlink() if link is not None else None
check(hyperlink is not None and hyperlink.nAnchors == 1 and hyperlink.getURI(0) == link.description
      and hyperlink.getURI(0).startswith("http"), "the link is a hyperlink to its address: %r"
      % ((hyperlink.nAnchors, hyperlink.getURI(0), link.description) if hyperlink else None,))

# Each keystroke in a field is reported as the edit it is, before the caret.
edits = []
def on_text(event):
    if event.source is not None and event.source.getRoleName() == "text":
        edits.append((event.type.replace("object:", ""), event.detail1, event.detail2,
                      event.any_data if isinstance(event.any_data, str) else ""))
pyatspi.Registry.registerEventListener(on_text, "object:text-changed", "object:text-caret-moved")
check(login.queryComponent().grabFocus(), "the login field takes the focus")
pump(0.3)
edits.clear()
for name in ("a", "b", "BackSpace"):
    key(name)
pump(0.5)
print("edits:", edits, flush=True)
check(edits == [("text-changed:insert", 0, 1, "a"), ("text-caret-moved", 1, 0, ""),
                ("text-changed:insert", 1, 1, "b"), ("text-caret-moved", 2, 0, ""),
                ("text-changed:delete", 1, 1, "b"), ("text-caret-moved", 1, 0, "")],
      "typing and deleting report each character, then the caret")
pyatspi.Registry.deregisterEventListener(on_text, "object:text-changed", "object:text-caret-moved")

# A reader's keystroke listener hears every key before the program does, as
# from any toolkit, and a key it consumes (its own command) never reaches the
# field. The registry waits for the listener's answer, so this script keeps its
# loop running while the keys go down.
def pumped_key(name):
    subprocess.run(["xdotool", "keydown", name], check=True)
    pump(0.09)
    subprocess.run(["xdotool", "keyup", name], check=True)
    pump(0.1)
heard = []
def on_key(event):
    heard.append((event.type, event.id, event.event_string, event.hw_code))
    return event.event_string == "x"
pyatspi.Registry.registerKeystrokeListener(on_key, mask=list(range(256)),
                                           kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT))
pump(0.5)
for name in ("c", "x", "d"):
    pumped_key(name)
pump(0.5)
pyatspi.Registry.deregisterKeystrokeListener(on_key, mask=list(range(256)),
                                             kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT))
print("keys heard:", heard, flush=True)
presses = [(keysym, text) for kind, keysym, text, code in heard if kind == pyatspi.KEY_PRESSED_EVENT]
check(presses == [(ord("c"), "c"), (ord("x"), "x"), (ord("d"), "d")],
      "the listener hears each press with its keysym and text")
check(len(heard) == 6 and all(code > 0 for *_, code in heard), "and each release, with the key's code")
check(login.queryText().getText(0, -1) == "acd", "the consumed key never reached the field: %r"
      % login.queryText().getText(0, -1))

# A right click on the login field opens its menu: the menu becomes the active
# window with an item focused; Escape gives the focus back to the field.
menu_events = []
def on_menu(event):
    if event.source is not None and (event.type.startswith("window:") or event.detail1 == 1):
        menu_events.append((event.type, event.source.getRoleName(), event.source.name))
pyatspi.Registry.registerEventListener(on_menu, "window:activate", "object:state-changed:focused")
box = login.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                "click", "3"], check=True)
opened = wait_for("menu", 5, lambda: any(t == "window:activate" and r == "popup menu"
                                          for t, r, _ in menu_events))
check(opened, "the field's menu becomes the active window: %r" % menu_events)
check(any(t == "object:state-changed:focused" and r == "menu item" for t, r, _ in menu_events),
      "an item of the menu has the focus: %r" % menu_events)
menu_events.clear()
key("Escape")
back = wait_for("focus back", 5, lambda: ("object:state-changed:focused", "text", "LOGIN") in menu_events)
check(back, "Escape gives the focus back to the login field: %r" % menu_events)
pyatspi.Registry.deregisterEventListener(on_menu, "window:activate", "object:state-changed:focused")

action = button.queryAction()
names = [action.getName(i) for i in range(action.nActions)]
check("click" in names or "press" in names, "the button's actions: %r" % names)
check(action.getDescription(0) == "Log in" and action.getKeyBinding(0) == "Return",
      "the button says what it does and its key: %r %r" % (action.getDescription(0), action.getKeyBinding(0)))

# A refused login opens an alert: the reader hears it become the active window,
# reads its text, and hears its OK button take the focus.
windows = []
def on_window(event):
    if event.source is not None:
        windows.append((event.type, event.source.getRoleName(), event.source.name))
pyatspi.Registry.registerEventListener(on_window, "window:activate", "window:deactivate")
pump(0.3)
check(login.queryEditableText().setTextContents("demo"), "the login field takes text")
check(password.queryEditableText().setTextContents("wrong"), "the password field takes text")
focused.clear()
action.doAction(0)
alert = wait_for("alert", 20, lambda: next((w for w in app if w.getRoleName() == "alert"), None))
if check(alert is not None, "a refused login shows an alert"):
    wait_for("activation", 5, lambda: any(t == "window:activate" and r == "alert" for t, r, _ in windows))
    pump(0.3)
    print("windows:", windows, flush=True)
    check(any(t == "window:activate" and r == "alert" for t, r, _ in windows), "the alert becomes the active window")
    check(any(t == "window:deactivate" and r == "frame" for t, r, _ in windows), "the main window stops being active")
    texts = [c.name for c in alert if c.getRoleName() == "label"]
    check("Autorization Failed!" in texts, "the alert's text reads: %r" % texts)
    message = next((c for c in alert if c.getRoleName() == "label"), None)
    message_text = text_of(message) if message is not None else None
    shown = message_text.getText(0, -1) if message_text is not None else None
    check(shown == "Autorization Failed!", "the alert's text can be read again as text: %r" % shown)
    ok = find(alert, "push button", "OK")
    if check(ok is not None, "the alert has its OK button"):
        ok_states = states(ok)
        check(ok_states.contains(pyatspi.STATE_FOCUSED) and ok_states.contains(pyatspi.STATE_FOCUSABLE),
              "the OK button is focusable and focused")
        check(("push button", "OK") in focused, "the focus event names the OK button: %r" % focused)
        windows.clear()
        ok.queryAction().doAction(0)
        check(wait_for("alert gone", 10, lambda: not any(w.getRoleName() == "alert" for w in app)),
              "the OK button's action closes the alert")
        check(wait_for("frame active", 5, lambda: any(t == "window:activate" and r == "frame" for t, r, _ in windows)),
              "the main window is active again: %r" % windows)

# Log in through the interfaces alone.
check(password.queryEditableText().setTextContents("demo"), "the password field takes the right password")
check(login.queryText().getText(0, -1) == "demo", "the login field reads back its text")
check(password.queryText().getText(0, -1) != "demo", "the password's characters are not exposed")
pump(0.3)
focused.clear()
action.doAction(0)

def football_tab():
    tabs_now = find(frame, "page tab list")
    return tabs_now is not None and "Football" in [t.name for t in tabs_now]
check(wait_for("Football", 30, football_tab), "the Football tab appears after the login")

def match_table():
    for d in descendants(frame):
        if d.getRoleName() == "table" and d.queryTable().nRows == MATCHES:
            return d
    return None
table = wait_for("table", 20, match_table)
pump(0.5)
print("focus after the login:", focused, flush=True)
check([role for role, _ in focused] == ["table"], "the login moves the focus once, to the table")
tabs_now = find(frame, "page tab list")
check(tabs_now is not None and tabs_now.name == "Football", "the tab list is named Football now")
if check(table is not None, "a table holds the service's %d matches" % MATCHES):
    t = table.queryTable()
    check(t.nColumns > 0, "it has %d visible columns" % t.nColumns)
    headers = [t.getColumnDescription(c) for c in range(t.nColumns)]
    print("headers:", headers, flush=True)
    check(any(headers), "its column headers have captions")
    header = t.getColumnHeader(0)
    check(header is not None and header.name == headers[0], "the first column's header object")
    cells = [t.getAccessibleAt(0, c) for c in range(t.nColumns)]
    texts = [(c.name if c is not None else None) for c in cells]
    print("row 0:", texts, flush=True)
    check(sum(1 for x in texts if x) >= t.nColumns // 2, "the cells of a row have their text")
    cell = t.getAccessibleAt(MATCHES - 1, t.nColumns - 1)
    check(cell is not None and cell.getRoleName() == "table cell", "the last cell is a table cell")
    named = next((c for c in cells if c is not None and c.name), None)
    def cell_text():
        return named.queryText().getText(0, -1)
    check(named is not None and wait_for("cell text", 1, cell_text) == named.name,
          "a cell reads its text through the text interface")
    check(named is not None and states(named).contains(pyatspi.STATE_FOCUSABLE), "a cell is focusable")
    # Selecting a row through a cell's action: the whole row is selected, one cell of it focused.
    second_row = [t.getAccessibleAt(1, c) for c in range(t.nColumns)]
    second_row[2].queryAction().doAction(0)
    def row_selected():
        return all(states(c).contains(pyatspi.STATE_SELECTED) for c in second_row)
    check(wait_for("row selected", 5, row_selected), "every cell of the selected row is selected")
    row_focus = [c.name for c in second_row if states(c).contains(pyatspi.STATE_FOCUSED)]
    check(len(row_focus) == 1, "one cell of the selected row has the focus: %r" % row_focus)
    def header_click():
        return header.queryAction().getName(0)
    check(header is not None and wait_for("header action", 1, header_click) == "click",
          "a column header has a click action")

# Structural navigation: the frame is searched for its tables and buttons by role.
def search(roles):
    collection = frame.queryCollection()
    rule = collection.createMatchRule(pyatspi.StateSet(), collection.MATCH_ALL, {}, collection.MATCH_ALL,
                                      roles, collection.MATCH_ANY, [], collection.MATCH_ALL, False)
    return [(m.getRoleName(), m.name) for m in
            collection.getMatches(rule, collection.SORT_ORDER_CANONICAL, 0, True)]
tables = wait_for("collection", 2, lambda: search([pyatspi.ROLE_TABLE]))
print("tables found:", tables, flush=True)
check(tables is not None and len(tables) == 3 and all(role == "table" for role, _ in tables),
      "a search of the frame finds its three tables")
buttons = wait_for("collection", 2, lambda: search([pyatspi.ROLE_PUSH_BUTTON]))
check(buttons is not None and ("push button", "Close") in buttons, "and its push buttons: %r" % buttons)

sys.exit(1 if failures else 0)
