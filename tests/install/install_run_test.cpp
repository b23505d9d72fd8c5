// install run as the user runs it: a temporary current drive (COGO_DRIVE), a directory
// standing for the floppy (COGO_DRIVE_A / COGO_DRIVE_B), the menu key on standard input.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/scratch_drive.h"

namespace {

namespace fs = std::filesystem;
using cogo::test::read_file;
using cogo::test::run_options;
using cogo::test::run_program;
using cogo::test::run_result;
using cogo::test::write_file;

// An empty temporary directory, removed with everything in it.
class temp_dir {
  public:
    temp_dir() {
        // mkdtemp overwrites the six X in place, which is why the pattern is a modifiable string.
        // Each object gets a directory of its own, so tests running at the same time do not meet.
        std::string pattern = (fs::temp_directory_path() / "cogo-install-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
        root_ = pattern;
    }
    ~temp_dir() {
        // The overload with an error code does not throw, and a destructor must not. If removal
        // fails, the directory is left behind and the test result stands.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    // Two objects with the same root would both delete it, the first one while the other is still
    // in use.
    temp_dir(const temp_dir&) = delete;
    temp_dir& operator=(const temp_dir&) = delete;
    const std::string& root() const { return root_; }
    std::string path(const std::string& relative) const { return root_ + "/" + relative; }
    void write(const std::string& relative, const std::string& bytes) const {
        // Creates the parent directories first, so a test can build a tree from its files alone.
        fs::create_directories(fs::path(path(relative)).parent_path());
        write_file(path(relative), bytes);
    }
    std::string read(const std::string& relative) const { return read_file(path(relative)); }
    bool exists(const std::string& relative) const { return fs::exists(path(relative)); }

    // Every entry below the root, directories with a trailing slash, with file contents.
    std::map<std::string, std::string> tree() const {
        std::map<std::string, std::string> entries;
        // The iterator does not descend into linked directories, so a link that points upwards
        // cannot make it loop.
        for (const auto& e : fs::recursive_directory_iterator(root_)) {
            std::string name = fs::relative(e.path(), root_).string();
            if (e.is_directory()) {
                // Lists directories as well, so an empty one counts: acad/zpr/points/ has no file
                // in it and still has to be there after an installation.
                entries[name + "/"] = "";
            } else {
                // Opens the entry for reading, which would block on a FIFO without a writer. Take
                // no tree() of a directory that holds one, such as the floppy in
                // OnlyPlainFilesOfEachDirectory.
                entries[name] = read_file(e.path().string());
            }
        }
        return entries;
    }

  private:
    std::string root_;
};

// Each piece of the screen starts with its line break instead of ending with one, so pieces can be
// joined directly and the last line of a completed run has no line end.
const std::string kRule = "\n" + std::string(65, '*');
const std::string kBlank = "\n*                                                               *";
const std::string kBanner = kRule + kBlank +
                            "\n*                   ZPR COGO VERSION 9.0                        *" +
                            kBlank + kBlank + kRule + "\n\n\n";
const std::string kClosing =
    kRule + kBlank + "\n*                     INSTALLATION                              *" +
    kBlank + "\n*                          IS                                   *" + kBlank +
    "\n*                       COMPLETE                                *" + kBlank + kBlank + kRule;

// The whole screen of a completed run, with the echoed menu key.
std::string screen(const std::string& echoed) {
    // The order is the order of the work: directories, Lisp files, blocks, support files, the
    // question, executables. Tests compare the output as a whole, so one extra message from
    // install is enough to fail them.
    return kBanner + "\nCreating the needed directories." + "\nCopying Lisp files to \\zpr\\cogo" +
           "\nCopying new Blocks to \\acad\\blocks" + "\nCopying Support files to \\acad" +
           "\nIs the COGO module to be used with the DESIGN module? (Y/N) " + echoed +
           "\nCopying new Executables to \\acad\\zpr" + kClosing;
}

const std::string kUsage = "\nERROR: Usage --> <sourcedrive>install <sourcedrive>";
// Shown for a first argument that names no floppy; a run without arguments gets kUsage.
const std::string kNotFloppy = "\nThe source drive must be a floppy drive A or B.";

// Bytes that a text copy would change: the copies must be exact.
const std::string kBinary = std::string("MZ\0\x01\r\n\x1a\xff tail", 12);

// Every test gets a new fixture and so three new directories. Keeping the user's directory apart
// from the drive lets a test notice anything that install drops where it was started.
struct install_run : ::testing::Test {
    temp_dir drive;   // the current drive
    temp_dir floppy;  // drive A:
    temp_dir work;    // the directory the user starts install from

    // Holds both menus with different contents, so that acad/cogo.mnu on the drive tells which
    // answer was acted on. There is no acad/zpr/points here, although an installation has to
    // create it.
    void SetUp() override {
        floppy.write("zpr/cogo/cogo.lsp", "(defun c:cogo ())\n");
        floppy.write("zpr/cogo/stake.lsp", "(defun c:stake ())\n");
        floppy.write("acad/blocks/LIN_NUM.dwg", "lin block");
        floppy.write("acad/blocks/point.dwg", "point block");
        floppy.write("acad/acad.pgp", "floppy pgp\n");
        floppy.write("acad/acad.lsp", "(load \"cogo\")\n");
        floppy.write("acad/cogo.mnu", "plain menu\n");
        floppy.write("acad/cogo1.mnu", "design menu\n");
        floppy.write("acad/zpr/stakeout.exe", kBinary);
        floppy.write("acad/zpr/coordlist.exe", "coordlist");
    }

    // Runs install from the work directory with the given keys as its whole standard input; empty
    // keys therefore mean end of input at the menu question. Entries in env win over the defaults
    // set below.
    run_result run(const std::vector<std::string>& args, const std::string& keys,
                   std::map<std::string, std::string> env = {}) {
        run_options options;
        options.args = args;
        options.stdin_bytes = keys;
        options.cwd = work.root();
        // Drive B is empty unless a test names a directory for it.
        options.env = {
            {"COGO_DRIVE", drive.root()}, {"COGO_DRIVE_A", floppy.root()}, {"COGO_DRIVE_B", ""}};
        // Assignment and not insert: insert would keep the default for a key that is already
        // there, and a test could not redirect COGO_DRIVE.
        for (const auto& [k, v] : env) options.env[k] = v;
        return run_program("install", options);
    }

    // The installed tree after a run over an empty drive, as the report shows drive `shown`.
    std::map<std::string, std::string> installed(const std::string& menu,
                                                 const std::string& pgp_backup,
                                                 const std::string& shown = "a:") const {
        // The report zpr.tmp lists the executables by name, coordlist.exe before stakeout.exe,
        // with the drive letter in the case the user typed it, hence the parameter `shown`.
        // acad.lsp is expected twice, in acad and in zpr.
        std::map<std::string, std::string> t = {
            {"zpr/", ""},
            {"zpr/cogo/", ""},
            {"zpr/cogo/cogo.lsp", "(defun c:cogo ())\n"},
            {"zpr/cogo/stake.lsp", "(defun c:stake ())\n"},
            {"zpr/acad.lsp", "(load \"cogo\")\n"},
            {"zpr/zpr.tmp", shown + "\\acad\\zpr\\coordlist.exe\n" + shown +
                                "\\acad\\zpr\\stakeout.exe\n        2 file(s) copied\n"},
            {"acad/", ""},
            {"acad/blocks/", ""},
            {"acad/blocks/LIN_NUM.dwg", "lin block"},
            {"acad/blocks/point.dwg", "point block"},
            {"acad/acad.pgp", "floppy pgp\n"},
            {"acad/acad.lsp", "(load \"cogo\")\n"},
            {"acad/cogo.mnu", menu},
            {"acad/cogo1.mnu", "design menu\n"},
            {"acad/zpr/", ""},
            {"acad/zpr/points/", ""},
            {"acad/zpr/stakeout.exe", kBinary},
            {"acad/zpr/coordlist.exe", "coordlist"},
        };
        // An empty backup means that no acadpgp.old may exist, as when the drive had no acad.pgp
        // before.
        if (!pgp_backup.empty()) t["acad/acadpgp.old"] = pgp_backup;
        return t;
    }
};

TEST_F(install_run, FreshInstall) {
    run_result r = run({"a"}, "n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, screen("n"));
    // Compares whole trees, so a file too many fails as surely as a missing one.
    EXPECT_EQ(drive.tree(), installed("plain menu\n", ""));
    // Nothing may be left in the directory install was started from.
    EXPECT_TRUE(work.tree().empty());
}

// The user's own acad.pgp survives a second installation: acad.pgp is then the module's
// own, which needs no saving, and acadpgp.old keeps the user's file.
TEST_F(install_run, SecondInstallKeepsTheUsersPgp) {
    drive.write("acad/acad.pgp", "own pgp\n");
    // An older program is replaced: the expected tree holds the floppy's stakeout.exe.
    drive.write("acad/zpr/stakeout.exe", "older version");
    drive.write("acad/zpr/points/control", "1 \n");
    // The second run means nothing unless the first succeeded, so a failure stops the test here.
    ASSERT_EQ(run({"A:"}, "n").exit_code, 0);
    auto first = installed("plain menu\n", "own pgp\n", "A:");
    // Added by hand because the user's own control file is not part of an installation and has to
    // survive it.
    first["acad/zpr/points/control"] = "1 \n";
    EXPECT_EQ(drive.tree(), first);

    // An edited module file is overwritten by the next run; only then does the tree equal `first`
    // again.
    drive.write("zpr/cogo/cogo.lsp", "edited by the user");
    run_result r = run({"A:"}, "n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, screen("n"));
    // Also shows that the backup was not taken twice: a second one would have put "floppy pgp"
    // into acadpgp.old in place of the user's file.
    EXPECT_EQ(drive.tree(), first);
}

// An acadpgp.old that is not the module's own file is the user's: never overwritten. Then
// acad.pgp cannot be saved and is not replaced either; the run stops and says so.
TEST_F(install_run, AnAcadpgpOldOfTheUsersOwnIsNeverOverwritten) {
    drive.write("acad/acad.pgp", "changed pgp\n");
    drive.write("acad/acadpgp.old", "own pgp\n");
    run_result r = run({"a"}, "n");
    EXPECT_EQ(r.exit_code, 1);
    // The refusal has to follow the support files' heading directly, and the last line tells the
    // user that the run stopped early.
    EXPECT_NE(r.out.find("\nCopying Support files to \\acad\n\\acad\\acadpgp.old holds a file of "
                         "its own: \\acad\\acad.pgp is kept as it is.\nThe installation is not "
                         "complete.\n"),
              std::string::npos)
        << r.out;
    // The search is case-sensitive. The failure text has "complete" in small letters, so only the
    // closing banner could match.
    EXPECT_EQ(r.out.find("COMPLETE"), std::string::npos);
    EXPECT_EQ(drive.read("acad/acad.pgp"), "changed pgp\n");
    EXPECT_EQ(drive.read("acad/acadpgp.old"), "own pgp\n");
}

TEST_F(install_run, MenuAnswer) {
    // Only the first key counts, and only y or Y picks the design menu: "yes" gives y, while " y"
    // is a space and leaves the plain menu. Enter is echoed as a carriage return, so its screen
    // differs from the key sent.
    struct case_t {
        std::string keys;
        std::string echoed;
        std::string menu;
    } cases[] = {
        {"y", "y", "design menu\n"}, {"Y", "Y", "design menu\n"}, {"yes\n", "y", "design menu\n"},
        {"n", "n", "plain menu\n"},  {"N", "N", "plain menu\n"},  {"\n", "\r", "plain menu\n"},
        {"x", "x", "plain menu\n"},  {" y", " ", "plain menu\n"},
    };
    for (const auto& c : cases) {
        // All rows share one drive. Emptying it gives each run the bare drive that installed()
        // assumes, and a menu from the row before cannot pass for the result. On the first pass
        // there is nothing to remove, which remove_all accepts.
        fs::remove_all(drive.path("zpr"));
        fs::remove_all(drive.path("acad"));
        run_result r = run({"a"}, c.keys);
        EXPECT_EQ(r.exit_code, 0) << c.keys;
        EXPECT_EQ(r.out, screen(c.echoed)) << c.keys;
        EXPECT_EQ(drive.tree(), installed(c.menu, "")) << c.keys;
    }
}

TEST_F(install_run, DriveLetters) {
    temp_dir floppy_b;
    // Has no acad.pgp and no menus, yet the runs from it are expected to succeed: single support
    // files may be missing, as long as each directory has something to copy.
    for (const char* file : {"zpr/cogo/b.lsp", "acad/blocks/b.dwg", "acad/acad.lsp"})
        floppy_b.write(file, "b");
    floppy_b.write("acad/zpr/from_b.exe", "b");
    // The report repeats the letter in the case it was typed and adds a missing colon: "a" is
    // listed as a:, "B" as B:.
    struct case_t {
        std::string argument;
        std::string report;
    } cases[] = {
        {"a",
         "a:\\acad\\zpr\\coordlist.exe\na:\\acad\\zpr\\stakeout.exe\n        2 file(s) copied\n"},
        {"A:",
         "A:\\acad\\zpr\\coordlist.exe\nA:\\acad\\zpr\\stakeout.exe\n        2 file(s) copied\n"},
        {"B", "B:\\acad\\zpr\\from_b.exe\n        1 file(s) copied\n"},
        {"b:", "b:\\acad\\zpr\\from_b.exe\n        1 file(s) copied\n"},
    };
    for (const auto& c : cases) {
        // Without this the executables of both floppies would pile up and the last two checks
        // would prove nothing.
        fs::remove_all(drive.path("zpr"));
        fs::remove_all(drive.path("acad"));
        run_result r = run({c.argument}, "n", {{"COGO_DRIVE_B", floppy_b.root()}});
        EXPECT_EQ(r.exit_code, 0) << c.argument;
        EXPECT_EQ(r.out, screen("n")) << c.argument;
        EXPECT_EQ(drive.read("zpr/zpr.tmp"), c.report) << c.argument;
    }
    // The drive now holds what the last row, "b:", installed: the program from drive B and none of
    // those from drive A.
    EXPECT_EQ(drive.read("acad/zpr/from_b.exe"), "b");
    EXPECT_FALSE(drive.exists("acad/zpr/stakeout.exe"));
}

TEST_F(install_run, ArgumentErrors) {
    // Gives the drive something to lose; on an empty one a wrongly replaced file would not show.
    drive.write("acad/acad.pgp", "own pgp\n");
    const auto before = drive.tree();
    struct case_t {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{}, kUsage},         {{"C"}, kNotFloppy},    {{"c:"}, kNotFloppy}, {{""}, kNotFloppy},
        {{"ab"}, kNotFloppy}, {{"a:\\"}, kNotFloppy}, {{"1"}, kNotFloppy},  {{"A::"}, kNotFloppy},
    };
    for (const auto& c : cases) {
        // The key is ready in the input, so a run that took a bad argument would go on to install
        // and be caught by the tree.
        run_result r = run(c.args, "y");
        // The first row has no arguments, and reading args[0] there would go past the end of the
        // vector.
        EXPECT_EQ(r.exit_code, 1) << (c.args.empty() ? "(none)" : c.args[0]);
        // The message is the entire output: arguments are checked before the banner is printed.
        EXPECT_EQ(r.out, c.message) << (c.args.empty() ? "(none)" : c.args[0]);
        EXPECT_EQ(drive.tree(), before);
    }
    EXPECT_TRUE(work.tree().empty());
}

// Stand-ins for every command a command interpreter could be made to run: each leaves a
// mark when it runs.
struct command_trap {
    temp_dir bin;
    // Apart from bin, so that the directory stays empty until a command has run and an empty
    // tree() is the whole check.
    temp_dir marks;
    explicit command_trap() {
        for (const char* name : {"sh", "bash", "dash", "touch", "rm", "cp", "copy", "cls", "id",
                                 "ls", "echo", "cmd", "mkdir", "clear"}) {
            // The interpreter is given by its full path, so the script does not start the trap
            // named sh. The mark is made with the built-in ":" and a redirection, which need no
            // command from PATH; calling touch would only start another trap.
            std::string script = "#!/bin/sh\n: > '" + marks.root() + "/" + name + "'\n";
            bin.write(name, script);
            // Without the execute bit the scripts could not be started, and the traps would stay
            // silent whatever install did.
            fs::permissions(bin.path(name), fs::perms::owner_all);
        }
    }
    // PATH holds only the trap directory, so a command started by its bare name reaches a trap or
    // nothing. SHELL and COMSPEC lead there too.
    std::map<std::string, std::string> env() const {
        return {{"PATH", bin.root()}, {"SHELL", bin.path("sh")}, {"COMSPEC", bin.path("cmd")}};
    }
};

TEST_F(install_run, ShellSyntaxRunsNothingAndCreatesNothing) {
    command_trap trap;
    // Lies in the directory install is started from, so the check that `work` is empty covers it.
    const std::string victim = work.path("victim");
    // Each begins with a valid drive letter, so a check of the first character alone would let
    // them pass. They cover separators, substitution, pipes, redirection, a line break and a path.
    const std::vector<std::string> arguments = {
        "a;touch " + victim,       "a:;touch " + victim,  "a $(touch " + victim + ")",
        "a`touch " + victim + "`", "a:|touch " + victim,  "a:&touch " + victim,
        "a&&touch " + victim,      "b:\ntouch " + victim, "a:>" + victim,
        "a:\\..\\..\\" + victim,
    };
    const auto drive_before = drive.tree();
    const auto floppy_before = floppy.tree();
    for (const auto& argument : arguments) {
        run_result r = run({argument}, "y\n", trap.env());
        EXPECT_EQ(r.exit_code, 1) << argument;
        EXPECT_EQ(r.out, kNotFloppy) << argument;
        EXPECT_EQ(drive.tree(), drive_before) << argument;
        EXPECT_EQ(floppy.tree(), floppy_before) << argument;
        EXPECT_TRUE(work.tree().empty()) << argument;
        // A mark here means that a command was started, even if it changed none of the directories
        // compared above.
        EXPECT_TRUE(trap.marks.tree().empty()) << argument;
    }
    // A whole installation starts no command either.
    run_result r = run({"a:"}, "y", trap.env());
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(drive.tree(), installed("design menu\n", ""));
    // The marks are still those of the loop above as well, so this covers all runs of the test.
    EXPECT_TRUE(trap.marks.tree().empty());
}

// The source drive or the drive's own directories missing: said, no banner, exit code 1.
TEST_F(install_run, FailuresEndTheRunWithoutTheBanner) {
    // COGO_DRIVE_B unset: a drive with nothing in it. Nothing is made.
    run_result r = run({"b"}, "y");
    EXPECT_EQ(r.exit_code, 1);
    // The disk is looked for before anything is created: the line about the directories is absent
    // and the drive stays empty.
    EXPECT_EQ(r.out,
              kBanner + "\nThere is no disk in drive b:.\nThe installation is not complete.\n");
    EXPECT_TRUE(drive.tree().empty());

    // A current drive that does not exist: its first directory cannot be made.
    r = run({"a"}, "y", {{"COGO_DRIVE", drive.path("no/such/drive")}});
    EXPECT_EQ(r.exit_code, 1);
    // \zpr is the first directory to be made, and the system's own error text is part of the line.
    EXPECT_EQ(r.out, kBanner + "\nCreating the needed directories." +
                         "\nCannot create the directory \\zpr: No such file or directory" +
                         "\nThe installation is not complete.\n");
}

// A directory missing on the floppy is a copy that found nothing: what came before stays.
TEST_F(install_run, ADirectoryMissingOnTheFloppyEndsTheRun) {
    // Only the last copy step loses its source, so everything before it has to run as usual.
    fs::remove_all(floppy.path("acad/zpr"));
    run_result r = run({"a"}, "n");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(
        r.out,
        kBanner + "\nCreating the needed directories." + "\nCopying Lisp files to \\zpr\\cogo" +
            "\nCopying new Blocks to \\acad\\blocks" + "\nCopying Support files to \\acad" +
            "\nIs the COGO module to be used with the DESIGN module? (Y/N) n" +
            "\nCopying new Executables to \\acad\\zpr" + "\nFile not found - a:\\acad\\zpr\\*.*" +
            "\nThe installation is not complete.\n");
    // The report is written even when nothing was found, with a count of 0.
    EXPECT_EQ(drive.read("zpr/zpr.tmp"),
              "File not found - a:\\acad\\zpr\\*.*\n        0 file(s) copied\n");
    // Copied before the executables, and kept when that step fails.
    EXPECT_EQ(drive.read("zpr/acad.lsp"), "(load \"cogo\")\n");
}

// Links, devices and FIFOs on the floppy are not copied, each said on a line; a link is
// never followed out of the floppy. Subdirectories, hidden names and names that cannot be
// names on the drive are no match of "*.*".
TEST_F(install_run, OnlyPlainFilesOfEachDirectory) {
    // Lies outside the floppy, so its contents could reach the drive only through a followed link.
    temp_dir host;
    host.write("secret", "a host file");
    floppy.write("acad/zpr/points/leftover", "not copied");  // a subdirectory's file
    floppy.write("acad/.hidden", "not copied");
    // "*.*" also takes names without a dot, as it does in DOS.
    floppy.write("acad/noext", "copied");
    // A backslash is an ordinary character in a POSIX file name but separates directories on the
    // drive, so the name could not be kept.
    floppy.write("acad/back\\slash", "not a name on the drive");
    // A link is passed over even when its target is a plain file on the same floppy.
    fs::create_symlink(floppy.path("acad/cogo.mnu"), floppy.path("acad/link.mnu"));
    fs::create_symlink(host.path("secret"), floppy.path("acad/zpr/escape.exe"));
    fs::create_symlink(floppy.path("acad/blocks"), floppy.path("acad/dirlink"));
    ASSERT_EQ(mkfifo(floppy.path("acad/pipe").c_str(), 0600), 0);  // would block a reader
    run_result r = run({"a"}, "n");
    ASSERT_EQ(r.exit_code, 0);
    for (const char* line :
         {"\ndirlink: not a plain file, not copied", "\nlink.mnu: not a plain file, not copied",
          "\npipe: not a plain file, not copied", "\nescape.exe: not a plain file, not copied"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    auto expected = installed("plain menu\n", "");
    expected["acad/noext"] = "copied";
    // The refused link is reported ahead of the copied files, although coordlist.exe comes before
    // escape.exe by name, and it does not add to the count of 2.
    expected["zpr/zpr.tmp"] =
        "a:\\acad\\zpr\\escape.exe: not a plain file, not copied\n" + expected["zpr/zpr.tmp"];
    // The whole tree is compared, so the hidden file, the subdirectory's file, the links, the FIFO
    // and the backslash name are all shown to be absent.
    EXPECT_EQ(drive.tree(), expected);
}

// A copy keeps the source's permission bits (a file only its owner may read stays so) and
// its date.
TEST_F(install_run, CopiesKeepTheirPermissionBitsAndDate) {
    // Mode 0600: narrower than the 0644 that a newly created file usually gets, so a copy that
    // ignored the source would show.
    fs::permissions(floppy.path("acad/zpr/stakeout.exe"),
                    fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(floppy.path("zpr/cogo/cogo.lsp"),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    struct stat source;
    // Read before the run, so that the copy's date is compared with the one the floppy file had at
    // the start.
    ASSERT_EQ(stat(floppy.path("acad/zpr/stakeout.exe").c_str(), &source), 0);
    ASSERT_EQ(run({"a"}, "n").exit_code, 0);
    struct stat copy;
    ASSERT_EQ(stat(drive.path("acad/zpr/stakeout.exe").c_str(), &copy), 0);
    // The mask drops the file type, which st_mode holds next to the permission bits.
    EXPECT_EQ(copy.st_mode & 07777, 0600u);
    // Compared in whole seconds; fractions of a second are not required to survive.
    EXPECT_EQ(copy.st_mtim.tv_sec, source.st_mtim.tv_sec);
    ASSERT_EQ(stat(drive.path("zpr/cogo/cogo.lsp").c_str(), &copy), 0);
    // 0750 is the owner's 7 plus read and execute (4 + 1) for the group, as set above.
    EXPECT_EQ(copy.st_mode & 07777, 0750u);
}

TEST_F(install_run, NamesInAnyCase) {
    // Floppy directories in capitals are found; directories and files already on the drive
    // under another case are used, not doubled.
    fs::rename(floppy.path("acad"), floppy.path("ACAD"));
    // The parent was renamed just before, so these paths already have to use ACAD.
    fs::rename(floppy.path("ACAD/zpr"), floppy.path("ACAD/ZPR"));
    fs::rename(floppy.path("ACAD/acad.lsp"), floppy.path("ACAD/ACAD.LSP"));
    // The drive has its own spelling, different from the names install uses. The answer "y" below
    // makes the design menu land on this COGO.MNU.
    drive.write("ACAD/ACAD.PGP", "own pgp\n");
    drive.write("ACAD/COGO.MNU", "old menu\n");
    ASSERT_EQ(run({"a"}, "y").exit_code, 0);
    // A new file goes into the directory that is there, under the name install gives it; only
    // existing names keep their capitals.
    EXPECT_EQ(drive.read("ACAD/acadpgp.old"), "own pgp\n");
    EXPECT_EQ(drive.read("ACAD/ACAD.PGP"), "floppy pgp\n");
    EXPECT_EQ(drive.read("ACAD/COGO.MNU"), "design menu\n");
    // No acad.lsp existed in zpr, so the copy takes the floppy's spelling.
    EXPECT_EQ(drive.read("zpr/ACAD.LSP"), "(load \"cogo\")\n");
    EXPECT_EQ(drive.read("ACAD/zpr/stakeout.exe"), kBinary);
    // These three need a file system that tells capitals from small letters; elsewhere the names
    // would be found under their other spelling.
    EXPECT_FALSE(drive.exists("acad"));
    EXPECT_FALSE(drive.exists("ACAD/acad.pgp"));
    EXPECT_FALSE(drive.exists("ACAD/cogo.mnu"));
}

TEST_F(install_run, FloppyThatIsTheDriveItselfLosesNothing) {
    // The floppy directory is the drive itself: every copy would be onto its own source.
    run_result r = run({"a"}, "y", {{"COGO_DRIVE", floppy.root()}});
    // A file that is its own source is reported and skipped, and does not count as a failure.
    EXPECT_EQ(r.exit_code, 0);
    // Opening the target for writing first would have emptied the source, so full contents show
    // that the comparison comes before the copy.
    EXPECT_EQ(floppy.read("acad/zpr/stakeout.exe"), kBinary);
    EXPECT_EQ(floppy.read("acad/acad.pgp"), "floppy pgp\n");
    EXPECT_EQ(floppy.read("acad/cogo.mnu"), "design menu\n");  // cogo1.mnu copied over it
    EXPECT_EQ(floppy.read("zpr/zpr.tmp"),
              "a:\\acad\\zpr\\coordlist.exe: cannot be copied onto itself\n"
              "a:\\acad\\zpr\\stakeout.exe: cannot be copied onto itself\n"
              "        0 file(s) copied\n");
}

TEST_F(install_run, EndOfInputAtTheMenuKeyIsABreak) {
    run_result r = run({"a"}, "");
    // The process has to die from the signal itself, as after Ctrl+C, and not end with an exit
    // code.
    EXPECT_EQ(r.signal, SIGINT);
    // The output stops right after the question, with no echoed key and no closing message.
    EXPECT_EQ(r.out, kBanner + "\nCreating the needed directories." +
                         "\nCopying Lisp files to \\zpr\\cogo" +
                         "\nCopying new Blocks to \\acad\\blocks" +
                         "\nCopying Support files to \\acad" +
                         "\nIs the COGO module to be used with the DESIGN module? (Y/N) ");
    // The support files are copied before the question, so the plain menu is in place by then.
    EXPECT_EQ(drive.read("acad/cogo.mnu"), "plain menu\n");
    // zpr/acad.lsp and the executables come only after the answer, so neither may exist yet.
    EXPECT_FALSE(drive.exists("zpr/acad.lsp"));
    EXPECT_FALSE(drive.exists("acad/zpr/stakeout.exe"));
}

TEST_F(install_run, ExtraArgumentsAreIgnored) {
    // Only the first argument is read; a second one changes neither the source drive nor the
    // result.
    run_result r = run({"a:", "extra"}, "n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(drive.tree(), installed("plain menu\n", ""));
}

}  // namespace
