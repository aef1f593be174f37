/*
 * Computes sizes and positions in twips only, from the design table and the size passed in.
 * heldOuterSize applies the minimum to the outer size, while placesFor works from the inner area
 * and derives the buttons' places from the body's new size.
 */
#include "ui/form/resize.h"

#include <algorithm>
#include <cstring>

namespace velk::ui {
namespace {

// An unknown name gives an all-zero place, so the names used below must match the table exactly,
// case included.
Twips designPlace(const char* name) {
    for (const ControlDef& def : controlTable())
        if (std::strcmp(def.name, name) == 0) return def.geometry;
    return {};
}

}  // namespace

TwipSize heldOuterSize(WindowState state, TwipSize outer) {
    if (state != WindowState::Normal) return outer;
    return {std::max(outer.width, kMinOuterSize.width),
            std::max(outer.height, kMinOuterSize.height)};
}

std::array<Placed, 8> placesFor(TwipSize inner) {
    Twips body = designPlace("msg_body");
    body.height = std::max(0, inner.height - 4200);
    body.width = std::max(0, inner.width - 240);
    // With the body unclamped this is the inner height less 600: 8595 gives 7995, and buttons 495
    // high end 105 above the bottom edge. Under 4200 the body's height is 0 and the row stays at
    // 3600.
    const int below = body.top + body.height + 240;

    // The right-hand group is measured from the body's width, not from its right edge.
    Twips send = designPlace("sendmsg");
    // For an inner width of 10260 the body is 10020 wide, putting sendmsg at 8805, chkclearonsend
    // at 7490 and chkqueueonly at 6155, with gaps of 120 between them.
    send.left = body.width - (send.width + 120);
    send.top = below;
    Twips clear = designPlace("chkclearonsend");
    clear.left = body.width - ((clear.width + 120) + (send.width + 120));
    clear.top = send.top;
    Twips queue = designPlace("chkqueueonly");
    queue.left = body.width - ((clear.width + 120) + (send.width + 120) + (queue.width + 120));
    queue.top = send.top;

    Twips reset = designPlace("resetform");
    reset.left = 120;
    reset.top = below;
    Twips clrmsg = designPlace("cmdclrmsg");
    clrmsg.left = reset.width + reset.left + 120;
    clrmsg.top = reset.top;

    Twips update = designPlace("cmdupdateservers");
    update.left = body.width - (update.width + 120);
    Twips kill = designPlace("kill_temp");
    kill.left = body.width - (kill.width + 120);

    return {{{"msg_body", body},
             {"sendmsg", send},
             {"chkclearonsend", clear},
             {"chkqueueonly", queue},
             {"resetform", reset},
             {"cmdclrmsg", clrmsg},
             {"cmdupdateservers", update},
             {"kill_temp", kill}}};
}

}  // namespace velk::ui
