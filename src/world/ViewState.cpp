#include "world/ViewState.h"

#include "engine/Engine.h"
#include "runtime/Clip.h"
#include "world/Scene.h"

void SaveViewState(Scene& scene) {
    rt::Clip* c = scene.Movie;
    if (!c) return;
    c->setMouseEnabled(false);
    c->setMouseChildren(false);
    scene.CurrentX = c->x();
    scene.CurrentY = c->y();
    scene.CurrentXScale = c->scaleX();
    scene.CurrentYScale = c->scaleY();
    scene.NewVersionSube = Engine.NewVersion;
}

void RestoreViewState(Scene& scene) {
    rt::Clip* c = scene.Movie;
    if (!c) return;
    c->setY(scene.CurrentY);
    c->setX(scene.CurrentX);
    c->setScaleX(scene.CurrentXScale);
    c->setScaleY(scene.CurrentYScale);
    scene.NewVersionSube = Engine.NewVersion;
    c->setMouseEnabled(true);
    c->setMouseChildren(true);
}
