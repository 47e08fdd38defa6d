// sway's answer to GET_WORKSPACES read for the focused workspace's area, the bars left out.
#include <gtest/gtest.h>

#include "platform/x11/x11.h"

namespace {

// Pairs a literal JSON reply with the area focusedWorkspaceArea must read from it. Replies give a
// position and a size but areas hold edges, so x 1920 with width 1280 ends at right 3200. Where no
// focused workspace with a usable rect can be read, the expected area is an empty Rect.
struct Case {
    const char* what;
    const char* reply;
    platform::Rect area;
};

TEST(SwayWorkspaces, TheFocusedWorkspacesRectIsTheWorkArea) {
    // The second case's name holds escaped quotes and braces, which must not be taken for the end
    // of the string or object.
    const Case cases[] = {
        {"one workspace over a bar at the bottom",
         R"([ { "id": 4, "type": "workspace", "name": "1", "rect": { "x": 0, "y": 0, "width": 1024, "height": 738 },
               "focused": true, "visible": true, "output": "X11-1" } ])",
         {0, 0, 1024, 738}},
        {"the second of two, compact, with other rects before its own",
         R"([{"name":"1","deco_rect":{"x":1,"y":2,"width":3,"height":4},"rect":{"x":0,"y":30,"width":1920,"height":1050},"focused":false},)"
         R"({"name":"2 \"}{\"","window_rect":{"x":9,"y":9,"width":9,"height":9},"rect":{"x":1920,"y":0,"width":1280,"height":690},"focused":true}])",
         {1920, 0, 3200, 690}},
        {"none focused", R"([{"rect":{"x":0,"y":0,"width":800,"height":600},"focused":false}])", {}},
        {"an empty rect", R"([{"rect":{"x":0,"y":0,"width":0,"height":600},"focused":true}])", {}},
        {"no answer", "", {}},
        {"cut short", R"([{"rect":{"x":0,"y":0,"width":800,"height)", {}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure, as all cases share the same four checks.
        SCOPED_TRACE(c.what);
        platform::Rect area = x11::focusedWorkspaceArea(c.reply);
        EXPECT_EQ(area.left, c.area.left);
        EXPECT_EQ(area.top, c.area.top);
        EXPECT_EQ(area.right, c.area.right);
        EXPECT_EQ(area.bottom, c.area.bottom);
    }
}

}  // namespace
