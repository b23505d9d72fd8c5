#!/usr/bin/env python3
"""Runs every scenario with the Linux build and with the Windows build under Wine, and
compares what each run leaves: the exit code, standard output and error, the status file,
the screen log and every other file of its drive.

usage: compare_runs.py LINUX_BIN WINDOWS_BIN [--wine LAUNCHER...] [--only NAME] [--list]

A scenario is played as the CAD system's scripts start a program: files in a temporary
COGO_DRIVE that is also the current directory, the keys on standard input, COGO_NOW and
TZ fixed, COGO_SCREEN_LOG and the printer in the drive. The Windows run must give the
same bytes as the Linux run, except that its text files and its console text end their
lines in CR LF; DXB files and the installer's copies are the same bytes. Paths of the
run's own drive in a message are compared as "<drive>".
"""
import argparse
import fnmatch
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
SOURCE = HERE.parent.parent
BENCH = SOURCE / "bench"
EXAMPLES = SOURCE / "examples"
POINTS = "acad/zpr/points"
NOW = "1766370000"

# The outputs that are bytes, not text, on every system.
BINARY = ["*.dxb", "*.DXB"]


class Scenario:
    def __init__(self, name, program, args, keys=b"", files=None, make=None, env=None,
                 binary=None, text=None, cwd=""):
        self.name = name
        self.program = program
        self.args = args
        self.keys = keys.encode() if isinstance(keys, str) else keys
        self.files = files or {}  # drive-relative path: bytes (a trailing "/": a folder)
        self.make = make  # make(root): writes generated inputs below root
        self.env = env or {}  # "{drive}" in a value stands for the drive's host path
        self.binary = BINARY + (binary or [])
        self.text = text or []  # text among what `binary` names
        self.cwd = cwd  # below the drive


def text(s):
    return s.encode("latin-1") if isinstance(s, str) else s


def run_tool(*args, stdout=None):
    subprocess.run([str(a) for a in args], check=True, stdout=stdout)


def generated_points(count, name, shuffle=True):
    def make(root):
        out = root / POINTS / name
        run_tool(sys.executable, BENCH / "gen_points.py", count, out,
                 *(["--shuffle"] if shuffle else []))
    return make


def awk_output(script, target, **variables):
    def make(root):
        args = ["awk"]
        for k, v in variables.items():
            args += ["-v", "%s=%s" % (k, v)]
        with open(root / target, "wb") as out:
            run_tool(*args, "-f", BENCH / script, stdout=out)
    return make


# The folder of the Linux build's programs, for inputs that the programs themselves make.
LINUX_BIN = None


def made_by_programs(*steps):
    """Runs (program, args, keys) with the Linux build in the drive before the scenario."""
    def make(root):
        env = {k: v for k, v in os.environ.items() if not k.startswith("COGO_")}
        env.update({"COGO_DRIVE": str(root), "COGO_NOW": NOW, "TZ": "UTC"})
        for program, args, keys in steps:
            subprocess.run([str(LINUX_BIN / program)] + args, input=keys, cwd=root, env=env,
                           capture_output=True, timeout=120)
            (root / "acad/zpr/points/control").unlink(missing_ok=True)
    return make


def both(*makers):
    def make(root):
        for m in makers:
            m(root)
    return make


def example_files(folder):
    files = {}
    for path in sorted((EXAMPLES / folder).rglob("*")):
        if path.is_file() and path.suffix != ".sh" and path.name != "session.keys":
            files[str(path.relative_to(EXAMPLES / folder))] = path.read_bytes()
    return files


STAKE_BASE = {"base.inf": b"0 0 0 0 0\r\n1 0.3048 100 3 ft@m@\r\n"}
COORD_BASE = {"base.inf": b"0 0 0 0 0\n"}
PARCEL_BASE = {"base.inf": b"0 0 0 0 0\n0 0 100 0 ft@m@\n"}
SEGNOTE_BASE = {"base.inf": b"0.1 2 4 1 1 0\n1 0.5 0.3048 3 1\n'\nm\n2\nL\n1\n0\nB\n2\nC\n1\n0\nB\n"}
# The installer's copies are bytes; its list of them, zpr.tmp, is text.
INSTALLED = ["*"]
INSTALLED_TEXT = ["zpr/zpr.tmp", "screen.log"]
PRINTER = {"COGO_PRINTER": "{drive}/printer.out", "COGO_PRINTER_STATUS": "{drive}/status.hex"}


