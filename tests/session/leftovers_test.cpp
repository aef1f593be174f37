// A scratch file is written beside its name and moved over it; a program killed in between
// leaves that half-made copy, which holds the same secrets. The wipe of the scratch files takes
// such copies along, quietly, and leaves everything else in the folder alone.
#include <gtest/gtest.h>

#include <fstream>

#include "core/files.h"
#include "session/scratch.h"
#include "support/fakes.h"

namespace velk {
namespace {

TEST(ScratchLeftovers, ExitAndKillTempFileWipeHalfMadeCopiesOfTheScratchFiles) {
    for (bool viaExit : {true, false}) {
        SCOPED_TRACE(viaExit ? "File | Exit" : "Kill Temp File");
        test::TempDir prog, mix;
        test::Fakes f;
        MainModel model;
        model.progdir = prog.path() + kSep;
        model.mmdir = model.curdir = mix.path();
        model.mnuqwipe = true;
        const char* leftovers[] = {"tmsg.txt.tmp-a1B2c3", "tms1.txt.tmp-Zz9yX8",
                                   "dolist.bat.tmp-123-4"};
        const char* kept[] = {"tmsg.txt.bak", "notes.tmp-a1B2c3", "tmsg.txt.tmp"};
        for (const char* name : leftovers) std::ofstream(mix.file(name)) << "the body in clear";
        for (const char* name : kept) std::ofstream(mix.file(name)) << "someone else's";

        if (viaExit) {
            exitProgram(model, f.services);
        } else {
            model.kill_temp = true;
            killTempFile(model, f.services);
        }
        for (const char* name : leftovers) EXPECT_FALSE(fileExists(mix.file(name))) << name;
        for (const char* name : kept) EXPECT_TRUE(fileExists(mix.file(name))) << name;
    }
}

}  // namespace
}  // namespace velk
