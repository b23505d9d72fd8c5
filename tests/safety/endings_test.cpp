// Runs ended by what is no break: a signal whose default ends the process, the limit of file
// sizes; and what could hold the abort sequence: a FIFO as the status file, a printer that
// stays busy. No temporary file stays, no earlier success stands, and the run ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/safety/safety_fixtures.h"

namespace cogo::test::safety {
namespace {

constexpr const char* kAborted = "-1 \nUser aborted program\n";

class EndingSignal : public ::testing::TestWithParam<int> {};

// One run in the middle of writing its output, for each kind of program: nodedxf has no
// break action, segnote has its abort armed (which these signals do not take), pointcsv
// writes no status file.
struct writing_run {
    const char* program;
    std::vector<std::string> args;
    std::string output;          // in the points directory
    std::string earlier_status;  // empty: the program writes none
};

TEST_P(EndingSignal, LeavesNoTemporaryAndNoEarlierSuccess) {
    const int sig = GetParam();
    const writing_run runs[] = {
        {"nodedxf", {"1", "0.2", "PTS", "1"}, "zprpnts.dxf", "1 200100\n"},
        {"segnote", {"1", "0.2", "LBL", "ROMANS"}, "zprlbls.dxf", "1\n4 4\n"},
        {"pointcsv", {"import", "--force", "site", "in.csv"}, "site.txt", ""},
    };
    for (const writing_run& w : runs) {
        SCOPED_TRACE(w.program);
        scratch_drive drive;
        drive.write("base.inf", kLabelSettings);
        drive.write("acad/zpr/points/labels.txt", label_records(200000));
        drive.write("acad/zpr/points/points.pnt", point_list(400000));
        std::string csv;
        for (int i = 1; i <= 400000; ++i) csv += std::to_string(i) + ",5000.25,4000.75,12.5,P,SS\n";
        drive.write("in.csv", csv);
        drive.write("acad/zpr/points/" + w.output, "earlier output");
        if (!w.earlier_status.empty()) drive.write("acad/zpr/points/control", w.earlier_status);
        background_run run(w.program, in_drive(drive, w.args));
        ASSERT_TRUE(wait_for([&] { return writing(drive.points_path(""), w.output); }));
        kill(run.pid(), sig);
        run_result r = run.finish();
        EXPECT_EQ(r.signal, sig);
        EXPECT_EQ(drive.read("acad/zpr/points/" + w.output), "earlier output");
        EXPECT_TRUE(leftovers(drive.points_path("")).empty());
        EXPECT_FALSE(drive.exists("acad/zpr/points/control")) << drive.status();
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal,
                         ::testing::Values(SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGIO,
                                           SIGPWR, SIGRTMIN, SIGRTMAX),
                         [](const auto& info) { return std::to_string(info.param); });

// A drawing that grows past the limit of file sizes: the write fails and is said, as on a
// full disk, instead of the signal ending the run.
TEST(FileSizeLimit, IsAFailedWrite) {
    scratch_drive drive;
    drive.write("acad/zpr/points/points.pnt", point_list(100000));
    drive.write("acad/zpr/points/zprpnts.dxf", "earlier drawing");
    drive.write("acad/zpr/points/control", "1 200100\n");
    run_result r =
        run_program("/bin/sh", in_drive(drive, {"-c", "ulimit -f 256; exec \"$0\" \"$@\"",
                                                program_path("nodedxf"), "1", "0.2", "PTS", "1"}));
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.out.find("Couldn't write file <\\acad\\zpr\\points\\zprpnts.dxf>."),
              std::string::npos)
        << r.out;
    EXPECT_EQ(drive.status(), "0\n");
    EXPECT_EQ(drive.read("acad/zpr/points/zprpnts.dxf"), "earlier drawing");
    EXPECT_TRUE(leftovers(drive.points_path("")).empty());
}

// A FIFO as the status file is written without waiting: with no reader it is refused with
// the status message, at the end of a run and in the abort sequence after a break ended a
// wait for a FIFO's bytes (which used to wait for the status FIFO beyond any break).
TEST(FifoAsStatus, NeverHoldsTheRun) {
    {
        scratch_drive drive;
        drive.write("acad/zpr/points/points.pnt", "1 2 P\n");
        ASSERT_EQ(mkfifo(drive.points_path("control").c_str(), 0600), 0);
        run_result r = run_program("nodedxf", in_drive(drive, {"1", "1", "L", "1"}));
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_NE(r.err.find("Cannot write the status file <\\acad\\zpr\\points\\control>."),
                  std::string::npos)
            << r.err;
        EXPECT_NE(drive.read("acad/zpr/points/zprpnts.dxf"), "");
    }
    scratch_drive drive;
    drive.write("base.inf", "0 0 0 0 0\n");
    ASSERT_EQ(mkfifo(drive.points_path("site.txt").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(drive.points_path("control").c_str(), 0600), 0);
    background_run run("coordlist", in_drive(drive, {"site", "7", "2", "0", "0", "0", "1"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // waiting for site.txt
    kill(run.pid(), SIGTERM);
    // A run that the FIFO holds is ended after 20 seconds, and the test fails.
    run_result r = run.finish(20);
    EXPECT_NE(r.signal, SIGKILL) << "held by the status FIFO";
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exit_code, 0);
    struct stat st;
    ASSERT_EQ(lstat(drive.points_path("control").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Standard output a pipe whose reader has stopped reading: the first SIGTERM ends the wait
// for room and takes the abort sequence, whose "Program aborted." waits for room again; a
// further SIGTERM gives that up, and the run ends with the abort status.
TEST(StalledConsole, AFurtherBreakEndsTheAbortSequencesWait) {
    scratch_drive drive;
    drive.write("base.inf", "0 0 0 0 0\n0 1 100 2\n");
    std::string lots;
    for (int i = 0; i < 2000; ++i) lots += kSquareLot;
    drive.write("acad/zpr/points/site.lts", lots);
    ASSERT_EQ(mkfifo(drive.path("console").c_str(), 0600), 0);
    int reader = open(drive.path("console").c_str(), O_RDWR | O_NONBLOCK);  // never reads
    ASSERT_GE(reader, 0);
    background_run run(
        "/bin/sh", in_drive(drive,
                            {"-c", "exec \"$0\" \"$@\" >console", program_path("parcelrep"), "site",
                             "3", "2", "2", "0", "0"},
                            std::string(1000, '\n')));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the pipe is full by now
    kill(run.pid(), SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(run.pid(), SIGTERM);
    run_result r = run.finish(20);
    close(reader);
    EXPECT_NE(r.signal, SIGKILL) << "held by the stalled console";
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(drive.status(), kAborted);
}

// A printer that stays busy (the status 10h for ever) is waited out until a break, which
// ends the run.
TEST(BusyPrinter, ABreakEndsTheWait) {
    scratch_drive drive;
    drive.write("base.inf", "0 0 0 0 0\n0 1 100 2\n");
    drive.write("acad/zpr/points/site.lts", kSquareLot);
    drive.write("busy", "10\n");
    run_options o = in_drive(drive, {"site", "1", "3", "4", "1", "0"}, "kkk");
    o.env["COGO_PRINTER"] = drive.path("printer.out");
    o.env["COGO_PRINTER_STATUS"] = drive.path("busy");
    background_run run("parcelrep", o);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(run.pid(), SIGTERM);
    run_result r = run.finish();
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(drive.status(), kAborted);
}

// A spooler that never takes its input nor ends no longer holds the run once the abort
// sequence is under way (the keys end at "-- More --").
TEST(BusyPrinter, ASpoolerThatNeverEndsDoesNotHoldTheAbort) {
    scratch_drive drive;
    drive.write("base.inf", "0 0 0 0 0\n0 1 100 2\n");
    std::string lots;
    for (int i = 0; i < 30; ++i) lots += kSquareLot;
    drive.write("acad/zpr/points/site.lts", lots);
    // It leaves the test's standard error, so that the test waits for the program alone.
    drive.write("spooler", "#!/bin/sh\necho $$ >\"$0.pid\"\nexec 2>&-\nexec sleep 600\n");
    ASSERT_EQ(chmod(drive.path("spooler").c_str(), 0755), 0);
    run_options o = in_drive(drive, {"site", "1", "3", "4", "1", "0"});
    o.env["COGO_PRINTER"] = "|" + drive.path("spooler");
    o.timeout_seconds = 30;
    run_result r = run_program("parcelrep", o);
    EXPECT_EQ(r.signal, 0) << "held by the spooler";
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(drive.status(), kAborted);
    EXPECT_NE(r.out.find("Program aborted."), std::string::npos);
    const std::string pid = drive.read("spooler.pid");
    if (!pid.empty()) kill(static_cast<pid_t>(std::stol(pid)), SIGKILL);
}

}  // namespace
}  // namespace cogo::test::safety
