"""A small X client for the end-to-end walk through the gallery.

    xwindow.py window PID SECONDS           waits until a window of process PID is on view; prints its id
    xwindow.py expect WINDOW SECONDS WHAT TEST...
                                            waits until every TEST holds, a pixel of the window against a
                                            colour: "X,Y=RRGGBB" (is that colour) or "X,Y!=RRGGBB" (is not)
    xwindow.py close WINDOW                 asks the window to close, as a window manager does when the
                                            user clicks the close box (WM_DELETE_WINDOW)

It exits with status 1 and a message on stderr when a wait runs out or the window is gone.
"""

import sys
import time

from Xlib import X, Xatom, display, error
from Xlib.protocol import event

POLL_SECONDS = 0.05


class Failure(Exception):
    pass


def window_pid(d, w):
    prop = w.get_full_property(d.intern_atom("_NET_WM_PID"), Xatom.CARDINAL)
    return prop.value[0] if prop and len(prop.value) else None


def find_window(d, pid):
    for w in d.screen().root.query_tree().children:
        try:
            if window_pid(d, w) == pid and w.get_attributes().map_state == X.IsViewable:
                return w
        except error.XError:
            continue  # the window went away while we looked at it
    return None


def cmd_window(d, pid, seconds):
    deadline = time.monotonic() + seconds
    while True:
        w = find_window(d, pid)
        if w is not None:
            g = w.get_geometry()
            print(f"0x{w.id:x} {g.width}x{g.height}")
            return
        if time.monotonic() > deadline:
            raise Failure(f"no window of process {pid} came on view within {seconds:g} s")
        time.sleep(POLL_SECONDS)


class PixelReader:
    def __init__(self, d, w):
        self.window = w
        visual_id = w.get_attributes().visual
        self.masks = None
        for depth in d.screen().allowed_depths:
            for v in depth.visuals:
                if v.visual_id == visual_id:
                    self.masks = (v.red_mask, v.green_mask, v.blue_mask)
        if self.masks is None:
            raise Failure("the window's visual is unknown")
        self.byte_order = "little" if d.display.info.image_byte_order == X.LSBFirst else "big"

    def colour(self, x, y):
        image = self.window.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
        value = int.from_bytes(image.data[:4], self.byte_order)
        channels = []
        for mask in self.masks:
            shift = (mask & -mask).bit_length() - 1
            channels.append((value & mask) >> shift)
        return "{:02x}{:02x}{:02x}".format(*channels)


def parse_test(text):
    place, sep, colour = text.partition("!=")
    wanted = sep == ""
    if wanted:
        place, sep, colour = text.partition("=")
    try:
        x, y = (int(v) for v in place.split(","))
        int(colour, 16)
    except ValueError:
        sep = ""
    if not sep or len(colour) != 6:
        raise Failure(f'"{text}" is no pixel test (X,Y=RRGGBB or X,Y!=RRGGBB)')
    return x, y, wanted, colour.lower()


def cmd_expect(d, wid, seconds, what, pixel_tests):
    tests = [parse_test(t) for t in pixel_tests]
    reader = PixelReader(d, d.create_resource_object("window", wid))
    deadline = time.monotonic() + seconds
    while True:
        seen = [(x, y, wanted, colour, reader.colour(x, y)) for x, y, wanted, colour in tests]
        if all((got == colour) == wanted for _, _, wanted, colour, got in seen):
            return
        if time.monotonic() > deadline:
            lines = [
                f"  pixel {x},{y}: wanted {'' if wanted else 'anything but '}#{colour}, seen #{got}"
                for x, y, wanted, colour, got in seen
            ]
            raise Failure(f"{what}: not so after {seconds:g} s\n" + "\n".join(lines))
        time.sleep(POLL_SECONDS)


def cmd_close(d, wid):
    w = d.create_resource_object("window", wid)
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    if delete not in (w.get_wm_protocols() or []):
        raise Failure("the window takes no WM_DELETE_WINDOW message")
    message = event.ClientMessage(
        window=w, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0])
    )
    w.send_event(message, event_mask=X.NoEventMask)
    d.sync()


def main(argv):
    if len(argv) < 2:
        raise Failure(__doc__)
    d = display.Display()
    command, args = argv[1], argv[2:]
    if command == "window" and len(args) == 2:
        cmd_window(d, int(args[0]), float(args[1]))
    elif command == "expect" and len(args) >= 4:
        cmd_expect(d, int(args[0], 0), float(args[1]), args[2], args[3:])
    elif command == "close" and len(args) == 1:
        cmd_close(d, int(args[0], 0))
    else:
        raise Failure(__doc__)


if __name__ == "__main__":
    try:
        main(sys.argv)
    except Failure as e:
        print(e, file=sys.stderr)
        sys.exit(1)
    except (error.XError, error.ConnectionClosedError, error.DisplayError) as e:
        print(f"X error (is the window or the X server gone?): {e}", file=sys.stderr)
        sys.exit(1)
