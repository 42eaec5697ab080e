#pragma once
// All pointer input of the game: a release handler and a press handler. The release tests, in one fixed
// order, every screen that can lie in front and serves the first control under the pointer; several screens
// swallow every release while they show. Only a release no screen claims becomes a game click: the inventory
// bar, then the scene's items from the front down, then the walk area.
//
// The handlers of the title, options, hint, menu, dialog and end screens live
// with those screens: each registers itself here by its handler name. A
// control whose handler is not registered is still served (the release ends
// there), it just does nothing.

#include <functional>
#include <string>

#include "runtime/Geometry.h"

namespace rt {
class Clip;
class Stage;
}  // namespace rt
class Item;

using ControlHandler = std::function<void(rt::Clip& control)>;
void SetControlHandler(const std::string& handlerName, ControlHandler handler);
void ClearControlHandlers();

// The release and press handlers.
void OnMouseUp();
void OnMouseDown();

// The root frame set-up adds the release listener once; the engine set-up
// adds the press listener, and halting the engine removes it. They listen on
// the stage, which hears every pointer event, also on a spot nothing covers.
void AttachReleaseHandler(rt::Stage& stage);
void AttachPressHandler(rt::Stage& stage);
void RemovePressHandler();
void DetachPointerHandlers();

// The scene hit test of a game click, and its two gates.
void ClickUnderPointer();
void ClickItem(rt::Clip& graph, Item& item);
void ClickTerrain(rt::Clip& walkRange);
// The click listener of a terrain object's clip (test builds): ClickTerrain,
// unless the release behind the click already tapped the walk area.
void ClickTerrainClip(rt::Clip& clip);

// The item clip's shape that takes taps: its mcGraphTouch, else its mcGraph's
// mcGraphTouch, else its mcGraph (null without one).
rt::Clip* TouchShape(rt::Clip& itemClip);
// The clip of the current scene's item that a game click at the stage point
// reaches: the frontmost shown item clip with a tap list whose touch shape
// holds the point; null when the click falls through to the ground.
rt::Clip* SceneItemClipAt(rt::Point p);

void ShowSkipIntroText();
void HideSkipIntroText();
