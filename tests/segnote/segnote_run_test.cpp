// segnote run as its caller runs it: base.inf in the current directory, labels.txt in the
// points directory, then the DXF text and the status file compared exactly.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/segnote/dxf_model.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_drive.h"

namespace cogo::test {
namespace {

const char* kDxf = "acad/zpr/points/zprlbls.dxf";

std::string num(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string line_record(coord a, coord b) {
    return "L " + num(a.x) + " " + num(a.y) + " " + num(b.x) + " " + num(b.y) + "\n";
}
std::string curve_record(coord c, double r, double a1, double a2) {
    return "C " + num(c.x) + " " + num(c.y) + " " + num(r) + " " + num(a1) + " " + num(a2) + "\n";
}

struct segnote_run {
    scratch_drive drive;
    run_result result;

    run_result run(const model_settings& s, const std::string& labels,
                   std::vector<std::string> args = {}) {
        drive.write("base.inf", s.base_inf());
        drive.write("acad/zpr/points/labels.txt", labels);
        if (args.empty()) args = {num(s.scale), num(s.txtsz), s.layer, s.style};
        result = run_program("segnote", {args, {{"COGO_DRIVE", drive.root()}}, "", drive.root()});
        return result;
    }
    std::string dxf() const { return drive.read(kDxf); }
};

std::string status_text(int ok, int a, int b) {
    return std::to_string(ok) + "\n" + std::to_string(a) + " " + std::to_string(b) + "\n";
}

// Runs the records through the program and through the model, and compares everything.
void expect_same(const model_settings& s, const std::vector<std::pair<coord, coord>>& lines,
                 const std::string& note) {
    dxf_model model(s);
    std::string labels;
    for (const auto& [a, b] : lines) {
        labels += line_record(a, b);
        model.line(a, b);
    }
    segnote_run run;
    run.run(s, labels);
    EXPECT_EQ(run.result.exit_code, 1) << note;
    EXPECT_EQ(run.result.out, "") << note;
    EXPECT_EQ(run.dxf(), kDxfHeader + model.out + kDxfTrailer) << note;
    EXPECT_EQ(run.drive.status(), status_text(1, model.next_line_tag(), s.next_curve_tag)) << note;
}

TEST(SegnoteLines, EveryLayoutForwardAndReversed) {
    for (int layout = 0; layout <= 8; ++layout) {
        for (bool arrows : {true, false}) {
            model_settings s;
            s.line_layout = layout;
            s.arrow_flag = arrows ? 1 : 0;
            expect_same(s, {{{0, 0}, {10, 0}}, {{10, 0}, {0, 0}}, {{3, 4}, {-20, 17}}},
                        "layout " + std::to_string(layout) + (arrows ? " arrows" : ""));
        }
    }
}

TEST(SegnoteLines, HorizontalLineTextsAndReversedRotation) {
    model_settings s;
    s.line_layout = 0;
    s.label_offset = 0.25;
    s.offset_scale = 2.0;  // gap 0.5, text offset 1.0
    segnote_run run;
    run.run(s, "L 0 0 10 0\nL 10 0 0 0\n");
    std::string d = run.dxf();
    // The direction text's middle point is (5, text_offset), the length text's (5, -text_offset).
    EXPECT_NE(d.find("  1\nN 90%%d00'00\" E\n 50\n0.000000000000000\n 41\n1.000000000000000\n 51\n"
                     "0.000000000000000\n  7\nROMANS\n 72\n     4\n 11\n5.000000000000000\n 21\n"
                     "1.000000000000000\n"),
              std::string::npos);
    EXPECT_NE(d.find("  1\n10.00'\n 50\n0.000000000000000\n"), std::string::npos);
    EXPECT_NE(d.find(" 11\n5.000000000000000\n 21\n-1.000000000000000\n"), std::string::npos);
    // Reversed: rotation exactly a full turn, arrow6, the direction still from P1 to P2.
    EXPECT_NE(d.find("  1\nN 90%%d00'00\" W\n 50\n360.000000000000000\n"), std::string::npos);
    EXPECT_NE(d.find("  2\narrow6\n"), std::string::npos);
    EXPECT_NE(d.find("  2\narrow5\n"), std::string::npos);
}

TEST(SegnoteLines, VerticalLinesBearingsAzimuthsDualUnits) {
    for (std::string style : {"B", "A", ""}) {
        for (int dual : {0, 1}) {
            model_settings s;
            s.line_style = style;
            s.dual_units = dual;
            s.north_rotation = 0.25;
            s.angle_precision = 5;
            s.line_layout = 2;
            expect_same(s, {{{0, 0}, {0, 10}}, {{0, 10}, {0, 0}}, {{1, 1}, {-5, -7}}},
                        "style " + style + " dual " + std::to_string(dual));
        }
    }
    // Upward: rotation 90; downward keeps 270 and is not reversed.
    model_settings s;
    s.line_layout = 4;
    segnote_run run;
    run.run(s, "L 0 0 0 10\nL 0 10 0 0\n");
    std::string d = run.dxf();
    EXPECT_NE(d.find(" 50\n90.000000000000000\n"), std::string::npos);
    EXPECT_NE(d.find(" 50\n270.000000000000000\n"), std::string::npos);
    EXPECT_EQ(d.find("arrow6"), std::string::npos);
}

TEST(SegnoteLines, TagsAlwaysAndTheirCounter) {
    model_settings s;
    s.line_mode = 3;
    s.line_prefix = "LN-";
    s.next_line_tag = 41;
    s.scale = 20;
    s.txtsz = 2.5;
    s.width_factor = 0.9;
    s.oblique = 15;
    expect_same(s, {{{0, 0}, {10, 0}}, {{10, 5}, {-2, 1}}, {{0, 0}, {0, 0}}}, "tags");
    segnote_run run;
    run.run(s, "L 0 0 10 0\n");
    EXPECT_NE(run.dxf().find("  1\nLN-41\n  2\nLINNUM\n  70\n     0\n"), std::string::npos);
    EXPECT_EQ(run.drive.status(), "1\n42 1\n");
}

// The length text of a line that is exactly as long as its texts need.
double fitting_length(const model_settings& s) {
    dxf_model m(s);
    std::string dir = m.direction({0, 0}, {1, 0}, s.line_style);
    double d = 10;
    for (int i = 0; i < 50; ++i) d = m.width(dir) + m.width(m.length(d));
    return d;
}

TEST(SegnoteLines, AutomaticFitAtTheExactBoundary) {
    model_settings s;
    s.line_mode = 2;
    s.line_layout = 2;
    s.next_line_tag = 7;
    double exact = fitting_length(s);
    dxf_model m(s);
    ASSERT_EQ(m.width(m.direction({0, 0}, {1, 0}, "B")) + m.width(m.length(exact)), exact);
    double shorter = std::nextafter(exact, 0.0);
    ASSERT_EQ(m.length(shorter), m.length(exact));
    expect_same(s, {{{0, 0}, {exact, 0}}, {{0, 0}, {shorter, 0}}, {{0, 0}, {100, 0}}}, "fit");
    segnote_run run;
    run.run(s, line_record({0, 0}, {exact, 0}) + line_record({0, 0}, {shorter, 0}));
    // The exact fit gets texts; only the shorter line consumes a tag number.
    EXPECT_EQ(run.drive.status(), "1\n8 1\n");
    std::string d = run.dxf();
    EXPECT_EQ(d.find("LIN_NUM"), d.rfind("LIN_NUM"));
    EXPECT_NE(d.find("  0\nTEXT\n"), std::string::npos);
    // A line of no length in automatic mode is always tagged.
    segnote_run zero;
    zero.run(s, "L 5 5 5 5\n");
    EXPECT_NE(zero.dxf().find("  1\nN 90%%d00'00\" E\n  2\nLINBRG\n"), std::string::npos);
    EXPECT_EQ(zero.drive.status(), "1\n8 1\n");
}

void expect_same_curves(const model_settings& s,
                        const std::vector<std::tuple<coord, double, double, double>>& curves,
                        const std::string& note) {
    dxf_model model(s);
    std::string labels;
    for (const auto& [c, r, a1, a2] : curves) {
        labels += curve_record(c, r, a1, a2);
        model.curve(c, r, a1, a2);
    }
    segnote_run run;
    run.run(s, labels);
    EXPECT_EQ(run.result.exit_code, 1) << note;
    EXPECT_EQ(run.dxf(), kDxfHeader + model.out + kDxfTrailer) << note;
    EXPECT_EQ(run.drive.status(), status_text(1, s.next_line_tag, model.next_curve_tag())) << note;
}

const std::vector<std::tuple<coord, double, double, double>> kCurves = {
    {{0, 0}, 100, 0, kPi / 2},           // upper half, clockwise
    {{50, -20}, 30, kPi, 0},             // lower half
    {{1, 2}, 25, 1, 1},                  // full circle
    {{0, 0}, 40, 5 * kPi / 3, kPi / 2},  // through angle 0
    {{-3, 7}, 12.5, 3.5, 5.9},           // lower half, short
};

TEST(SegnoteCurves, EveryLayoutOnBothHalves) {
    for (int layout = 0; layout <= 6; ++layout) {
        model_settings s;
        s.curve_layout = layout;
        s.dual_units = layout == 1 ? 1 : 0;
        expect_same_curves(s, kCurves, "layout " + std::to_string(layout));
    }
}

TEST(SegnoteCurves, CharactersRunClockwiseOnTheUpperHalf) {
    model_settings s;
    s.curve_layout = 4;
    s.length_decimals = 0;
    s.unit_suffix = "";
    segnote_run run;
    run.run(s, "C 0 0 100 0 1.5707963267948966\n");  // "L=157"
    std::string d = run.dxf();
    // Five one-character texts, centred (72 = 1), in reading order.
    std::size_t l = d.find("  1\nL\n"), eq = d.find("  1\n=\n"), one = d.find("  1\n1\n"),
                five = d.find("  1\n5\n"), seven = d.find("  1\n7\n");
    ASSERT_NE(seven, std::string::npos);
    EXPECT_LT(l, eq);
    EXPECT_LT(eq, one);
    EXPECT_LT(one, five);
    EXPECT_LT(five, seven);
    EXPECT_EQ(d.find(" 72\n     4\n"), std::string::npos);
    expect_same_curves(s, {{{0, 0}, 100, 0, kPi / 2}}, "upper");
}

TEST(SegnoteCurves, TagsWithTheirEightAttributes) {
    for (std::string style : {"B", "N"}) {
        model_settings s;
        s.curve_mode = 3;
        s.curve_prefix = "CV";
        s.next_curve_tag = 9;
        s.angle_precision = 3;
        s.curve_style = style;
        s.scale = 50;
        expect_same_curves(s, kCurves, "tags " + style);
    }
    model_settings s;
    s.curve_mode = 4;
    segnote_run run;
    run.run(s, "C 0 0 100 0 1.5707963267948966\n");
    std::string d = run.dxf();
    EXPECT_NE(d.find("  1\n90%%d00'00\"\n  2\nCRVDLT\n  70\n     1\n"), std::string::npos);
    EXPECT_NE(d.find("  1\n100.00'\n  2\nCRVRAD\n"), std::string::npos);
    EXPECT_NE(d.find("  1\n100.00'\n  2\nCRVTAN\n"), std::string::npos);
    EXPECT_NE(d.find("  1\n157.08'\n  2\nCRVLEN\n"), std::string::npos);
    EXPECT_NE(d.find("  1\n141.42'\n  2\nCRVCHD\n"), std::string::npos);
    EXPECT_NE(d.find("  1\nN 45%%d00'00\" W\n  2\nCRVBRG\n"), std::string::npos);
    EXPECT_NE(d.find("  1\nC1\n  2\nCRVNUM\n  70\n     0\n"), std::string::npos);
    EXPECT_NE(d.find("  1\nnone\n  2\nCRVLOT\n"), std::string::npos);
    EXPECT_EQ(run.drive.status(), "1\n1 2\n");
}

TEST(SegnoteCurves, AutomaticFitAtTheExactBoundary) {
    model_settings s;
    s.curve_mode = 2;
    s.curve_layout = 4;
    s.next_curve_tag = 3;
    dxf_model m(s);
    // With a central angle of 1 the arc length is the radius itself.
    double r = 10;
    for (int i = 0; i < 50; ++i) r = m.arc_width("L=" + m.length(r));
    ASSERT_EQ(m.arc_width("L=" + m.length(r)), r);
    double longer = r * (1 + 1e-9);
    ASSERT_EQ(m.length(longer), m.length(r));
    expect_same_curves(s, {{{0, 0}, r, 0, 1}, {{0, 0}, longer, 0, 1}}, "fit");
    segnote_run run;
    run.run(s, curve_record({0, 0}, r, 0, 1) + curve_record({0, 0}, longer, 0, 1));
    EXPECT_EQ(run.drive.status(), "1\n1 4\n");  // the exact fit is tagged
    std::string d = run.dxf();
    EXPECT_EQ(d.find("CRV_NUM"), d.rfind("CRV_NUM"));
    EXPECT_NE(d.find("  0\nTEXT\n"), std::string::npos);
}

TEST(SegnoteCurves, WorkingRadiusZeroSkipsOnlyThatText) {
    // Radius 1, no gap, text size 1: the inner text's working radius is 1 - 1 = 0, on the
    // upper half and on the lower half, where no text can be set along the circle.
    model_settings s;
    s.curve_layout = 0;
    s.label_offset = 0;
    s.length_decimals = 0;
    for (double a1 : {0.0, kPi}) {
        double a2 = a1 == 0 ? kPi / 2 : 0;
        segnote_run run;
        run.run(s, curve_record({0, 0}, 1, a1, a2));
        // The outer text "R=1'" is there, character by character; the inner text is not.
        dxf_model m(s);
        m.curve({0, 0}, 1, a1, a2);
        std::size_t cut = 0;
        for (int k = 0; k < 4; ++k) cut = m.out.find("  0\nTEXT\n", cut + 1);
        ASSERT_NE(cut, std::string::npos);
        EXPECT_EQ(run.dxf(), kDxfHeader + m.out.substr(0, cut) + kDxfTrailer) << a1;
        EXPECT_EQ(run.drive.status(), "1\n1 1\n");
    }
}

TEST(SegnoteRun, CommentsAndModesZeroAreIgnored) {
    model_settings s;
    s.next_line_tag = 5;
    s.next_curve_tag = 6;
    segnote_run run;
    run.run(s, "l 0 0 10 0\nc 0 0 1 0 1\n L 0 0 1 1\n\n# note\nX 1 2 3 4\n");
    EXPECT_EQ(run.dxf(), std::string(kDxfHeader) + kDxfTrailer);
    EXPECT_EQ(run.drive.status(), "1\n5 6\n");

    model_settings off = s;
    off.line_mode = 0;
    off.curve_mode = -1;
    segnote_run skipped;
    skipped.run(off, "L 0 0 10 0\nC 0 0 1 0 1\n");
    EXPECT_EQ(skipped.dxf(), std::string(kDxfHeader) + kDxfTrailer);
    EXPECT_EQ(skipped.drive.status(), "1\n5 6\n");

    segnote_run empty;
    empty.run(s, "");
    EXPECT_EQ(empty.dxf(), std::string(kDxfHeader) + kDxfTrailer);
}

TEST(SegnoteRun, MixedRecordsInFileOrderWithCrLfAndNoFinalLineEnd) {
    model_settings s;
    s.line_mode = 2;
    s.curve_mode = 2;
    dxf_model m(s);
    m.line({0, 0}, {1, 0});
    m.curve({0, 0}, 100, 0, 1);
    m.line({0, 0}, {100, 50});
    m.curve({0, 0}, 1, 0, 1);
    segnote_run run;
    run.run(s,
            "L 0 0 1 0 extra words\r\nC 0 0 100 0 1\r\n; comment\r\nL 0 0 100 50\r\nC 0 0 1 0 1");
    EXPECT_EQ(run.dxf(), kDxfHeader + m.out + kDxfTrailer);
    EXPECT_EQ(run.drive.status(), status_text(1, m.next_line_tag(), m.next_curve_tag()));
}

TEST(SegnoteRun, LongLinesAreOneRecord) {
    model_settings s;
    s.line_mode = 3;
    // A record of 200 characters: its fields in the first 149, and a piece after them that
    // begins with L. The rest of the line is not a record of its own.
    std::string first = "L 0 0 10 0";
    std::string record =
        first + std::string(149 - first.size(), ' ') + "L 1 1 2 2" + std::string(41, ' ') + "\n";
    std::string exact149 = "L 0 0 0 10" + std::string(139, ' ') + "\n";  // then an empty piece
    segnote_run run;
    run.run(s, record + exact149 + "L 0 0 -10 0\n");
    dxf_model m(s);
    m.line({0, 0}, {10, 0});
    m.line({0, 0}, {0, 10});
    m.line({0, 0}, {-10, 0});
    EXPECT_EQ(run.dxf(), kDxfHeader + m.out + kDxfTrailer);
    EXPECT_EQ(run.drive.status(), "1\n4 1\n");
}

// A record whose entities would hold a number that is no finite number (1e308 ends that
// overflow) makes no DXF: the run fails and the earlier file stays.
TEST(SegnoteRun, ANumberThatIsNotFiniteMakesNoDrawing) {
    model_settings s;
    s.line_mode = 3;
    s.curve_mode = 3;
    for (const char* record : {"L -1e308 0 1e308 0\n", "C 0 0 1 -1e308 1e308\n"}) {
        segnote_run run;
        run.drive.write(kDxf, "earlier drawing");
        run.run(s, std::string("L 0 0 10 0\n") + record + "L 0 0 10 0\n");
        EXPECT_EQ(run.result.exit_code, 1) << record;
        EXPECT_EQ(run.result.out,
                  "Couldn't write file <\\acad\\zpr\\points\\zprlbls.dxf>: a value is not a "
                  "finite number.\n")
            << record;
        EXPECT_EQ(run.drive.status(), "0\n1 1\n") << record;  // the tags as base.inf gave them
        EXPECT_EQ(run.dxf(), "earlier drawing") << record;
    }
}

TEST(SegnoteRun, LongLayerAndStyleNamesAreWrittenWhole) {
    model_settings s;
    s.layer = std::string(40, 'Y');
    s.style = std::string(35, 'S');
    expect_same(s, {{{0, 0}, {10, 0}}}, "long names");
}

TEST(SegnoteRun, FailureRows) {
    model_settings s;
    s.next_line_tag = 12;
    s.next_curve_tag = 34;
    {
        segnote_run run;
        run.run(s, "L 0 0 1 0\n", {"1", "1", "LAY"});
        EXPECT_EQ(run.result.exit_code, 1);
        EXPECT_EQ(run.result.out, "\nUsage: segnote <scale> <txtsz> <layer> <textstle>");
        EXPECT_EQ(run.drive.status(), "0\n0 0\n");
        EXPECT_FALSE(run.drive.exists(kDxf));
    }
    {
        segnote_run run;
        run.drive.write("acad/zpr/points/labels.txt", "L 0 0 1 0\n");
        run.result = run_program(
            "segnote",
            {{"1", "1", "L", "S"}, {{"COGO_DRIVE", run.drive.root()}}, "", run.drive.root()});
        EXPECT_EQ(run.result.exit_code, 1);
        EXPECT_EQ(run.result.out, "The base information file <base.inf>, is missing.\n");
        EXPECT_EQ(run.drive.status(), "0\n0 0\n");
        EXPECT_FALSE(run.drive.exists(kDxf));
    }
    {
        segnote_run run;
        run.drive.write("base.inf", s.base_inf());
        run.result = run_program(
            "segnote",
            {{"1", "1", "L", "S"}, {{"COGO_DRIVE", run.drive.root()}}, "", run.drive.root()});
        EXPECT_EQ(run.result.exit_code, 1);
        EXPECT_EQ(run.result.out, "The coordinate points file is missing.\n");
        EXPECT_EQ(run.drive.status(), "0\n12 34\n");
        EXPECT_FALSE(run.drive.exists(kDxf));
    }
    {
        // The DXF file cannot be created: a directory stands in its place.
        segnote_run run;
        ASSERT_EQ(mkdir(run.drive.path(kDxf).c_str(), 0755), 0);
        run.run(s, "L 0 0 1 0\n");
        EXPECT_EQ(run.result.exit_code, 1);
        EXPECT_EQ(run.result.out,
                  "Couldn't open file <\\acad\\zpr\\points\\zprlbls.dxf> for writing.\n");
        EXPECT_EQ(run.drive.status(), "0\n12 34\n");
    }
    {
        // A link in the DXF file's place is replaced by the file, never written through.
        segnote_run run;
        ASSERT_EQ(symlink("/dev/full", run.drive.path(kDxf).c_str()), 0);
        run.run(s, "L 0 0 1 0\n");
        EXPECT_EQ(run.result.exit_code, 1);
        EXPECT_EQ(run.result.out, "");
        EXPECT_EQ(run.drive.status(), "1\n12 34\n");
        struct stat st;
        ASSERT_EQ(lstat(run.drive.path(kDxf).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
    }
    {
        // A status file that cannot be created is not reported; the run ends as it would.
        segnote_run run;
        ASSERT_EQ(mkdir(run.drive.path("acad/zpr/points/control").c_str(), 0755), 0);
        model_settings t = s;
        t.line_mode = 3;
        run.run(t, "L 0 0 1 0\n");
        EXPECT_EQ(run.result.exit_code, 1);
        EXPECT_EQ(run.result.out, "");
        dxf_model m(t);
        m.line({0, 0}, {1, 0});
        EXPECT_EQ(run.dxf(), kDxfHeader + m.out + kDxfTrailer);
    }
    {
        // A layer name with a line end would break the group structure of the file.
        segnote_run run;
        run.run(s, "L 0 0 1 0\n", {"1", "1", "LAY\n  0\nEOF", "S"});
        EXPECT_EQ(run.result.exit_code, 1);
        EXPECT_EQ(run.result.out, "The layer or text style name holds a line end.\n");
        EXPECT_EQ(run.drive.status(), "0\n0 0\n");
        EXPECT_FALSE(run.drive.exists(kDxf));
    }
    {
        // Arguments that are no numbers read as 0; extra arguments are ignored.
        segnote_run run;
        model_settings z = s;
        z.scale = 0;
        z.txtsz = 0;
        z.line_mode = 3;
        run.run(z, "L 0 0 1 0\n", {"abc", "x1", z.layer, z.style, "extra"});
        dxf_model m(z);
        m.line({0, 0}, {1, 0});
        EXPECT_EQ(run.dxf(), kDxfHeader + m.out + kDxfTrailer);
        EXPECT_EQ(run.drive.status(), "1\n13 34\n");
    }
}

}  // namespace
}  // namespace cogo::test
