// Which handler each control runs. Controls not listed here have no action yet.
#include "core/options.h"
#include "queue/queueops.h"
#include "queue/serverrefresh.h"
#include "queue/updatetimer.h"
#include "send/addresslists.h"
#include "send/replyclip.h"
#include "send/sendmsg.h"
#include "session/menucommands.h"
#include "session/scratch.h"
#include "surb/decode.h"
#include "surb/selection.h"
#include "surb/surbcreate.h"
#include "surb/surbdelete.h"
#include "surb/surbinspect.h"
#include "ui/windows/aboutwindow.h"
#include "ui/windows/configdialog.h"
#include "ui/windows/helpwindow.h"
#include "ui/windows/mainwindow.h"

namespace velk::ui {

// Wires the window's controls, menu items and timer to free handler functions. Each slot goes
// through run(), which afterwards shows the model in the widgets and moves the focus; a handler
// called directly would leave its changes to the model off the screen.
void MainWindow::connectHandlers() {
    // The inner `return` matters: run() looks at the lambda's result type, and a bool true makes
    // it emit programEnded() and skip afterHandler(). Without it the lambda would be void and the
    // program would go on.
    onMenu("exit", [this] { run([this] { return userExit(model_, services_); }); });

    // Its model value is already taken; the handler wipes and pops the button back out.
    onToggle("kill_temp", [this] { run([this] { killTempFile(model_, services_); }); });
    onClick("resetform", [this] { run([this] { resetform(model_); }); });
    onClick("cmdclrmsg", [this] { run([this] { clearMessage(model_); }); });

    onClick("sendmsg", [this] { run([this] { sendmsgClick(model_, services_); }); });
    onClick("cmdto", [this] { run([this] { cmdtoClick(model_, services_); }); });
    onClick("cmdfrom", [this] { run([this] { cmdfromClick(model_, services_); }); });
    onClick("cmdnewsadd", [this] { run([this] { cmdnewsaddClick(model_, services_); }); });
    onClick("cmdreplyclip", [this] { run([this] { cmdreplyclipClick(model_, services_); }); });

    // A box's click comes after its toggle has reached the model.
    onClick("chksurb", [this] { run([this] { chksurbClick(model_); }); });
    onClick("chkincsurb", [this] { run([this] { chkincsurbClick(model_); }); });
    // The handler gets the model alone, so the chosen file must be in there before it runs; onPick
    // waits for that.
    onPick("surbfile", [this] { run([this] { surbfileClick(model_); }); });
    onPick("includefile", [this] { run([this] { includefileClick(model_); }); });
    onClick("cmddelsurbfile", [this] { run([this] { cmddelsurbfileClick(model_, services_); }); });
    onClick("cmddecodesurb", [this] { run([this] { cmddecodesurbClick(model_, services_); }); });

    onMenu("mnuqwipe", [this] { run([this] { mnuqwipeClick(model_); }); });
    onMenu("mnuakillsent", [this] { run([this] { mnuakillsentClick(model_); }); });
    onMenu("mnunoremind", [this] { run([this] { mnunoremindClick(model_); }); });
    onMenu("mnuupdatestartup", [this] { run([this] { mnuupdatestartupClick(model_); }); });

    // The button and the menu item below run the same handler, so a change to one belongs in both.
    onClick("cmdupdateservers", [this] { run([this] { loadlasthops(model_, services_); }); });
    onMenu("updservers", [this] { run([this] { loadlasthops(model_, services_); }); });
    onMenu("mnuautoupdateservers",
           [this] { run([this] { mnuautoupdateserversClick(model_, services_); }); });
    onClick("cmdmakesurb", [this] { run([this] { cmdmakesurbClick(model_, services_); }); });
    onMenu("inspectsurb", [this] { run([this] { inspectsurbClick(model_, services_); }); });
    onMenu("inspectqueue", [this] { run([this] { inspectqueueClick(model_, services_); }); });
    onMenu("flushqueue", [this] { run([this] { flushqueueClick(model_, services_); }); });
    onMenu("cleanqueue", [this] { run([this] { cleanqueueClick(model_, services_); }); });
    onMenu("createdummymsgs", [this] { run([this] { createdummymsgsClick(model_, services_); }); });
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Read before run() is entered and captured by value, so the handler learns the state at
        // the timeout. A timeout can arrive while another handler is still on the stack, when that
        // one runs an event loop of its own, as a modal box does: with running_ at 1, busy is
        // true; at 0 it is false.
        const bool busy = running_ > 0;
        run([this, busy] { timerupdateserverTimer(model_, services_, busy); });
    });
    onMenu("mnusetfont", [this] { run([this] { mnusetfontClick(model_, services_); }); });
    onMenu("mnueditmmrc", [this] { run([this] { mnueditmmrcClick(model_, services_); }); });
    onMenu("helpusing", [this] { run([this] { showHelp(this); }); });
    // Returns its result, unlike the help and about entries beside it, so that a true can end the
    // program as with "exit".
    onMenu("helpconfig", [this] { run([this] { return showConfig(model_, services_, this); }); });
    onMenu("helpabout", [this] { run([this] { showAbout(services_, this); }); });
}

}  // namespace velk::ui
