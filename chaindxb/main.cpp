// chaindxb <dwgname> <outfile>: a chain of lines and arcs through points of a drawing's
// points file, in the order the user types them, written as a DXB file.
#include <cstdio>
#include <string>

#include "chaindxb/chain.h"
#include "common/frame.h"
#include "common/points_file.h"
#include "platform/break_signal.h"
#include "platform/drive.h"
#include "platform/text_file.h"

using namespace cogo;

int main(int argc, char** argv) {
    require_arguments(argc, argv, 2, "\nUsage: chaindxb <dwgname> <outfile>", kStatusDone);
    arm_abort_handler();
    std::string dwgname = argv[1];
    std::string outfile = argv[2];

    require_plain_name("drawing name", dwgname, kStatusDone);
    std::string points_path = points_file_name(dwgname);
    std::string dxb_path = build_name(kPointsDirectory, outfile);

    platform::file_ptr points = platform::open_for_reading(points_path);
    if (!points) {
        std::printf("Points file <%s> doesn't exist for drawing <%s>.\n", points_path.c_str(),
                    dwgname.c_str());
        end_run(kStatusDone);
    }
    require_plain_name("output name", outfile, kStatusDone);
    platform::file_ptr dxb = platform::open_for_writing(dxb_path, "w+b");
    if (!dxb) {
        std::printf("\nCannot open file <%s> for writing.\n", dxb_path.c_str());
        end_run(kStatusDone);
    }

    chain_list chain;
    read_point_numbers(chain);

    platform::text_reader reader(points.get());
    std::string line;
    point_rec rec;
    while (!chain.empty() && reader.next_line(line)) {
        platform::poll_break();
        // Only the lines of named points are parsed in full.
        if (chain.named(lookup_key(point_number_field(line))).empty()) continue;
        parse_point_line(line, rec);
        fill_chain_nodes(chain, rec);
    }
    points.reset();

    write_dxb(chain, dxb.get());
    bool written = std::fflush(dxb.get()) == 0 && !std::ferror(dxb.get());
    written = std::fclose(dxb.release()) == 0 && written;
    if (!written) std::printf("\nCannot write file <%s>.\n", dxb_path.c_str());
    end_run(kStatusDone);
}
