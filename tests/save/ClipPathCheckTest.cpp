#include "save/ClipPathCheck.h"

#include <gtest/gtest.h>

#include "runtime/Clip.h"

namespace {

rt::ClipPtr Add(const rt::ClipPtr& parent, const std::string& name) {
    return parent->addChild(rt::Clip::create(rt::ClipKind::MovieClip, name));
}

// root > mcCuartoDoor > mcCabinet > mcDrawer > mcKnob, with a namesake added
// beside one level in each case.
TEST(AmbiguousPathLevel, TheClimbStopsBelowTheSceneClip) {
    struct Case {
        const char* what;
        const char* namesakeOf;  // the level given a sibling of its name; "" none
        const char* ambiguous;   // the level found; "" none
    } cases[] = {
        {"no namesakes", "", ""},
        {"the clip's own", "mcKnob", "mcKnob"},
        {"two levels up", "mcCabinet", "mcCabinet"},
        {"the scene clip's, under the root", "mcCuartoDoor", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::ClipPtr root = rt::Clip::create(rt::ClipKind::MovieClip, "root");
        rt::ClipPtr scene = Add(root, "mcCuartoDoor");
        rt::ClipPtr cabinet = Add(scene, "mcCabinet");
        rt::ClipPtr drawer = Add(cabinet, "mcDrawer");
        rt::ClipPtr knob = Add(drawer, "mcKnob");
        for (const rt::ClipPtr& level : {knob, drawer, cabinet, scene})
            if (level->name() == c.namesakeOf) Add(level->parent()->shared_from_this(), c.namesakeOf);
        const rt::Clip* found = AmbiguousPathLevel(*knob);
        EXPECT_EQ(found ? found->name() : std::string(), c.ambiguous);
    }
}

}  // namespace