def scenarios():
    s = []
    add = s.append

    # The samples of examples/.
    add(Scenario("stakeout example session", "stakeout", ["demo", "4", "3", "3", "1", "0", "1"],
                 keys=(EXAMPLES / "stakeout" / "session.keys").read_bytes(),
                 files=example_files("stakeout/drive")))
    add(Scenario("parcelrep example", "parcelrep", ["sample", "3", "2", "2", "0", "1"],
                 keys=b"sample.txt\nkkkkkkkk", files=example_files("parcelrep/drive")))
    add(Scenario("chaindxb example", "chaindxb", ["DEMO", "lot.dxb"], keys=b"1-3 C4L 5 6 1\n",
                 files=example_files("chaindxb/drive")))

    # The benchmarks' work at a small scale.
    add(Scenario("stakeout within a distance", "stakeout", ["BIG", "4", "3", "3", "0", "0", "1"],
                 keys=b"r.txt\n1\ny\n100000\n6\n1\n\n4\n", files=STAKE_BASE,
                 make=generated_points(3000, "BIG.txt")))
    add(Scenario("stakeout range, every angle type", "stakeout",
                 ["BIG", "2", "2", "4", "1", "0", "1"],
                 keys=b"r.txt\n1\nn\n1\n1\n2\n3-400\n1\nn\n2\n1\n2\n5-30\n1\nn\n3\n1\n2\n7 9 11\n"
                      b"3\n4\n1\n2\n10-20 1\n3\n5\n1\n2\n20-30\n4\n",
                 files=STAKE_BASE, make=generated_points(3000, "BIG.txt")))
    add(Scenario("stakeout curve staking", "stakeout", ["demo", "4", "3", "3", "1", "0", "1"],
                 keys=b"c.txt\n2\n1\n1\n2\n20\n21\n22\n1280\n25\n1300\n2\n2\n20\n21\n22\n"
                      b"1280\n50\n0\n4\n",
                 files=example_files("stakeout")))
    add(Scenario("stakeout to the printer", "stakeout", ["demo", "3", "2", "2", "1", "1", "0"],
                 keys=b"1\nn\n4\n1\n2\n10-15\n4\n",
                 files=dict(example_files("stakeout"), **{"status.hex": b"90\n"}), env=PRINTER))
    add(Scenario("coordlist full listing", "coordlist", ["bench", "7", "3", "0", "0", "1", "1"],
                 keys=b"report.txt\rn\r\r", files=COORD_BASE,
                 make=generated_points(3000, "bench.txt", shuffle=False)))
    add(Scenario("coordlist typed ranges on the screen", "coordlist",
                 ["bench", "7", "2", "1", "0", "1", "1"],
                 keys=b"range.txt\ry\r1-199 2500 2990-3100\r" + b"\r" * 40, files=COORD_BASE,
                 make=generated_points(3000, "bench.txt")))
    add(Scenario("parcelrep 300 lots", "parcelrep", ["bench", "3", "2", "2", "0", "1"],
                 keys=b"report.txt\n" + b"k" * 2000, files=PARCEL_BASE,
                 make=awk_output("parcelrep_lots.awk", POINTS + "/bench.lts", lots=300)))
    add(Scenario("segnote 3000 labels", "segnote", ["10", "2.5", "LABELS", "ROMANS"],
                 files=SEGNOTE_BASE,
                 make=lambda root: run_tool(sys.executable, BENCH / "gen_segnote_labels.py", 3000,
                                            root / POINTS / "labels.txt")))
    for order in ("shuffled", "sorted"):
        add(Scenario("nodedxf 3000 points, " + order, "nodedxf", ["1", "0.18", "PNTS", "1"],
                     make=lambda root, order=order: run_tool(
                         sys.executable, BENCH / "nodedxf_points.py", 3000, order,
                         stdout=open(root / POINTS / "points.pnt", "wb"))))
    add(Scenario("chaindxb chain of 2000 names", "chaindxb", ["BIG", "chain.dxb"],
                 keys=b"1-2000\n", make=generated_points(5000, "BIG.txt")))
    for answer in ("C", "L", "N"):
        add(Scenario("curvesort answer " + answer, "curvesort", [], keys=answer + "\n",
                     make=awk_output("gen_curves.awk", "curves.txt", rows=3000)))
    add(Scenario("install from a floppy folder", "install", ["a"], keys=b"n",
                 make=make_floppy, env={"COGO_DRIVE_A": "{drive}/floppy"},
                 binary=INSTALLED, text=INSTALLED_TEXT))
    add(Scenario("install with the design module", "install", ["a"], keys=b"y",
                 make=make_floppy, env={"COGO_DRIVE_A": "{drive}/floppy"},
                 binary=INSTALLED, text=INSTALLED_TEXT))
    add(Scenario("pointcsv export", "pointcsv", ["export", "BIG", "big.csv"],
                 make=generated_points(3000, "BIG.txt")))
    add(Scenario("pointcsv import", "pointcsv", ["import", "NEW", "points.csv"],
                 files={"points.csv": b"number,x,y,elevation,description,code\n"
                                      b"1,5000.25,5100.5,101.2,IRON PIN,SS\n"
                                      b"2,5010,5200,,NAIL,\n"}))
    spreadsheet_points = b"".join(
        (b"%-8s%-20s%-10s%-12s%24s%24s\n" % fields) for fields in (
            (b"70", b'=HYPERLINK("x")', b"007", b"N/A", b"1E5", b"-5.0"),
            (b"", b"Caf\x82 \xcd", b"12", b"100.00", b"5000", b"5400"),
            (b"-x", b"LOT 5", b"P-1", b"=2+2", b"1", b"2")))
    add(Scenario("pointcsv export for a spreadsheet", "pointcsv",
                 ["export", "--spreadsheet", "SITE", "sheet.csv"],
                 files={POINTS + "/SITE.txt": spreadsheet_points}))
    add(Scenario("plat of the example subdivision", "plat", ["SUB", "../site.plat"],
                 files=example_files("plat/drive"), cwd="plan",
                 make=made_by_programs(("pointcsv", ["import", "SUB", "field.csv"], b""))))
    add(Scenario("plat refuses a boundary that crosses itself", "plat", ["SUB", "bad.plat"],
                 files=dict(example_files("plat/drive"), **{"bad.plat": b"A: 4 5 6 3\nB: 1 99 2\n"}),
                 make=made_by_programs(("pointcsv", ["import", "SUB", "field.csv"], b""))))
    add(Scenario("pointcsv import refuses bad rows", "pointcsv", ["import", "NEW", "bad.csv"],
                 files={"bad.csv": b"number,x,y\n1,5000,5100\n1,5001,5101\nx,abc,1\n"}))
    add(Scenario("landxml import of another tool's file", "landxml", ["import", "demo", "survey.xml"],
                 files=example_files("landxml/drive")))
    add(Scenario("landxml export of a plat file's lots", "landxml",
                 ["export", "--plat", "demo.plat", "demo", "demo.xml"], files=example_files("landxml/drive"),
                 make=made_by_programs(("landxml", ["import", "demo", "survey.xml"], b""))))
    add(Scenario("landxml refuses a file that declares entities", "landxml",
                 ["import", "demo", "laughs.xml"],
                 files={"laughs.xml": b'<?xml version="1.0"?>\n<!DOCTYPE LandXML [\n'
                                      b'<!ENTITY a "aaaa">\n<!ENTITY b "&a;&a;&a;&a;">\n]>\n'
                                      b'<LandXML>&b;</LandXML>\n'}))
    add(Scenario("traverse of a closed loop", "traverse",
                 ["--angle-decimals", "1", "LOT7", "loop.trv"],
                 files=example_files("traverse/drive")))
    add(Scenario("traverse connecting, transit rule, report file", "traverse",
                 ["--rule", "transit", "-o", "link.txt", "LOT7", "link.trv"],
                 files=example_files("traverse/drive")))
    add(Scenario("traverse refuses a bad field book", "traverse", ["LOT7", "bad.trv"],
                 files=dict(example_files("traverse/drive"),
                            **{"bad.trv": b"start A M\r\n1 90-61-00 10 P\r\nclose Q\r\n"})))

    # Angles of any size (reduced by the bits of 2 / pi beyond 1e9 radians) and
    # coordinates whose differences come near the largest double.
    add(Scenario("segnote arcs of angles beyond 1e9 radians", "segnote",
                 ["10", "2.5", "LABELS", "ROMANS"], files=dict(SEGNOTE_BASE, **{
                     POINTS + "/labels.txt": b"C 0 0 100 1500000000 1500000000\n"
                                             b"C 0 0 100 1e15 1e15\nC 0 0 100 1e300 -1e300\n"
                                             b"C 0 0 100 5.319372648326541e255 1\n"
                                             b"C 5000 5000 250 -1e22 -1e22\n"})))
    for rotation in ("1e15", "1e300", "-5.319372648326541e255"):
        add(Scenario("coordlist with a rotation of " + rotation, "coordlist",
                     ["bench", "7", "3", "0", "0", "1", "1"], keys=b"report.txt\rn\r\r",
                     files={"base.inf": b"5000 5000 105000 205000 " + rotation.encode() + b"\n"},
                     make=generated_points(200, "bench.txt", shuffle=False)))
    add(Scenario("parcelrep near the largest double", "parcelrep",
                 ["edge", "3", "2", "2", "0", "1"], keys=b"edge.txt\n" + b"k" * 200,
                 files=dict(PARCEL_BASE, **{POINTS + "/edge.lts":
                                            b"LOT\nLOT 1\nArea 1\nPerimeter 1\n0 0 0\n"
                                            b"100 0 1.7976931348623157e308\n100 100 0\n"
                                            b"1e308 0 0\n-7.976931348623157e307 100 0.5\nEND\n"})))

    # The error paths: missing inputs, outputs that cannot be written, the status texts.
    for program, count in (("stakeout", 7), ("coordlist", 7), ("parcelrep", 6), ("segnote", 4),
                           ("nodedxf", 4), ("chaindxb", 2)):
        add(Scenario(program + " with too few arguments", program, ["x"] * (count - 1)))
    add(Scenario("stakeout without its points file", "stakeout",
                 ["none", "4", "3", "3", "1", "0", "0"], keys=b"\n\n\n", files=STAKE_BASE))
    add(Scenario("coordlist without its points file", "coordlist",
                 ["none", "7", "3", "0", "0", "0", "1"], keys=b"\n\n", files=COORD_BASE))
    add(Scenario("parcelrep without its lot file", "parcelrep", ["none", "3", "2", "2", "0", "0"],
                 files=PARCEL_BASE))
    add(Scenario("segnote without labels.txt", "segnote", ["10", "2.5", "L", "S"],
                 files=dict(SEGNOTE_BASE, **{POINTS + "/": b""})))
    add(Scenario("nodedxf without points.pnt", "nodedxf", ["1", "0.18", "PNTS", "1"],
                 files={POINTS + "/": b""}))
    add(Scenario("chaindxb without its points file", "chaindxb", ["none", "x.dxb"],
                 keys=b"1-3\n", files={POINTS + "/": b""}))
    add(Scenario("chaindxb name that is no plain file name", "chaindxb", ["DEMO", "..\\x.dxb"],
                 keys=b"1-3\n", files=example_files("chaindxb/drive")))
    # Names that Windows keeps for a device, cuts short or forbids: refused alike on both.
    chain = example_files("chaindxb/drive")
    chain[POINTS + "/lot.dxb"] = b"the earlier drawing"
    for name in ("nul.dxb", "CON.dxb", "COM1", "AUX.dxb", "lpt2", "lot.dxb.", "lot.dxb ",
                 "lot?.dxb", "lot<1>.dxb"):
        add(Scenario("chaindxb output name " + name, "chaindxb", ["DEMO", name], keys=b"1-3\n",
                     files=chain))
    add(Scenario("chaindxb drawing name NUL", "chaindxb", ["NUL", "lot.dxb"], keys=b"1-3\n",
                 files=chain))
    lots = dict(example_files("parcelrep/drive"), **{"r.txt": b"an earlier report\n"})
    for name in ("CON", "prn.txt", "r.txt.", "r.txt ", "r?.txt", "r.txt:x"):
        add(Scenario("parcelrep report name " + name, "parcelrep",
                     ["sample", "3", "2", "2", "0", "1"], keys=name.encode() + b"\nkkkkkkkk",
                     files=lots))
    add(Scenario("coordlist report name Lpt1", "coordlist", ["demo", "7", "3", "0", "0", "1", "1"],
                 keys=b"Lpt1\r\rn\r\r",
                 files=dict(COORD_BASE, **{POINTS + "/demo.txt":
                                           (EXAMPLES / "stakeout/drive/acad/zpr/points/demo.txt")
                                           .read_bytes()})))
    for args in (["export", "DEMO", "AUX"], ["export", "DEMO", "x.csv "],
                 ["import", "NUL", "x.csv"]):
        add(Scenario("pointcsv " + " ".join(args), "pointcsv", args,
                     files={POINTS + "/DEMO.txt": chain[POINTS + "/DEMO.txt"],
                            "x.csv": b"1,10,20,,PIN\n"}))
    add(Scenario("sheet DXB name COM1", "sheet", ["DEMO", "COM1"],
                 files={POINTS + "/DEMO.txt": chain[POINTS + "/DEMO.txt"]}))
    add(Scenario("curvesort without curves.txt", "curvesort", [], keys=b"C\n"))
    add(Scenario("segnote output that is a folder", "segnote", ["10", "2.5", "L", "S"],
                 files=dict(SEGNOTE_BASE, **{POINTS + "/zprlbls.dxf/": b""}),
                 make=lambda root: run_tool(sys.executable, BENCH / "gen_segnote_labels.py", 50,
                                            root / POINTS / "labels.txt")))
    add(Scenario("nodedxf output that is a folder", "nodedxf", ["1", "0.18", "PNTS", "1"],
                 files={POINTS + "/points.pnt": b"1 2 A\n3 4 B\n", POINTS + "/zprpnts.dxf/": b""}))
    add(Scenario("chaindxb output that is a folder", "chaindxb", ["DEMO", "lot.dxb"],
                 keys=b"1-3\n",
                 files=dict(example_files("chaindxb/drive"), **{POINTS + "/lot.dxb/": b""})))
    add(Scenario("curvesort output that is a folder", "curvesort", [], keys=b"C\n",
                 files={"crv2.txt/": b""},
                 make=awk_output("gen_curves.awk", "curves.txt", rows=20)))
    add(Scenario("status file that cannot be written", "nodedxf", ["1", "0.18", "PNTS", "1"],
                 files={POINTS + "/points.pnt": b"1 2 A\n", POINTS + "/control/": b""}))
    add(Scenario("report file in a missing folder", "coordlist",
                 ["demo", "7", "3", "0", "0", "1", "1"], keys=b"no/such/r.txt\r\rn\r\r",
                 files=dict(COORD_BASE, **{POINTS + "/demo.txt":
                                           (EXAMPLES / "stakeout/drive/acad/zpr/points/demo.txt")
                                           .read_bytes()})))
    add(Scenario("parcelrep with its lot file as the printer", "parcelrep",
                 ["sample", "3", "2", "2", "1", "0"], keys=b"kkkkkkkk",
                 files=example_files("parcelrep/drive"),
                 env={"COGO_PRINTER": "{drive}/acad/zpr/points/sample.lts"}))
    add(Scenario("chaindxb with coordinates that overflow", "chaindxb", ["OVER", "over.dxb"],
                 keys=b"1 C2R 3 1\n",
                 files={POINTS + "/OVER.txt": b"".join(
                     ("%-8s%-20s%-10s%-12s%24s%24s\n" % ("70", "DESC", n, "0.0", x, y)).encode()
                     for n, x, y in (("1", "1.7e308", "0"), ("2", "-1.7e308", "1e308"),
                                     ("3", "0", "-1e308")))}))
    add(Scenario("stakeout aborted at the end of the keys", "stakeout",
                 ["demo", "4", "3", "3", "1", "0", "1"], keys=b"r.txt\n1\nn\n1\n1\n",
                 files=example_files("stakeout/drive")))
    add(Scenario("install without a floppy", "install", ["a"], keys=b"n",
                 env={"COGO_DRIVE_A": "{drive}/no-floppy"}))
    add(Scenario("pointcsv without its points file", "pointcsv", ["export", "none", "x.csv"]))
    drawing = made_by_programs(("segnote", ["1", "3", "LABELS", "ROMANS"], b""),
                               ("nodedxf", ["30", "2.5", "PNTS", "1"], b""),
                               ("chaindxb", ["DEMO", "lot.dxb"], b"1-3 C4L 5 6 1\n"))
    add(Scenario("sheet of the example drawing", "sheet", ["-u", "feet", "-o", "out", "DEMO",
                                                          "lot.dxb"],
                 files=dict(example_files("sheet/drive"), **{"out/": b""}), make=drawing))
    add(Scenario("sheet of points alone, as SVG", "sheet", ["DEMO"],
                 files={POINTS + "/DEMO.txt": (EXAMPLES / "sheet/drive/acad/zpr/points/DEMO.txt")
                        .read_bytes()}))
    add(Scenario("sheet without any file of the drawing", "sheet", ["NONE"]))
    # The front command runs the programs beside it, their exit code its own.
    add(Scenario("cogo --list", "cogo", ["--list"]))
    add(Scenario("cogo runs chaindxb", "cogo", ["chaindxb", "DEMO", "lot.dxb"],
                 keys=b"1-3 C4L 5 6 1\n", files=example_files("chaindxb/drive")))
    add(Scenario("cogo with no such program", "cogo", ["nosuch"]))
    for program in ("stakeout", "segnote", "install", "pointcsv", "traverse", "plat", "landxml",
                    "sheet", "cogo"):
        add(Scenario(program + " --help", program, ["--help"]))
        add(Scenario(program + " --version", program, ["--version"]))
    return s


