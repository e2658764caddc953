#!/usr/bin/env python3
"""The Debian package of this build tree, as a user gets it.

    package_test.py check BUILD_DIR DEB_DIR     what the package holds, and Debian's own checks
                                                 (lintian, the desktop entry, the AppStream data)
    package_test.py install BUILD_DIR DEB_DIR   installed on this machine with apt-get, used from
                                                 empty folders as a user would, then removed; the
                                                 users' folders stay. Root only (exit 77 otherwise).

DEB_DIR holds the one vortapl_*.deb that scripts/package made of BUILD_DIR.
"""

import fcntl
import glob
import hashlib
import os
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request

SKIP = 77
PACKAGE = "vortapl"
SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
COMMANDS = ["vortapl", "vortapl-initdb", "vortapl-transfer", "pagero-text"]
# What the program loads by name at run time, the printouts' font and what the demonstration's
# generator runs: none of it is seen by dpkg-shlibdeps, all of it must be depended on.
NAMED_DEPENDS = ["firebird3.0-server-core", "libqt6sql6-ibase", "fonts-liberation2", "python3",
                 "firebird3.0-utils"]
# Kept while the test has the package installed.
INSTALLED_MARK = "/var/tmp/vortapl-package-test.installed"
CONNECTED = "Conectare cu SUCCES la baza de date."
WINDOW_OPEN = "Fereastra principala este deschisa."


class Failed(Exception):
    pass


def run(argv, **kw):
    return subprocess.run(argv, capture_output=True, text=True, **kw)


def multiarch():
    return run(["dpkg-architecture", "-qDEB_HOST_MULTIARCH"], check=True).stdout.strip()


def the_deb(deb_dir):
    debs = glob.glob(os.path.join(deb_dir, "%s_*.deb" % PACKAGE))
    if len(debs) != 1:
        raise Failed("expected one %s_*.deb in %s, found %s" % (PACKAGE, deb_dir, debs))
    return debs[0]


def commands(build_dir):
    """The commands the package must hold: the decont tool only when this tree builds it."""
    extra = ["vortapl-decont"] if os.path.exists(os.path.join(build_dir, "bin", "vortapl-decont")) else []
    return COMMANDS + extra


class Checks:
    def __init__(self):
        self.failures = []

    def expect(self, ok, message):
        if not ok:
            self.failures.append(message)
            print("FAIL:", message)

    def done(self):
        if self.failures:
            raise Failed("%d check(s) failed" % len(self.failures))


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def elf_search_paths(path):
    """RPATH and RUNPATH entries of an ELF file, or None when it is no ELF file."""
    with open(path, "rb") as f:
        if f.read(4) != b"\x7fELF":
            return None
    out = run(["readelf", "-d", path], check=True).stdout
    paths = []
    for line in out.splitlines():
        if "(RUNPATH)" in line or "(RPATH)" in line:
            paths.append(line.split("[", 1)[1].rsplit("]", 1)[0])
    return paths


