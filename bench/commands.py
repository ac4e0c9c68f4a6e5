#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Wall time of the command-line commands from process start to exit, side by
# side with --version (which only loads the program and its libraries), with
# no display, and the processor time it used (user and system; less swayed by
# other programs on a busy machine). The runs alternate so that the machine's
# load falls on all alike.
# usage: bench/commands.py [TINTORA] [RUNS]   (after a build; default build/src/tintora, 41)
import os
import statistics
import sys
import tempfile
import time

tintora = sys.argv[1] if len(sys.argv) > 1 else "build/src/tintora"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 41
lines = {
    "--version": ["--version"],
    "contrast (a failing pair: both fixes searched)": ["contrast", "777777", "white"],
    "contrast --json": ["contrast", "--json", "#595959", "white"],
    "convert, 4 colours in every form": ["convert", "FF8000", "hsl(210 50% 40%)", "rebeccapurple", "oklch(70% 0.1 200)"],
    "palette list (3 palettes)": ["palette", "list"],
    "palette export, 16 colours as tokens": ["palette", "export", "Web", "--to", "tokens"],
    "grid of 16 colours (256 cells)": ["grid", "Web"],
    "check, a 5,000-line stylesheet": ["check", "PROJECT/site.css"],
    "fix one pair in it (written)": ["fix", "PROJECT/site.css", "--pair", "muted:page"],
}
env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
# Saved palettes of the benchmark's own: the 16 colours of HTML 4, and two more.
home = tempfile.TemporaryDirectory(prefix="tintora-bench-")
palettes = home.name + "/data/tintora/palettes"
os.makedirs(palettes)
os.makedirs(home.name + "/run", mode=0o700)
web = ["000000", "C0C0C0", "808080", "FFFFFF", "800000", "FF0000", "800080", "FF00FF",
       "008000", "00FF00", "808000", "FFFF00", "000080", "0000FF", "008080", "00FFFF"]
for name, codes in (("Web", web), ("Greys", web[:4]), ("My colours", [])):
    with open(f"{palettes}/{name}.gpl", "w") as f:
        f.write(f"GIMP Palette\nName: {name}\n" + "".join(
            f"{int(c[0:2], 16)} {int(c[2:4], 16)} {int(c[4:6], 16)}\t#{c}\n" for c in codes))
# A compiled stylesheet in the shape of a framework's: a theme of custom
# properties (with aliases and a dark theme), then rules, most of them
# setting other properties, one in four a text colour on a background.
project = home.name + "/project"
os.makedirs(project)
css = [":root {"]
for k in range(200):
    css.append(f"  --c-{k}: #{(k * 2654435761) % 0xFFFFFF:06x};")
css += ["  --muted: #999;", "  --page: #fff;", "  --link: var(--c-7);", "}",
        "@media (prefers-color-scheme: dark) {", "  :root {", "    --page: #121212;", "    --muted: #777;", "  }", "}"]
k = 0
while len(css) < 5000:
    css += [f".component-{k} {{", "  display: flex;", "  padding: 0.5rem 1rem;",
            f"  color: var(--c-{k % 200});" if k % 4 == 0 else f"  margin: {k % 7}px;",
            f"  background-color: {'var(--page)' if k % 8 == 0 else '#f8f9fa'};" if k % 4 == 0 else "  gap: 1rem;",
            "}"]
    k += 1
stylesheet = "\n".join(css) + "\n"
lines = {name: [a.replace("PROJECT", project) for a in args] for name, args in lines.items()}
env.update({"XDG_DATA_HOME": home.name + "/data", "XDG_STATE_HOME": home.name + "/state",
            "XDG_RUNTIME_DIR": home.name + "/run"})
devnull = os.open(os.devnull, os.O_WRONLY)
times = {name: [] for name in lines}
cpu = {name: [] for name in lines}
for _ in range(runs):
    for name, args in lines.items():
        # The stylesheet as it was before each run: the fix writes it.
        with open(project + "/site.css", "w") as f:
            f.write(stylesheet)
        start = time.perf_counter()
        pid = os.posix_spawn(tintora, [tintora] + args, env, file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1)])
        _, status, usage = os.wait4(pid, 0)
        times[name].append((time.perf_counter() - start) * 1000)
        cpu[name].append((usage.ru_utime + usage.ru_stime) * 1000)
        if os.waitstatus_to_exitcode(status) not in (0, 1):
            sys.exit(f"{name}: status {os.waitstatus_to_exitcode(status)}")
print(f"{runs} runs each, milliseconds: wall time from spawn to exit, and processor time")
print(f"{'':50} {'median':>7} {'p90':>7} {'min':>7} {'cpu':>7}")
for name, t in times.items():
    t.sort()
    print(f"{name:50} {statistics.median(t):7.2f} {t[int(len(t) * 0.9)]:7.2f} {t[0]:7.2f} "
          f"{statistics.median(cpu[name]):7.2f}")
