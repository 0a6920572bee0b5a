#!/usr/bin/env python3
"""Idle-memory benchmark: starts the application in a window (a display is needed; scripts/bench
gives it Xvfb when there is none), against the service double as scripts/run starts it, lets it sit
on its start page, and after IDLE_SECONDS sums the resident memory of the application and of every
process it started (the browser engine's helpers included). It does so with the browser-engine
plugin in place and again with QXPHONE_PLUGINS pointing at an empty folder (the same build without
the plugin): a customer who opens no web page must not pay for the engine."""
import os, signal, statistics, subprocess, sys, tempfile, time

from startup import service_double

IDLE_SECONDS = float(os.environ.get("QX_IDLE_SECONDS", "8"))
RUNS = int(os.environ.get("QX_IDLE_RUNS", "3"))
EXTRA_MIB_TARGET = 15


def resident_kib(pid):
    """VmRSS of pid plus that of all its descendants, in KiB."""
    total = 0
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    total += int(line.split()[1])
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/children") as children:
                total += sum(resident_kib(int(child)) for child in children.read().split())
    except (FileNotFoundError, ProcessLookupError):
        pass
    return total


def idle_run(cmd, env):
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)
    try:
        time.sleep(IDLE_SECONDS)
        if proc.poll() is not None:
            sys.exit(f"idle memory: {cmd[0]} ended early with status {proc.returncode}")
        return resident_kib(proc.pid) / 1024.0
    finally:
        os.killpg(proc.pid, signal.SIGTERM)
        proc.wait()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    if not os.environ.get("DISPLAY") and not os.environ.get("WAYLAND_DISPLAY"):
        print("idle memory: skipped (no display)")
        return
    app = os.path.join(build, "src", "main", "qxphone")
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    env.pop("QXPHONE_QUIT_AT_FIRST_FRAME", None)
    results = {"with the plugin": [], "without the plugin": []}
    with tempfile.TemporaryDirectory() as folder, service_double(build, folder) as strings:
        no_plugins = os.path.join(folder, "no-plugins")
        os.mkdir(no_plugins)
        home = os.path.join(folder, "home")
        cmd = [app, "--home", home, "--strings", strings]
        for _ in range(RUNS):
            results["with the plugin"].append(idle_run(cmd, env))
            results["without the plugin"].append(idle_run(cmd, dict(env, QXPHONE_PLUGINS=no_plugins)))
    med = {k: statistics.median(v) for k, v in results.items()}
    extra = med["with the plugin"] - med["without the plugin"]
    print(f"idle {IDLE_SECONDS:.0f} s after start, memory summed with every process started (median of {RUNS}): "
          f"{med['with the plugin']:.1f} MiB with the plugin, {med['without the plugin']:.1f} MiB without, "
          f"difference {extra:.1f} MiB (target <= {EXTRA_MIB_TARGET})")


if __name__ == "__main__":
    main()
