#!/usr/bin/python3
"""An FTP server on 127.0.0.1 for the tests, answering LIST in the DOS style.

Serves the folder --root to one account. A folder may hold two hidden control files:
  .listing  raw lines added to the folder's listing as they stand (names no file system could hold, such as
            "../x.txt"; a file put where such a name leads serves it with a body)
  .broken   names whose download breaks off half way
  .cut      names (each optionally followed by a byte count) whose SIZE is refused and whose download ends after
            that many bytes (half the file when none is given) as if it were whole: "226", and the client cannot
            tell from the transfer that anything is missing
  .size     names each followed by the size that SIZE answers for it ("-" refuses SIZE); the file is sent whole
  .listsize names each followed by the size its listing line shows ("-" for a line without a size)
  .opening  names each followed by the byte count that the reply opening their transfer gives, and the word after
            it ("bytes" when none is given): "(N bytes)"
  .longer   names each followed by a number of bytes sent after the file, as long as the client reads; the bytes
            produced so far of the transfer are kept in --root/sent.log as "<name> <bytes>"
  .held     names each followed by a byte count: the transfer sends that many bytes, then waits until a file
            .release is put in the folder (a minute at most), then sends the rest
  .listcut  the folder's listing ends after the number of bytes given, or, after a name, that many characters into
            the name's line (the lines after it are not sent); "0" sends an empty listing
  .unix     the folder is listed in the Unix style ("drwxr-xr-x ... 200305")
Every command the client sends after its login (CWD, LIST, RETR, ...; never the password) is added to
--root/requests.log as "CMD argument". Prints "PORT <n>" once it listens.
"""
import argparse
import os
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, FileProducer
from pyftpdlib.servers import FTPServer


def control_lines(folder, name):
    try:
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            return [line.rstrip("\n") for line in f if line.rstrip("\n")]
    except OSError:
        return []


def control_words(folder, control, name):
    """The words after the name in a control file (None when the name is not there)."""
    for line in control_lines(folder, control):
        words = line.split()
        if len(words) > 1 and words[0] == name:
            return words[1:]
    return None


def control_value(folder, control, name):
    """The word after the name in a control file (None when the name is not there)."""
    words = control_words(folder, control, name)
    return words[0] if words else None


class DosFS(AbstractedFS):
    def listdir(self, path):
        return [n for n in super().listdir(path) if not n.startswith(".")]

    def format_list(self, basedir, listing, ignore_err=True):
        if os.path.exists(os.path.join(basedir, ".unix")):
            lines = super().format_list(basedir, listing, ignore_err)
        else:
            lines = self.dos_lines(basedir, listing)
        cut = control_lines(basedir, ".listcut")
        if not cut:
            yield from lines
            return
        words = cut[0].split()
        if len(words) == 1:
            data = b"".join(lines)[: int(words[0])]
            if data:
                yield data
            return
        ending = (" " + words[0]).encode("utf-8")
        for line in lines:
            if line.rstrip(b"\r\n").endswith(ending):
                if int(words[1]) > 0:
                    yield line[: int(words[1])]
                return
            yield line

    def dos_lines(self, basedir, listing):
        for name in listing:
            full = os.path.join(basedir, name)
            stamp = time.strftime("%m-%d-%y  %I:%M%p", time.localtime(os.path.getmtime(full)))
            if os.path.isdir(full):
                yield ("%s       <DIR>          %s\r\n" % (stamp, name)).encode("utf-8")
                continue
            listed = control_value(basedir, ".listsize", name)
            if listed == "-":
                yield ("%s %20s %s\r\n" % (stamp, "", name)).encode("utf-8")
            else:
                size = int(listed) if listed is not None else os.path.getsize(full)
                yield ("%s %20d %s\r\n" % (stamp, size, name)).encode("utf-8")
        if os.path.isdir(basedir):
            for line in control_lines(basedir, ".listing"):
                yield (line + "\r\n").encode("utf-8")