def check(build_dir, deb_dir):
    deb = the_deb(deb_dir)
    c = Checks()
    ma = multiarch()
    private = "usr/lib/%s/vortapl" % ma

    lint = run(["lintian", "--fail-on", "error", deb])
    print(lint.stdout + lint.stderr)
    c.expect(lint.returncode == 0 and not any(l.startswith("E:") for l in lint.stdout.splitlines()),
             "lintian reports errors")

    tree = tempfile.mkdtemp(prefix="vortapl-deb-")
    try:
        run(["dpkg-deb", "-x", deb, tree], check=True)
        files = set()
        for d, _, names in os.walk(tree):
            for n in names:
                files.add(os.path.relpath(os.path.join(d, n), tree))
        cmds = commands(build_dir)
        expected = (["usr/bin/" + x for x in cmds]
                    + ["usr/share/man/man1/%s.1.gz" % x for x in cmds]
                    + ["%s/libpagero.so" % private, "%s/libqivskin.so" % private,
                       "usr/share/vortapl/VORTAPL.html", "usr/share/vortapl/demo/make-demo",
                       "usr/share/vortapl/demo/demo.json",
                       "usr/share/applications/ro.vortapl.vortapl.desktop",
                       "usr/share/metainfo/ro.vortapl.vortapl.metainfo.xml",
                       "usr/share/doc/vortapl/copyright", "usr/share/doc/vortapl/changelog.gz"]
                    + ["usr/share/icons/hicolor/%dx%d/apps/vortapl.png" % (s, s) for s in ICON_SIZES])
        for f in expected:
            c.expect(f in files, "missing from the package: /" + f)
        c.expect(all(f.startswith("usr/") for f in files),
                 "files outside /usr: %s" % sorted(f for f in files if not f.startswith("usr/")))
        # A command without its manual page, or a page without its command.
        bins = {f[len("usr/bin/"):] for f in files if f.startswith("usr/bin/")}
        pages = {f[len("usr/share/man/man1/"):-len(".1.gz")] for f in files
                 if f.startswith("usr/share/man/man1/")}
        c.expect(bins == pages == set(cmds), "commands %s, manual pages %s, expected %s"
                 % (sorted(bins), sorted(pages), sorted(cmds)))
        c.expect(os.access(os.path.join(tree, "usr/share/vortapl/demo/make-demo"), os.X_OK),
                 "the demonstration's generator is not executable")

        # The executables find the private libraries relative to themselves; the libraries
        # need no search path; nothing points back into the build or source tree.
        for f in sorted(files):
            paths = elf_search_paths(os.path.join(tree, f))
            if paths is None:
                continue
            want = ["$ORIGIN/../lib/%s/vortapl" % ma] if f.startswith("usr/bin/") else []
            c.expect(paths == want, "/%s searches %s for libraries, expected %s" % (f, paths, want))
        for f in sorted(files):
            with open(os.path.join(tree, f), "rb") as fh:
                data = fh.read()
            for where in {os.path.realpath(build_dir), SOURCE_DIR}:
                c.expect(where.encode() not in data, "/%s names %s" % (f, where))

        for s in ICON_SIZES:
            got = png_size(os.path.join(tree, "usr/share/icons/hicolor/%dx%d/apps/vortapl.png" % (s, s)))
            c.expect(got == (s, s), "the %d-pixel icon is %s" % (s, got))

        desktop = os.path.join(tree, "usr/share/applications/ro.vortapl.vortapl.desktop")
        r = run(["desktop-file-validate", desktop])
        c.expect(r.returncode == 0 and not r.stdout.strip(), "desktop-file-validate: " + r.stdout + r.stderr)
        for line in open(desktop, encoding="utf-8"):
            if line.startswith("Exec="):
                c.expect("usr/bin/" + line[5:].split()[0] in files, "the menu starts a missing command: " + line.strip())
            if line.startswith("Icon="):
                c.expect(line.strip() == "Icon=vortapl", "the menu's icon is " + line.strip())
        r = run(["appstreamcli", "validate", "--no-net", "--strict",
                 os.path.join(tree, "usr/share/metainfo/ro.vortapl.vortapl.metainfo.xml")])
        c.expect(r.returncode == 0, "appstreamcli validate: " + r.stdout + r.stderr)

        depends = run(["dpkg-deb", "-f", deb, "Depends"], check=True).stdout
        names = {d.strip().split()[0] for d in depends.replace("|", ",").split(",") if d.strip()}
        for need in NAMED_DEPENDS + ["libfbclient2", "libqt6widgets6", "libzint2.11"]:
            c.expect(need in names, "Depends lacks %s: %s" % (need, depends.strip()))
        c.expect(not any("vortapl" in n or "pagero" in n for n in names),
                 "Depends names the package's own libraries: " + depends.strip())
    finally:
        shutil.rmtree(tree, ignore_errors=True)
    c.done()


# --- installed -------------------------------------------------------------------------------

def installed():
    r = run(["dpkg-query", "-W", "-f=${Status}", PACKAGE])
    return r.returncode == 0 and "install ok installed" in r.stdout


def apt(*args):
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    # Other test runs on the machine may hold the package manager's lock for a while.
    r = run(["apt-get", "-y", "-q", "-o", "DPkg::Lock::Timeout=600"] + list(args), env=env)
    if r.returncode != 0:
        raise Failed("apt-get %s failed:\n%s%s" % (" ".join(args), r.stdout, r.stderr))
    return r.stdout


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def listening(port):
    with socket.socket() as s:
        s.settimeout(1)
        return s.connect_ex(("127.0.0.1", port)) == 0


def wait_until(what, probe, timeout=120):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if probe():
            return
        time.sleep(0.1)
    raise Failed("timed out waiting for " + what)


