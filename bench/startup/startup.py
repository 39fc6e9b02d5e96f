#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up time and peak memory of each program against a bare Qt Widgets window.

Runs under a private Xvfb and D-Bus session bus. In every round each program runs next to a run of
the bare window and a run of the bare window made as large as the program's window, the three
taking turns at going first. The goal is against the bare window; the ratio to the bare window of
the same size is printed beside it, as the part of a program's time that is not the mere size
of the window its table gives it (a larger window costs its backing store's memory and the
painting of its background). Time is from just
before the process is started to its first painted frame (reported by the
executable itself); memory is the peak resident set size of the whole run.
Prints the medians per program and their ratios against the goal: at most 1.05
times the bare window's time and 1.08 times its memory. The processor time
(user and system, all threads) is printed beside them: on a machine busy with
other work the time to the first frame wanders with the load, the processor
time much less, so its ratio tells what a change did where the first does not.
The starts of a round run on the same processor, the processors taken in
turn from round to round: on a virtual machine one processor can be a fifth
slower than the other for a while, and where the scheduler happened to put
each start would otherwise decide the medians (--no-pin leaves it to the
scheduler). Threads a program starts share its processor.
The page faults (minor faults: memory touched for the first time, pages of
the libraries mapped) come last: on a virtual machine each costs several
microseconds, so memory that a program touches shows up in its time too.

  bench/startup/startup.py [--build build] [--rounds 15] [--no-pin] [program ...]

The executables are the <program>_startup and bare_window targets of the
build folder (bench/startup). Standard library only.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

TIME_GOAL = 1.05
MEMORY_GOAL = 1.08


def registered_programs(build):
    """The programs CMake found, in the order of build/programs.tsv (name, caption, window class)."""
    with open(os.path.join(build, "programs.tsv"), encoding="utf-8") as table:
        return [line.split("\t")[0] for line in table if line.strip()]


class Xvfb:
    """A private X server for the runs, ended on leaving."""

    def __enter__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             # No reset when the last client leaves: a program starting then is refused.
             "-noreset"],
            pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            display = pipe.readline().strip()
        if not display:
            self.process.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + display
        return self

    def __exit__(self, *_):
        self.process.terminate()
        self.process.wait()


class SessionBus:
    """A private D-Bus session bus, as a desktop has one; without it Qt tries
    to start one for every program, which costs each run a fork. Ended on leaving."""

    def __enter__(self):
        self.process = None
        self.address = None
        try:
            self.process = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        except FileNotFoundError:
            return self
        self.address = self.process.stdout.readline().strip() or None
        return self

    def __exit__(self, *_):
        if self.process:
            self.process.terminate()
            self.process.wait()


