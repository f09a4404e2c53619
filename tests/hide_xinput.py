# SPDX-FileCopyrightText: Sonamiru developers
# SPDX-License-Identifier: MIT
"""Runs a program on an X server that seems to have no XInput extension.

    hide_xinput.py PROGRAM [ARGUMENT...]

X servers of today cannot be started without XInput (Xvfb refuses to leave
it out), so the server in DISPLAY is shown to the program through a display
of this script's own: every connection is passed on to the real server as
it is, but for the QueryExtension requests that ask for XInputExtension,
which ask for a name no server has instead, so that the answer is "not
present" (and the same for MIT-SHM, below). The server must let any local client in (Xvfb -ac): the program's
credentials are for the real display's number. Exits with the program's
status.
"""

import os
import socket
import struct
import subprocess
import sys
import threading

QUERY_EXTENSION = 98
# Each name asked for instead is of the same length, so nothing else moves.
# MIT-SHM goes too: its images are shared by file descriptors, which this
# relay does not pass, and without it clients send them in requests.
HIDDEN = {b"XInputExtension": b"NoSuchExtension", b"MIT-SHM": b"NO-SHM!"}
assert all(len(name) == len(absent) for name, absent in HIDDEN.items())


def padded(n):
    return (n + 3) & ~3


def shut(*sockets):
    """Ends both ways of each socket, so that the other relay thread's recv
    returns too."""
    for s in sockets:
        try:
            s.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def pump(source, sink):
    try:
        while True:
            data = source.recv(65536)
            if not data:
                break
            sink.sendall(data)
    except OSError:
        pass
    finally:
        shut(source, sink)


def requests(client, server):
    """The client's side: the set-up, then whole requests, QueryExtension
    for XInput rewritten."""
    buffer = b""
    order = None
    try:
        while True:
            data = client.recv(65536)
            if not data:
                break
            buffer += data
            out = []
            while True:
                if order is None:
                    if len(buffer) < 12:
                        break
                    order = "<" if buffer[0:1] == b"l" else ">"
                    names, datas = struct.unpack(order + "HH", buffer[6:10])
                    size = 12 + padded(names) + padded(datas)
                    if len(buffer) < size:
                        order = None
                        break
                    out.append(buffer[:size])
                    buffer = buffer[size:]
                    continue
                if len(buffer) < 4:
                    break
                length = struct.unpack(order + "H", buffer[2:4])[0]
                if length == 0:  # BIG-REQUESTS: the length follows
                    if len(buffer) < 8:
                        break
                    length = struct.unpack(order + "I", buffer[4:8])[0]
                size = length * 4
                if len(buffer) < size:
                    break
                request = bytearray(buffer[:size])
                buffer = buffer[size:]
                if request[0] == QUERY_EXTENSION:
                    name_length = struct.unpack(order + "H", bytes(request[4:6]))[0]
                    name = bytes(request[8:8 + name_length])
                    if name in HIDDEN:
                        request[8:8 + name_length] = HIDDEN[name]
                out.append(bytes(request))
            if out:
                server.sendall(b"".join(out))
    except OSError:
        pass
    finally:
        shut(client, server)


def free_display():
    """A display number no server holds, taken the way X servers take one."""
    for number in range(100, 1000):
        lock = f"/tmp/.X{number}-lock"
        try:
            fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
        except FileExistsError:
            continue
        if os.path.exists(f"/tmp/.X11-unix/X{number}"):
            os.close(fd)
            os.unlink(lock)
            continue
        os.write(fd, f"{os.getpid():10d}\n".encode())
        os.close(fd)
        return number, lock
    raise SystemExit("no free display number")


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    real = os.environ["DISPLAY"].rpartition(":")[2].partition(".")[0]
    real_path = f"/tmp/.X11-unix/X{real}"
    number, lock = free_display()
    path = f"/tmp/.X11-unix/X{number}"
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        listener.bind(path)
        listener.listen(16)

        def accept():
            while True:
                try:
                    client, _ = listener.accept()
                except OSError:
                    return
                server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                server.connect(real_path)
                threading.Thread(target=requests, args=(client, server), daemon=True).start()
                threading.Thread(target=pump, args=(server, client), daemon=True).start()

        threading.Thread(target=accept, daemon=True).start()
        environment = dict(os.environ, DISPLAY=f":{number}")
        status = subprocess.call(sys.argv[1:], env=environment)
    finally:
        listener.close()
        os.unlink(path)
        os.unlink(lock)
    sys.exit(status)


if __name__ == "__main__":
    main()
