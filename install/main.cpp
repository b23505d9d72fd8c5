// install: sets the module up on the current drive from its distribution floppy (A: or
// B:): creates the directory tree, copies the floppy's files into it after saving
// acad.pgp as acadpgp.old, and on request puts the DESIGN module's menu in place.
//
// Every copy is done here; no command line is ever handed to a command interpreter. What
// each copy did is written to \zpr\zpr.tmp, overwritten by the next one.
//
// Exit codes: 0 after the installation, 1 for a missing or refused argument.
#include <cstdio>
#include <string>

#include "install/file_copy.h"
#include "platform/drive.h"
#include "platform/line_input.h"
#include "platform/terminal_hooks.h"

namespace {

using namespace cogo::install;

constexpr const char* kReport = "\\zpr\\zpr.tmp";

std::string rule() { return "\n" + std::string(65, '*'); }
std::string framed_blank() { return "\n*" + std::string(63, ' ') + "*"; }

void print(const std::string& text) { std::fputs(text.c_str(), stdout); }

void print_opening_banner() {
    print(rule() + framed_blank() +
          "\n*                   ZPR COGO VERSION 9.0                        *" + framed_blank() +
          framed_blank() + rule() + "\n\n\n");
}

void print_closing_banner() {
    print(rule() + framed_blank() +
          "\n*                     INSTALLATION                              *" + framed_blank() +
          "\n*                          IS                                   *" + framed_blank() +
          "\n*                       COMPLETE                                *" + framed_blank() +
          framed_blank() + rule());
}

// Copies every file of a floppy directory into a directory of the current drive.
void copy_directory(const std::string& drive, const char* floppy_dir, const char* target_dir) {
    copy_all_files(floppy_directory(drive, floppy_dir), drive + floppy_dir, target_dir, kReport);
}

std::string in_directory(const char* drive_dir, const std::string& name) {
    return cogo::platform::resolve_below(cogo::platform::resolve_host_path(drive_dir), name);
}

int run(int argc, char** argv) {
    cogo::platform::clear_screen();
    if (argc < 2) {
        print("\nERROR: Usage --> <sourcedrive>install <sourcedrive>");
        std::fflush(stdout);
        return 1;
    }
    const std::string drive = source_drive(argv[1]);
    if (drive.empty()) {
        print("\nThe source drive must be a floppy drive A or B.");
        std::fflush(stdout);
        return 1;
    }

    print_opening_banner();

    print("\nCreating the needed directories.");
    for (const char* dir : {"\\zpr", "\\zpr\\cogo", "\\acad", "\\acad\\zpr", "\\acad\\blocks",
                            "\\acad\\zpr\\points"}) {
        make_directory(dir);
    }

    print("\nCopying Lisp files to \\zpr\\cogo");
    copy_directory(drive, "\\zpr\\cogo", "\\zpr\\cogo");

    print("\nCopying new Blocks to \\acad\\blocks");
    copy_directory(drive, "\\acad\\blocks", "\\acad\\blocks");

    print("\nCopying Support files to \\acad");
    // The drive's own acad.pgp is saved before the floppy's files are copied over it.
    copy_one_file(cogo::platform::resolve_host_path("\\acad\\acad.pgp"), "acad.pgp",
                  in_directory("\\acad", "acadpgp.old"), kReport);
    copy_directory(drive, "\\acad", "\\acad");

    print("\nIs the COGO module to be used with the DESIGN module? (Y/N) ");
    int key = cogo::platform::read_key_with_echo();
    if (key == 'y' || key == 'Y') {
        copy_one_file(cogo::platform::resolve_host_path("\\acad\\cogo1.mnu"), "cogo1.mnu",
                      in_directory("\\acad", "cogo.mnu"), kReport);
    }

    // The floppy's acad.lsp goes into \zpr as well.
    std::string lisp = floppy_directory(drive, "\\acad\\acad.lsp");
    std::string lisp_name = lisp.empty() ? "acad.lsp" : lisp.substr(lisp.find_last_of('/') + 1);
    copy_one_file(lisp, drive + "\\acad\\acad.lsp", in_directory("\\zpr", lisp_name), kReport);

    print("\nCopying new Executables to \\acad\\zpr");
    copy_directory(drive, "\\acad\\zpr", "\\acad\\zpr");

    print_closing_banner();
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return run(argc, argv); }