def run(command, env, processor=None):
    """One start, on the given processor or where the scheduler puts it: (milliseconds to the first
    painted frame, peak RSS in KiB, processor milliseconds, minor page faults, window size)."""
    with tempfile.TemporaryFile() as out:
        start = time.monotonic_ns()
        pin = (lambda: os.sched_setaffinity(0, {processor})) if processor is not None else None
        process = subprocess.Popen(command, stdout=out, stderr=subprocess.DEVNULL, env=env, preexec_fn=pin)
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        report = out.read().decode().split()
    if process.returncode != 0 or len(report) != 4 or report[0] != "first-paint":
        raise RuntimeError(f"{command[0]}: exit status {process.returncode}, output {report}")
    return ((int(report[1]) - start) / 1e6, usage.ru_maxrss, (usage.ru_utime + usage.ru_stime) * 1e3, usage.ru_minflt,
            report[2:4])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build", help="the build folder (default: build)")
    parser.add_argument("--rounds", type=int, default=15, help="measured rounds (default and least: 15)")
    parser.add_argument("--warmup", type=int, default=2, help="rounds run first and not counted (default: 2)")
    parser.add_argument("--no-pin", action="store_true", help="let the scheduler place every start")
    parser.add_argument("programs", nargs="*", help="programs to measure (default: every one built)")
    args = parser.parse_args()
    if args.rounds < 15:
        parser.error("at least 15 rounds")

    folder = os.path.join(args.build, "bench", "startup")
    bare = os.path.join(folder, "bare_window")
    wanted = args.programs or registered_programs(args.build)
    programs = {p: os.path.join(folder, f"{p}_startup") for p in wanted if os.access(os.path.join(folder, f"{p}_startup"), os.X_OK)}
    missing = [p for p in wanted if p not in programs]
    if not os.access(bare, os.X_OK) or (args.programs and missing):
        sys.exit(f"not built in {folder}: {', '.join((['bare_window'] if not os.access(bare, os.X_OK) else []) + missing)}")

    times = {p: ([], [], []) for p in programs}  # (bare, program, bare of the program's size) per program
    memory = {p: ([], [], []) for p in programs}
    cpu = {p: ([], [], []) for p in programs}
    faults = {p: ([], [], []) for p in programs}
    with Xvfb() as xvfb, SessionBus() as bus:
        env = dict(os.environ, DISPLAY=xvfb.display, QT_QPA_PLATFORM="xcb", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        for name in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME"):
            env.pop(name, None)
        if bus.address:
            env["DBUS_SESSION_BUS_ADDRESS"] = bus.address
        cpus = sorted(os.sched_getaffinity(0))
        sizes = {program: run([executable], env)[4] for program, executable in programs.items()}
        for round_ in range(args.warmup + args.rounds):
            # Three rounds on each processor in turn, so that each sees every order.
            processor = None if args.no_pin else cpus[(round_ // 3) % len(cpus)]
            for program, executable in programs.items():
                # The three take turns at going first.
                starts = [(0, [bare]), (1, [executable]), (2, [bare, *sizes[program]])]
                order = starts[round_ % 3:] + starts[:round_ % 3]
                for which, command in order:
                    ms, kib, cpu_ms, minflt, _ = run(command, env, processor)
                    if round_ >= args.warmup:
                        times[program][which].append(ms)
                        memory[program][which].append(kib)
                        cpu[program][which].append(cpu_ms)
                        faults[program][which].append(minflt)
            print(f"round {round_ + 1 - args.warmup if round_ >= args.warmup else 'warm-up'} done", file=sys.stderr)

    print(f"{args.rounds} rounds, medians; goal: time <= {TIME_GOAL} x, memory <= {MEMORY_GOAL} x the bare window")
    print(f"| program | bare ms | program ms | time ratio | bare MiB | program MiB | memory ratio | goal "
          f"| bare CPU ms | program CPU ms | CPU ratio | bare faults | program faults "
          f"| window | same-size bare ms | time ratio to it |")
    print(f"|---|---:|---:|---:|---:|---:|---:|---|---:|---:|---:|---:|---:|---|---:|---:|")
    all_met = True
    for program in programs:
        bare_ms, program_ms, same_size_ms = (statistics.median(t) for t in times[program])
        bare_kib, program_kib, _ = (statistics.median(m) for m in memory[program])
        bare_cpu, program_cpu, _ = (statistics.median(c) for c in cpu[program])
        bare_faults, program_faults, _ = (statistics.median(f) for f in faults[program])
        time_ratio, memory_ratio = program_ms / bare_ms, program_kib / bare_kib
        met = time_ratio <= TIME_GOAL and memory_ratio <= MEMORY_GOAL
        all_met &= met
        print(f"| {program} | {bare_ms:.1f} | {program_ms:.1f} | {time_ratio:.2f} | {bare_kib / 1024:.1f} | "
              f"{program_kib / 1024:.1f} | {memory_ratio:.2f} | {'met' if met else 'missed'} | "
              f"{bare_cpu:.1f} | {program_cpu:.1f} | {program_cpu / bare_cpu:.2f} | "
              f"{bare_faults:.0f} | {program_faults:.0f} | {' x '.join(sizes[program])} | {same_size_ms:.1f} | "
              f"{program_ms / same_size_ms:.2f} |")
    return 0 if all_met else 1


if __name__ == "__main__":
    sys.exit(main())
