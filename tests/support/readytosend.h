#pragma once
// A main window ready to send a mail, for tests of what a send leaves behind.
#include <filesystem>
#include <string>

#include "core/model.h"
#include "core/platform.h"
#include "support/fakes.h"
#include "surb/surbfolder.h"

namespace velk::test {

// Velk's own folder (with its surbs/ folder) at `progdir`, the Mixminion folder at `mmdir`, a
// mail to one address with the hops left to the client, and the wipes quiet.
inline MainModel readyToSend(const std::string& progdir, const std::string& mmdir) {
    MainModel m;
    m.progdir = progdir + kSep;
    m.mmdir = m.curdir = mmdir;
    m.cbohopselect.text = "6";
    m.cbofirsthop.text = m.cbolasthop.text = "Auto";
    m.cbom2n.text = "None";
    m.chkclearonsend = false;
    m.mnuqwipe = true;
    m.to_addr.text = "bob@example.org";
    std::filesystem::create_directories(u8path(surbFolder(m)));
    m.surbfile.folder = m.includefile.folder = surbFolder(m);
    return m;
}

}  // namespace velk::test
