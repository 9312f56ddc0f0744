# Starts a game and cuts the power under it: waits for a mark in its folder,
# then for a delay, then shuts the ext4 file system down without flushing
# its journal (nothing written after that instant reaches the disk, as in a
# power cut) and kills the game.
#
#   power_cut.py MOUNT MARK DELAY OUT ERR GAME [ARGS...]
#   power_cut.py MOUNT MARK measure OUT ERR GAME [ARGS...]
#
# GAME runs with its output in OUT and ERR. The mark's state at the start is
# taken before the game starts: a mark is then one the game must reach,
# however late this watcher or the game is scheduled on a loaded machine.
#
# MARK: "start" (the delay counts from the game's start), "grows:FILE" (FILE,
# relative to the game's folder given by the environment's GAME, is larger
# than it was at the start, or made), "grows:FILE:N" (larger by N bytes at
# least: a part of the game's own work, whatever the machine's pace), "exists:FILE", "gone:FILE" (FILE was
# there and is gone), "other:FOLDER" (it holds another number of entries
# than at the start, or is made or gone) or "ended" (the game has ended on
# its own: the cut then comes while what it wrote may still be on its way to
# the disk). Prints how long the mark took and exits 0 once cut, 3 when the
# game ended before the cut (nothing was cut). "measure" cuts nothing: it
# prints the seconds from the mark to the game's end alone, so that a caller
# can place its cuts inside a run as long as this machine makes it; for a
# "grows" mark a third line, "grew N", says by how many bytes FILE grew from
# the start to the game's end. Where the game ended on its own, a second
# line says "exit N", its exit status.
import fcntl
import os
import signal
import struct
import subprocess
import sys
import time

EXT4_IOC_SHUTDOWN = 0x8004587D  # _IOR('X', 125, __u32)
EXT4_GOING_FLAGS_NOLOGFLUSH = 2

mount, mark = sys.argv[1], sys.argv[2]
measure = sys.argv[3] == "measure"
delay = 0.0 if measure else float(sys.argv[3])
out_path, err_path, command = sys.argv[4], sys.argv[5], sys.argv[6:]
game = os.environ["GAME"]


def size(path):
    try:
        return os.stat(path).st_size
    except OSError:
        return -1


def entries(path):
    try:
        with os.scandir(path) as it:
            return sum(1 for _ in it)
    except OSError:
        return -1


kind, _, name = mark.partition(":")
by = 1
if kind == "grows" and name.rpartition(":")[2].isdigit():
    name, _, n = name.rpartition(":")
    by = max(1, int(n))
path = os.path.join(game, name)
first = entries(path) if kind == "other" else size(path)
seen = False
held = first > 0
with open(out_path, "wb") as out, open(err_path, "wb") as err:
    child = subprocess.Popen(command, stdout=out, stderr=err)
t0 = time.monotonic()


def alive():
    return child.poll() is None


def ended(note):
    print(note)
    print("exit %d" % child.wait())
    sys.exit(3)


while True:
    # One look at the game per pass: it may end between two looks, which
    # for "ended" is the mark itself.
    running = alive()
    if kind == "start":
        break
    if kind == "ended" and not running:
        break
    if kind == "grows" and size(path) >= max(first, 0) + by:
        break
    if kind == "exists" and size(path) >= 0:
        break
    if kind == "other" and entries(path) != first:
        break
    now = size(path)
    if kind == "empty" and held and now <= 0:
        break
    held = held or now > 0
    seen = seen or now >= 0
    if kind == "gone" and seen and now < 0:
        break
    if not running:
        now = entries(path) if kind == "other" else size(path)
        ended("the game ended before %s (%.2f s; %d at the start, %d at the end)" % (mark, time.monotonic() - t0, first, now))
    time.sleep(0.001)
marked = time.monotonic()
if measure:
    status = child.wait()
    print("%.2f" % (time.monotonic() - marked))
    print("exit %d" % status)
    if kind == "grows":
        print("grew %d" % (size(path) - max(first, 0)))
    sys.exit(0)
while time.monotonic() - marked < delay:
    if kind != "ended" and not alive():
        ended("the game ended %.2f s after %s, before the cut" % (time.monotonic() - marked, mark))
    time.sleep(0.001)
fd = os.open(mount, os.O_RDONLY)
fcntl.ioctl(fd, EXT4_IOC_SHUTDOWN, struct.pack("I", EXT4_GOING_FLAGS_NOLOGFLUSH))
try:
    child.send_signal(signal.SIGKILL)
except ProcessLookupError:
    pass
child.wait()
os.close(fd)
print("cut %.2f s after %s, which came %.2f s after the start" % (time.monotonic() - marked, mark, marked - t0))
