"""The real window on a virtual display: the time to the first frame, and the cost of idling."""

import os
import re
import statistics
import tempfile
import time
from pathlib import Path

from support.desktop import Display, Window

IDLE_SECONDS = 10


def time_to_first_frame(display, folder):
    start = time.monotonic()
    with Window(display, data_dir=folder) as window:
        window.wait_for_log("first frame drawn")
        return time.monotonic() - start


def cpu_seconds(process):
    fields = Path(f"/proc/{process.pid}/stat").read_text().split()
    return (int(fields[13]) + int(fields[14])) / os.sysconf("SC_CLK_TCK")


def idle(display, folder, seconds):
    """Processor time spent on a still screen, and the frames drawn in the whole run."""
    with Window(display, data_dir=folder) as window:
        window.wait_for_log("scene: InitialScene")
        time.sleep(2)
        before = cpu_seconds(window.process)
        time.sleep(seconds)
        spent = cpu_seconds(window.process) - before
        window.process.terminate()
        window.process.wait()
        return spent, int(re.search(r"frames drawn: (\d+)", window.log())[1])


def main():
    with Display() as display, tempfile.TemporaryDirectory() as folder:
        starts = [time_to_first_frame(display, folder) for _ in range(10)][1:]
        print(f"first frame of a warm start: {statistics.median(starts) * 1000:.0f} ms "
              "(median of 9; target 300 ms)")
        # A start draws a frame or two more or fewer from run to run; against the fewest of three,
        # a frame drawn on the still screen is never hidden.
        until_still = min(idle(display, folder, 0)[1] for _ in range(3))
        spent, frames = idle(display, folder, IDLE_SECONDS)
        print(f"a still screen: {frames - until_still} frames in {IDLE_SECONDS} s (target 0), "
              f"{100 * spent / IDLE_SECONDS:.1f}% of a core (target under 2%)")


if __name__ == "__main__":
    main()
