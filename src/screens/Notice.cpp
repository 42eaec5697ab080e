/*
 * Keeps two lists of messages: the lines now on the banner, and those not yet taken by
 * TakeShownNotices. ShowNotice adds to both and restarts the hiding time, and a frame handler on
 * the banner hides it once that time has come.
 */
#include "screens/Notice.h"

#include "engine/EngineHost.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "runtime/Clock.h"
#include "runtime/Stage.h"

namespace {

struct NoticeState {
    std::vector<std::string> unread;  // for TakeShownNotices
    std::vector<std::string> lines;   // on the banner now
    double hideAtMs = 0;
    rt::ClipWeak banner;  // the banner whose frame handler hides it
};
NoticeState gNotice;

void HideWhenDue() {
    rt::ClipPtr banner = gNotice.banner.lock();
    if (!banner || !banner->visible() || Host().Clock().nowMs() < gNotice.hideAtMs) return;
    banner->setVisible(false);
    gNotice.lines.clear();
}

}  // namespace

void ShowNotice(const std::string& text) {
    TraceLog("notice: " + text);
    gNotice.unread.push_back(text);
    gNotice.lines.push_back(text);
    // A fourth line pushes out the oldest one; the unread list is not cut.
    if (gNotice.lines.size() > kNoticeLinesShown) gNotice.lines.erase(gNotice.lines.begin());
    rt::Clip* banner = RootChild("mcNotice");
    rt::Clip* field = banner ? banner->childByName("txtNotice").get() : nullptr;
    if (!field || !field->textField()) return;
    std::string shown;
    for (const std::string& line : gNotice.lines) shown += (shown.empty() ? "" : "\n") + line;
    field->textField()->setText(shown);
    banner->setVisible(true);
    gNotice.hideAtMs = Host().Clock().nowMs() + kNoticeShownMs;
    rt::ClipPtr kept = banner->shared_from_this();
    // The handler is added when the banner differs from the remembered one, so repeated notices do
    // not stack handlers and a rebuilt banner gets its own.
    if (gNotice.banner.lock() != kept) {
        gNotice.banner = kept;
        if (rt::Stage* stage = Host().Stage()) stage->addEnterFrame(kept, HideWhenDue);
    }
}

std::vector<std::string> TakeShownNotices() {
    std::vector<std::string> out;
    out.swap(gNotice.unread);
    return out;
}

void ResetNotices() {
    gNotice = {};
}