def read(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except FileNotFoundError:
        return ""


class Session:
    """Runs installed commands the way a user's session would: no display, no library path,
    a home folder of its own."""

    def __init__(self, work):
        self.work = work
        self.home = os.path.join(work, "acasa")
        os.makedirs(self.home)
        self.env = {"PATH": "/usr/bin:/bin", "HOME": self.home, "LANG": "C.UTF-8"}
        self.procs = []

    def run(self, argv, cwd=None, **env):
        return run(argv, cwd=cwd or self.work, env=dict(self.env, **env), timeout=120)

    def start(self, argv, cwd, **env):
        p = subprocess.Popen(argv, cwd=cwd, env=dict(self.env, QT_QPA_PLATFORM="offscreen", **env),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             start_new_session=True)
        self.procs.append(p)
        return p

    def wait_log(self, proc, folder, text):
        log = os.path.join(folder, "vortapl.log")
        wait_until("%r in %s" % (text, log), lambda: text in read(log) or proc.poll() is not None)
        if text not in read(log):
            raise Failed("the program ended (status %s) before %r in %s" % (proc.returncode, text, log))

    def end(self, proc):
        """Asks the program to end as a logout does; its exit status."""
        proc.send_signal(signal.SIGTERM)
        try:
            return proc.wait(30)
        except subprocess.TimeoutExpired:
            raise Failed("the program did not end on SIGTERM")

    def stop_all(self):
        for p in self.procs:
            if p.poll() is None:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait(10)


def folder_digest(folder):
    """Every file of a working folder (the engine's lock files aside) with its SHA-256."""
    out = {}
    for d, dirs, names in os.walk(folder):
        dirs[:] = [x for x in dirs if x != ".fblock"]
        for n in names:
            p = os.path.join(d, n)
            with open(p, "rb") as f:
                out[os.path.relpath(p, folder)] = hashlib.sha256(f.read()).hexdigest()
    return out


def use_installed(s, c, cmds, ma):
    # Each command answers its --help; the program its --version, without a display.
    for cmd in cmds:
        r = s.run([cmd, "--help"])
        c.expect(r.returncode == 0 and r.stdout.strip(), "%s --help: %s %s" % (cmd, r.returncode, r.stderr))
    r = s.run(["vortapl", "--version"])
    c.expect(r.returncode == 0 and r.stdout.startswith("VORTAPL "), "vortapl --version: %r" % r.stdout)
    r = s.run(["vortapl", "--nu-exista"])
    c.expect(r.returncode == 2, "vortapl with a wrong option ends %s" % r.returncode)

    # The private libraries are found where the package put them.
    for cmd in cmds:
        r = s.run(["ldd", "/usr/bin/" + cmd])
        c.expect("not found" not in r.stdout, "ldd %s:\n%s" % (cmd, r.stdout))
        for line in r.stdout.splitlines():
            if "libpagero.so =>" in line:
                where = os.path.realpath(line.split("=>")[1].split("(")[0].strip())
                c.expect(where == "/usr/lib/%s/vortapl/libpagero.so" % ma, "%s loads %s" % (cmd, where))

    # The tools at work on real files.
    db = os.path.join(s.work, "VORTAPL.DAT")
    r = s.run(["vortapl-initdb", db])
    c.expect(r.returncode == 0 and os.path.isfile(db), "vortapl-initdb: %s %s" % (r.stdout, r.stderr))
    plain = os.path.join(s.work, "transfer.xml")
    with open(plain, "w") as f:
        f.write("<exportKRENO/>\n")
    r = s.run(["vortapl-transfer", "encrypt", plain])
    c.expect(r.returncode == 0, "vortapl-transfer encrypt: " + r.stderr)
    r = s.run(["vortapl-transfer", "decrypt", plain[:-4] + ".crypt", "txt"])
    c.expect(r.returncode == 0 and read(plain[:-4] + ".txt") == "<exportKRENO/>\n",
             "vortapl-transfer decrypt: " + r.stderr)
    r = s.run(["pagero-text", os.path.join(SOURCE_DIR, "tests/data/pagero/doc1.ipd"),
               os.path.join(s.work, "doc1.txt")])
    c.expect(r.returncode == 0 and read(os.path.join(s.work, "doc1.txt")).strip(),
             "pagero-text: " + r.stderr)

    # The program started in an empty folder: the first start creates the database (and is
    # ended under the box that says where), the second opens the main window.
    empty = os.path.join(s.work, "gol")
    os.makedirs(empty)
    p = s.start(["vortapl"], empty)
    s.wait_log(p, empty, CONNECTED)
    c.expect(s.end(p) == 0, "the first start, ended under its box, ends with 0")
    p = s.start(["vortapl"], empty)
    s.wait_log(p, empty, WINDOW_OPEN)
    c.expect(s.end(p) == 0, "the installed program did not close its main window with status 0")

    # The menu's entries: the user's working folder, and the demonstration made from the
    # installed files, its agency site served while the program runs.
    desktop = read("/usr/share/applications/ro.vortapl.vortapl.desktop")
    execs = [l[5:].split() for l in desktop.splitlines() if l.startswith("Exec=")]
    c.expect(execs == [["vortapl", "--default-home"], ["vortapl", "--demo"]], "menu commands %s" % execs)
    mine = os.path.join(s.home, ".local", "share", "vortapl")
    p = s.start(execs[0], s.work)
    s.wait_log(p, mine, CONNECTED)
    c.expect(s.end(p) == 0, "the first start in the user's folder, ended under its box, ends with 0")
    demo = os.path.join(s.home, ".local", "share", "vortapl-demo")
    port = free_port()
    p = s.start(execs[1], s.work, VORTAPL_DEMO_PORT=str(port))
    s.wait_log(p, demo, WINDOW_OPEN)
    wait_until("the demonstration's agency site", lambda: listening(port), 15)
    with urllib.request.urlopen("http://127.0.0.1:%d/dump_date_angajator/" % port, timeout=10) as r:
        listing = r.read().decode("utf-8", "replace")
    c.expect("12_31415926_1.crypt" in listing, "the agency's files are not served:\n" + listing)
    c.expect(s.end(p) == 0, "the demonstration did not close with status 0")
    c.expect(not listening(port), "the demonstration's agency site outlived the program")
    return [empty, mine, demo]


def install(build_dir, deb_dir):
    if os.geteuid() != 0:
        print("skipped: installing a package on this machine needs root")
        return SKIP
    deb = the_deb(deb_dir)
    ma = multiarch()
    # One package test on the machine at a time: they install and remove the same package.
    lock = open("/tmp/vortapl-package-test.lock", "w")
    fcntl.flock(lock, fcntl.LOCK_EX)
    # A run killed before it could remove the package left this mark: its package goes first.
    # A package installed by anyone else is not touched.
    if installed() and os.path.exists(INSTALLED_MARK):
        apt("purge", PACKAGE)
    if installed():
        raise Failed("%s is already installed on this machine; remove it (apt-get purge %s) and "
                     "run the test again" % (PACKAGE, PACKAGE))
    c = Checks()
    work = tempfile.mkdtemp(prefix="vortapl-package-")
    try:
        s = Session(work)
        try:
            open(INSTALLED_MARK, "w").close()
            apt("install", os.path.abspath(deb))
            folders = use_installed(s, c, commands(build_dir), ma)
            before = {f: folder_digest(f) for f in folders}
        finally:
            # Whatever happened, the machine is left without the package.
            s.stop_all()
            if installed():
                apt("purge", PACKAGE)
            os.remove(INSTALLED_MARK)
        # Removal takes the program and leaves every working folder and database as it was.
        c.expect(not installed(), "the package is still installed")
        for path in ["/usr/bin/vortapl", "/usr/share/vortapl", "/usr/lib/%s/vortapl" % ma,
                     "/usr/share/applications/ro.vortapl.vortapl.desktop"]:
            c.expect(not os.path.exists(path), "left behind by the removal: " + path)
        for folder, digest in before.items():
            c.expect("VORTAPL.DAT" in digest, "no database in " + folder)
            c.expect(folder_digest(folder) == digest, "the removal changed " + folder)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    c.done()
    return 0


def main(argv):
    if len(argv) != 4 or argv[1] not in ("check", "install"):
        print(__doc__, file=sys.stderr)
        return 2
    try:
        if argv[1] == "check":
            check(argv[2], argv[3])
            return 0
        return install(argv[2], argv[3])
    except Failed as e:
        print("FAIL:", e)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
