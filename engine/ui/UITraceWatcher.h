#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldService.h"

namespace pa {

class Image;
class Trace;
class Text;
class UIGroup;

// Writes to the world's trace what a player would see change on screen: a text's new words, an
// image's fill (to the hundredth), a UI element switched on or off, a group's alpha reaching or
// leaving 0 or 1. Game code sets these fields directly, so the watcher compares each frame's end
// with what it last wrote. InstallPlayServices installs it, last, for runs that write a trace.
//
// It looks for the UI again only when the world's objects change (some made or destroyed); a
// text or image added to an object already there, or an object moved onto a canvas, is seen
// from the next such change.
class UITraceWatcher : public WorldService {
public:
    // What a frame's updates change is measured against the state the frame began with: a scene's
    // elements switched in its first frame are listed too.
    void BeginFrame(World& world) override;
    void EndFrame(World& world) override;

private:
    struct Element {
        Ref<SceneObject> object;
        Ref<Text> text;
        Ref<Image> image;
        Ref<UIGroup> group;
        std::string path;
        bool active = false;
        std::string shownText;
        int fill = -1;   // hundredths; -1 before the first sight
        int alpha = -1;  // 0, 1 (in between) or 2
    };
    // A group's alpha when it reached or left 0 or 1 since it was last written.
    static void WriteAlpha(Trace& trace, Element& e);
    // Brings the list up to the world's objects, keeping what was seen of those still there.
    void Refresh(const std::vector<SceneObject*>& objects);

    std::vector<SceneObject*> objects_;  // as last seen, to tell when they changed
    std::vector<Element> elements_;
};

}  // namespace pa
