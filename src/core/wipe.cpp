#include "core/wipe.h"

#include <random>

#include "core/files.h"

namespace velk {

PassTable passTable(int secondsSinceMidnight) {
    std::mt19937 gen(static_cast<unsigned>(secondsSinceMidnight));
    std::uniform_int_distribution<int> byte(0, 255);
    return {0x17, 0x00, 0x3D, 0x2C, 0xFF, 0x23, static_cast<unsigned char>(byte(gen))};
}

void wipefile(MainModel& model, Services& services, const PassHook& hook) {
    const std::string& name = model.wipename;
    const std::string path = resolvePath(model.curdir, name);
    const bool quiet = model.mnuqwipe;
    auto report = [&](const std::string& why) {
        if (!quiet)
            services.prompter.message(
                {"Cannot Wipe File " + name + "\r\n\r\n" + why, "Wipefile Error"});
    };

    const LocalTime now = services.clock.now();
    const Entry entry = inspectEntry(path);
    switch (entry.kind) {
        case Entry::Missing:
            if (!model.exiting) report("File Not found.");
            return;
        case Entry::Unreadable:
            report(entry.reason);
            return;
        case Entry::Other:
            report(kNotRegularText);
            return;
        case Entry::Regular:
            if (!entry.own) {
                report(kOtherUserText);
                return;
            }
            break;
    }
    if (!quiet) {
        Answer sure =
            services.prompter.message({"File selected is " + name + "\r\n\r\nSure to wipe??",
                                       kProgramTitle, Buttons::YesNo, Icon::Critical});
        if (sure != Answer::Yes) return;
        services.prompter.message({"file is  " + std::to_string(entry.size) + " bytes long"});
    }
    WipeOutcome out = overwriteAndDelete(path, passTable(now.secondsSinceMidnight), hook);
    if (out.status == WipeStatus::Missing) {
        if (!model.exiting) report("File Not found.");
        return;
    }
    if (out.status == WipeStatus::Failed) {
        report(out.reason);
        return;
    }
    if (!quiet) services.prompter.message({name + " Wiped"});
}

NewFile makeNewForClient(MainModel& model, Services& services, const std::string& wipeName,
                         std::string& error) {
    const std::string path = resolvePath(model.curdir, wipeName);
    if (!removeUnlessOwnFile(path, error)) return NewFile::NotOwn;
    if (entryExists(path)) {
        model.wipename = wipeName;
        wipefile(model, services);
    }
    if (!removeFile(path, error)) return NewFile::NotMade;
    return createPrivateFile(path, error) ? NewFile::Made : NewFile::NotMade;
}

bool replaceScratchFile(const std::string& path, const std::string& contents, Services& services,
                        std::string& error) {
    if (!removeUnlessOwnFile(path, error)) return false;
    const PassTable passes = passTable(services.clock.now().secondsSinceMidnight);
    const WipeOutcome old = overwriteAndDelete(path, passes);
    if (old.status == WipeStatus::Failed) {
        error = old.reason;
        return false;
    }
    // A copy that failed part way holds the new text, or part of it. Should its wipe fail too, it
    // stays for the wipe of the leftovers.
    return writePrivateFile(path, contents, error, [&passes](const std::string& copy) {
        overwriteAndDelete(copy, passes);
    });
}

}  // namespace velk
