#!/usr/bin/env python3
"""Start-up benchmark: starts the application and an empty Qt Widgets window of the same
size the same number of times, side by side, each to its first painted frame, and prints
the ratio of the median times and both peak memories (resident set, from wait4).
Each program runs once unmeasured first (the application's first launch puts its
database in place); the measured runs are ordinary launches on that home. The application
runs against the service double, as scripts/run starts it, so what its start page asks of
the network is answered on this machine and never waits on a name lookup."""
import contextlib, os, statistics, subprocess, sys, tempfile, time

RUNS = int(os.environ.get("QX_STARTUP_RUNS", "7"))
RATIO_TARGET, EXTRA_MIB_TARGET = 1.5, 30


def run(cmd, env):
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = time.perf_counter() - start
    if status != 0:
        sys.exit(f"startup: {cmd[0]} ended with status {status}")
    return elapsed, usage.ru_maxrss / 1024.0  # seconds, MiB


@contextlib.contextmanager
def service_double(build, folder):
    """Starts the double on a free port; yields the strings table pointing at it."""
    strings = os.path.join(folder, "strings.txt")
    log_path = os.path.join(folder, "service-double.log")
    with open(log_path, "w") as log:
        proc = subprocess.Popen([os.path.join(build, "tools", "service-double", "service-double"),
                                 "--port", "0", "--strings-out", strings], stdout=log, stderr=subprocess.STDOUT)
    try:
        for _ in range(200):
            with open(log_path) as log:
                if "listening on" in log.read():
                    break
            if proc.poll() is not None:
                sys.exit("startup: the service double did not start")
            time.sleep(0.05)
        else:
            sys.exit("startup: the service double did not start in time")
        yield strings
    finally:
        proc.terminate()
        proc.wait()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    app = os.path.join(build, "src", "main", "qxphone")
    empty = os.path.join(build, "bench", "startup-window")
    env = dict(os.environ, QXPHONE_QUIT_AT_FIRST_FRAME="1")
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    times = {"app": [], "empty": []}
    peaks = {"app": [], "empty": []}
    with tempfile.TemporaryDirectory() as folder, service_double(build, folder) as strings:
        home = os.path.join(folder, "home")
        programs = (("empty", [empty]), ("app", [app, "--home", home, "--strings", strings]))
        for _, cmd in programs:
            run(cmd, env)
        for _ in range(RUNS):
            for name, cmd in programs:
                t, m = run(cmd, env)
                times[name].append(t)
                peaks[name].append(m)
    med = {k: statistics.median(v) for k, v in times.items()}
    peak = {k: max(v) for k, v in peaks.items()}
    ratio = med["app"] / med["empty"]
    print(f"startup to first frame ({RUNS} runs each): application {med['app'] * 1000:.1f} ms, "
          f"empty window {med['empty'] * 1000:.1f} ms, ratio {ratio:.2f} (target <= {RATIO_TARGET})")
    print(f"peak memory: application {peak['app']:.1f} MiB, empty window {peak['empty']:.1f} MiB, "
          f"difference {peak['app'] - peak['empty']:.1f} MiB (target <= {EXTRA_MIB_TARGET})")


if __name__ == "__main__":
    main()