class PiecesProducer:
    """Sends its pieces in turn. A piece None waits until the folder holds a file .release (a minute at most);
    with a log name, the bytes produced so far go to sent.log."""

    def __init__(self, pieces, folder, logged=None):
        self.pieces = iter(pieces)
        self.folder = folder
        self.logged = logged
        self.produced = 0

    def more(self):
        for piece in self.pieces:
            if piece is None:
                deadline = time.time() + 60
                while not os.path.exists(os.path.join(self.folder, ".release")) and time.time() < deadline:
                    time.sleep(0.02)
                continue
            self.produced += len(piece)
            if self.logged is not None:
                with open(os.path.join(ROOT, "sent.log"), "w", encoding="utf-8") as log:
                    log.write("%s %d\n" % (self.logged, self.produced))
            return piece
        return b""


class BrokenProducer(FileProducer):
    """Sends the first half of the file, then fails: the server answers 426."""

    def __init__(self, file, type):
        super().__init__(file, type)
        self.left = max(1, os.path.getsize(file.name) // 2)

    def more(self):
        if self.left <= 0:
            # The client, in active mode, takes the data connection first and the error reply after it: a reply
            # that overtook the connection would be a refused connection, not a cut-off file.
            time.sleep(0.3)
            raise IOError("connection lost")
        data = self.file.read(self.left)
        self.left -= len(data)
        return data


def cut_length(folder, name):
    """The bytes a cut download of the name sends (None when it is not cut; -1 for half the file)."""
    for line in control_lines(folder, ".cut"):
        words = line.split()
        if words and words[0] == name:
            return int(words[1]) if len(words) > 1 else -1
    return None


class Handler(FTPHandler):
    opening = None

    def respond(self, resp, logfun=None):
        # The reply that opens a transfer may give the file's length, as many servers' replies do.
        if self.opening is not None and resp.startswith(("150 ", "125 ")):
            words = self.opening if len(self.opening) > 1 else self.opening + ["bytes"]
            resp = resp.rstrip(".") + " (%s %s)." % (words[0], words[1])
            self.opening = None
        if logfun is None:
            return super().respond(resp)
        return super().respond(resp, logfun)

    def pre_process_command(self, line, cmd, arg):
        if self.authenticated and cmd != "PASS":
            with open(os.path.join(ROOT, "requests.log"), "a", encoding="utf-8") as log:
                log.write(("%s %s" % (cmd, arg)).strip() + "\n")
        return super().pre_process_command(line, cmd, arg)

    def ftp_SIZE(self, path):
        folder, name = os.path.split(path)
        answered = control_value(folder, ".size", name)
        if cut_length(folder, name) is not None or answered == "-":
            self.respond("502 Command not implemented.")
            return
        if answered is not None:
            self.respond("213 %s" % answered)
            return
        return super().ftp_SIZE(path)

    def ftp_RETR(self, file):
        folder, name = os.path.split(file)
        self.opening = control_words(folder, ".opening", name)
        kept = cut_length(folder, name)
        more = control_value(folder, ".longer", name)
        held = control_value(folder, ".held", name)
        if more is not None or held is not None:
            with open(file, "rb") as f:
                body = f.read()
            if more is not None:
                piece = b"Opt%TXO%" + b"9" * 65528
                count = int(more)
                pieces = [body] + [piece] * (count // len(piece)) + [piece[: count % len(piece)]]
            else:
                pieces = [body[: int(held)], None, body[int(held) :]]
            producer = PiecesProducer([p for p in pieces if p != b""], folder, name if more is not None else None)
            self.push_dtp_data(producer, isproducer=True, cmd="RETR")
            return file
        if kept is not None:
            with open(file, "rb") as f:
                body = f.read()
            self.push_dtp_data(body[: kept if kept >= 0 else len(body) // 2], cmd="RETR")
            return file
        if name in control_lines(folder, ".broken"):
            fd = self.run_as_current_user(self.fs.open, file, "rb")
            self.push_dtp_data(BrokenProducer(fd, self._current_type), isproducer=True, file=fd, cmd="RETR")
            return file
        return super().ftp_RETR(file)


ROOT = None


def main():
    global ROOT
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    args = parser.parse_args()
    ROOT = args.root
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elr")
    Handler.authorizer = authorizer
    Handler.abstracted_fs = DosFS
    Handler.permit_foreign_addresses = False
    # Files go through the producers, so that a broken one can break off.
    Handler.use_sendfile = False
    Handler.auth_failed_timeout = 0.1
    server = FTPServer(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.socket.getsockname()[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    import logging
    logging.basicConfig(level=logging.ERROR, stream=sys.stderr)
    main()
