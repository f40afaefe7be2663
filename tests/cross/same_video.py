#!/usr/bin/env python3
"""Recorders' raw video of one show, compared frame by frame with the native one as they write it.

    same_video.py NATIVE NAME=PROGRAM... -- ARGS...

runs `NATIVE ARGS... --raw -` and each `PROGRAM ARGS... --raw -` side by side (an argument's
@NAME@ becomes "native" or the program's NAME, so that each can write a file of its own), and reads
every video a frame at a time (640 x 480 x 3 bytes) from pipes of 1 MB: a frame takes a read or two,
not the hundreds of a reader of 4 KB, and the native video is made once for all of them. Exit 0
when every video is the native one, frame for frame, and every recorder ends with exit code 0.
Otherwise exit 1 and a line for each that differs, "NAME: what": the first frame that differs and
its first pixel, or which video ends first, or the exit codes, with the start of its errors.
"""
import fcntl
import os
import subprocess
import sys

FRAME = 640 * 480 * 3
PIPE_SIZE = 1 << 20


class Run:
    def __init__(self, name, program, args):
        self.name = name
        read_end, write_end = os.pipe()
        try:
            fcntl.fcntl(read_end, fcntl.F_SETPIPE_SZ, PIPE_SIZE)
        except OSError:
            pass  # a smaller pipe costs only time
        command = [program] + [arg.replace('@NAME@', name) for arg in args] + ['--raw', '-']
        self.process = subprocess.Popen(command, stdout=write_end, stderr=subprocess.PIPE,
                                        stdin=subprocess.DEVNULL)
        os.close(write_end)
        self.video = os.fdopen(read_end, 'rb', buffering=0)
        self.differs = None
        self.cut_short = False  # its pipe closed at a frame that differs
        self.ended = None  # its exit code and errors, once it has ended

    def read_frame(self, frame):
        """Fills `frame` from the video; the bytes read (fewer at its end)."""
        view, got = memoryview(frame), 0
        while got < FRAME:
            n = self.video.readinto(view[got:])
            if not n:
                break
            got += n
        return got

    def end(self):
        """Waits for its end: a recorder whose video nobody reads any more ends on the closed
        pipe. Its exit code and the start of its errors."""
        if self.ended is None:
            self.video.close()
            errors = self.process.communicate()[1].decode(errors='replace').strip()
            self.ended = self.process.returncode, errors[:300]
        return self.ended


def main():
    if '--' not in sys.argv[2:]:
        sys.exit('usage: same_video.py NATIVE NAME=PROGRAM... -- ARGS...')
    split = sys.argv.index('--', 2)
    args = sys.argv[split + 1:]
    native = Run('native', sys.argv[1], args)
    others = [Run(*other.split('=', 1), args) for other in sys.argv[2:split]]

    frames = 0
    expected, got = bytearray(FRAME), bytearray(FRAME)
    live = list(others)
    while live:
        native_bytes = native.read_frame(expected)
        for run in list(live):
            run_bytes = run.read_frame(got)
            if native_bytes == run_bytes == 0:
                live.remove(run)  # the same to the end
                continue
            if native_bytes != FRAME or run_bytes != FRAME:
                first = 'the native video' if native_bytes < run_bytes else 'its video'
                run.differs = f'{first} ends after {frames} frames'
            elif got != expected:
                at = next(i for i in range(FRAME) if got[i] != expected[i]) // 3
                run.differs = (f'frame {frames + 1} is the first that differs, at pixel '
                               f'{at % 640},{at // 640}')
                run.cut_short = True
            if run.differs:
                live.remove(run)
                run.end()
        if native_bytes != FRAME:
            break
        frames += 1

    native_code, native_errors = native.end()
    failed = 0
    for run in others:
        code, errors = run.end()
        if run.differs is None and native_code == 0 and code == 0:
            continue
        failed += 1
        if run.cut_short:
            print(f'{run.name}: {run.differs}')  # its errors are those of the pipe closed on it
            continue
        what = run.differs or f'exit codes {native_code} (native) and {code}'
        errors = errors or native_errors
        print(f'{run.name}: {what}' + (f' ({errors})' if errors else ''))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