def make_floppy(root):
    floppy = root / "floppy"
    for folder, name, body in (("zpr/cogo", "cogo.lsp", b"(defun c:cogo ())\n"),
                               ("acad/blocks", "point.dwg", b"\x00\x01block\r\n\x1a"),
                               ("acad", "acad.lsp", b'(load "cogo")\n'),
                               ("acad", "acad.pgp", b"SHELL,,0,*OS Command:,\n"),
                               ("acad", "cogo1.mnu", b"***MENU\n"),
                               ("acad/zpr", "prog1.exe", b"MZ\x90\x00\n\r\n")):
        (floppy / folder).mkdir(parents=True, exist_ok=True)
        (floppy / folder / name).write_bytes(body)
    for i in range(40):
        (floppy / "acad/zpr" / ("prog%03d.dat" % i)).write_bytes(bytes(range(i, i + 64)))
    (root / "acad").mkdir(exist_ok=True)
    (root / "acad/acad.pgp").write_bytes(b"the drive's own\n")


def prepare(scenario, root):
    root.mkdir(parents=True)
    (root / POINTS).mkdir(parents=True)
    for rel, body in scenario.files.items():
        path = root / rel
        if rel.endswith("/"):
            path.mkdir(parents=True, exist_ok=True)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(body)
    if scenario.make:
        scenario.make(root)


def snapshot(root):
    files = {}
    for path in sorted(root.rglob("*")):
        rel = str(path.relative_to(root))
        files[rel + ("/" if path.is_dir() else "")] = b"" if path.is_dir() else path.read_bytes()
    return files


def run(scenario, root, command):
    env = {k: v for k, v in os.environ.items() if not k.startswith("COGO_")}
    env.update({"COGO_DRIVE": str(root), "COGO_NOW": NOW, "TZ": "UTC", "LANG": "C.UTF-8",
                "COGO_SCREEN_LOG": str(root / "screen.log")})
    for k, v in scenario.env.items():
        env[k] = v.replace("{drive}", str(root))
    result = subprocess.run(command + scenario.args, input=scenario.keys, capture_output=True,
                            cwd=root / scenario.cwd, env=env, timeout=300)
    return result.returncode, result.stdout, result.stderr


def left_no_trace(result, before):
    """Whether a run printed nothing and left the drive as it was."""
    (code, out, err), files = result
    return not out and not err and files == before


def crlf(data):
    return data.replace(b"\n", b"\r\n")


def compare(scenario, before, lin, win, lin_root, win_root):
    problems = []
    names = ("exit code", "standard output", "standard error")
    lin_code, lin_out, lin_err = lin[0]
    win_code, win_out, win_err = win[0]
    if lin_code != win_code:
        problems.append("exit code: Linux %d, Windows %d" % (lin_code, win_code))
    for name, a, b in ((names[1], lin_out, win_out), (names[2], lin_err, win_err)):
        a = a.replace(bytes(lin_root), b"<drive>")
        b = b.replace(bytes(win_root), b"<drive>")
        if crlf(a) != b:
            problems.append("%s differs:\n  Linux:   %r\n  Windows: %r" % (name, a[:400], b[:400]))
    lin_files, win_files = lin[1], win[1]
    if sorted(lin_files) != sorted(win_files):
        problems.append("files: only Linux %s, only Windows %s"
                        % (sorted(set(lin_files) - set(win_files)),
                           sorted(set(win_files) - set(lin_files))))
    for rel in sorted(set(lin_files) & set(win_files)):
        a, b = lin_files[rel], win_files[rel]
        unchanged = rel in before and before[rel] == a
        def named(globs):
            return any(fnmatch.fnmatch(rel, g) or fnmatch.fnmatch(os.path.basename(rel), g)
                       for g in globs)
        binary = named(scenario.binary) and not named(scenario.text)
        expected = a if unchanged or binary else crlf(a)
        if b != expected:
            at = next((i for i in range(min(len(b), len(expected))) if b[i] != expected[i]),
                      min(len(b), len(expected)))
            problems.append("%s differs at byte %d (%s):\n  Linux:   %r\n  Windows: %r"
                            % (rel, at, "bytes" if binary or unchanged else "text",
                               expected[max(0, at - 40):at + 40], b[max(0, at - 40):at + 40]))
    return problems


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("linux_bin", type=pathlib.Path)
    p.add_argument("windows_bin", type=pathlib.Path)
    p.add_argument("--wine", nargs="+", default=[str(SOURCE / "cmake/wine-launcher.sh"), "wine"])
    p.add_argument("--only", help="run the scenarios whose name holds this text")
    p.add_argument("--list", action="store_true")
    p.add_argument("--keep", action="store_true", help="keep the drives of failed scenarios")
    a = p.parse_args()
    a.linux_bin, a.windows_bin = a.linux_bin.resolve(), a.windows_bin.resolve()
    global LINUX_BIN
    LINUX_BIN = a.linux_bin
    chosen = [s for s in scenarios() if not a.only or a.only in s.name]
    if a.list:
        for s in chosen:
            print(s.name)
        return 0
    work = pathlib.Path(tempfile.mkdtemp(prefix="cogo-compare-"))
    failed = 0
    programs = set()
    for index, s in enumerate(chosen):
        base = work / ("%02d" % index)
        lin_root, win_root = base / "lin", base / "win"
        prepare(s, lin_root)
        shutil.copytree(lin_root, win_root)
        before = snapshot(lin_root)
        exe = "install" if s.program == "install" else s.program
        lin = (run(s, lin_root, [str(a.linux_bin / exe)]), None)
        lin = (lin[0], snapshot(lin_root))
        win = (run(s, win_root, a.wine + [str(a.windows_bin / (exe + ".exe"))]), None)
        win = (win[0], snapshot(win_root))
        if left_no_trace(win, before) and not left_no_trace(lin, before):
            # Now and then Wine ends a process that never started, with exit code 1 and
            # nothing printed or written: that run is repeated once, on a fresh drive.
            print("again  %s (the Windows run left no trace)" % s.name)
            shutil.rmtree(win_root)
            prepare(s, win_root)
            win = (run(s, win_root, a.wine + [str(a.windows_bin / (exe + ".exe"))]), None)
            win = (win[0], snapshot(win_root))
        problems = compare(s, before, lin, win, str(lin_root).encode(), str(win_root).encode())
        programs.add(s.program)
        if problems:
            failed += 1
            print("FAILED %s (exit %d)" % (s.name, lin[0][0]))
            for line in problems:
                print("  " + line)
        else:
            print("ok     %s (exit %d, %d files)" % (s.name, lin[0][0], len(lin[1])))
            shutil.rmtree(base)
    if not failed or not a.keep:
        shutil.rmtree(work, ignore_errors=True)
    else:
        print("drives of the failed scenarios kept in", work)
    print("%d passed, %d failed" % (len(chosen) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
