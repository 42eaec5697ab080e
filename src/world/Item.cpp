/*
 * Binds an item to its clip and keeps its starting pose, event lists, texts, voice and mouse
 * flags. The constructor records the pose first, then moves to the opening frames and prepares the
 * auxiliary children; RestoreStartPose goes back to that record. AddFriend hands each event list
 * it makes to a registry and keeps plain pointers in the item and, for special lists, in the scene
 * or the shared Engine. InitFriendDefaults and ResolveAllTaskLinks walk those pointers, so they
 * cover just the lists added before they run.
 */
#include "world/Item.h"

#include "engine/CharacterRegistry.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/GameScreens.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "runtime/TextUtil.h"
#include "tasks/Friend.h"
#include "world/Scene.h"
#include "world/Voice.h"

namespace {

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

void PointerOff(rt::Clip& clip) {
    clip.setMouseEnabled(false);
    clip.setMouseChildren(false);
}

// What the constructor does with each auxiliary child.
struct AuxTreatment {
    const char* name;
    bool pointerOff;
    enum { Never, OneFrame, Always } skipState;
    bool hide;
};
// OneFrame sets SkipClipState only on a child with a single frame, so a multi-frame mcDrag does
// not get it, while mcPanel and mcSincro get it whatever their length.
constexpr AuxTreatment kAuxTreatments[] = {
    {"mcDrag", true, AuxTreatment::OneFrame, true},    {"mcFront", true, AuxTreatment::OneFrame, true},
    {"mcBase", true, AuxTreatment::OneFrame, true},    {"mcYBase", false, AuxTreatment::Never, true},
    {"mcTarget", true, AuxTreatment::OneFrame, false}, {"mcPanel", true, AuxTreatment::Always, true},
    {"mcSincro", true, AuxTreatment::Always, true},    {"mcSombra", true, AuxTreatment::Never, false},
    {"mcRoll", false, AuxTreatment::Never, true},
};

rt::Clip* FieldClip(const rt::Clip& clip, const char* field) {
    return clip.get(field).asClip().get();
}

}  // namespace

Item::Item(rt::Clip* clip, const std::string& id, const std::string& tipo) : ID(id), mc(clip), Tipo(tipo) {
    // An item without a clip stops here with its ID, its type and the header's defaults, which is
    // why the methods below test mc first.
    if (!mc) return;
    ExportMovieName = mc->exportName();
    mc->set("Tipo", tipo);
    IsCharacter = mc->childByName("mcBlock") != nullptr;
    auto graph = mc->childByName("mcGraph");
    if (StartsWith(mc->name(), "mcAux") && graph) graph->setAlpha(Host().IsLocal() ? 0.2 : 0);

    if (IsCharacter) {
        LinkMovieCharacter(this);
        mc->setRef<Task>("Task", Engine.DummyTask);
    } else if (auto touch = mc->childByName("mcGraphTouch")) {
        // Alpha 0 leaves the touch area's visible flag on, unlike the branch for play without
        // touch.
        if (Engine.TouchMode) {
            touch->setAlpha(0);
        } else {
            touch->setVisible(false);
        }
    }

    mc->setTabEnabled(false);
    mc->setTabChildren(false);
    AlwaysWalkable =
        (StartsWith(ID, "FLECHA") || StartsWith(mc->name(), "mcFlecha")) && mc->totalFrames() == 1;
    HasFrontCompuesto = false;

    // The pose is read before the gotoAndStop calls below, since a frame change can alter the
    // measured size.
    mc->set("IniXScale", mc->scaleX());
    mc->set("IniYScale", mc->scaleY());
    InitialWidth = StartWidth = mc->width();
    InitialHeight = StartHeight = mc->height();
    StartX = mc->x();
    StartY = mc->y();
    StartXScale = mc->scaleX();
    StartYScale = mc->scaleY();
    StartAlpha = mc->alpha();
    mc->setRef<Item>("Parent", this);

    if (graph && Tipo != "T") {
        mc->setRef<Task>("Task", Engine.DummyTask);
        graph->setRef<Task>("Task", Engine.DummyTask);
        if (mc->gotoAndStop("Escenary")) mc->set("IsPlaying", false);
        if (graph->gotoAndStop(curGraphFrame)) graph->set("IsPlaying", false);
        HideAuxClips();
    }
    // Storing the block in the "mcGraph" field lets Graph() find a drawing through its fallback.
    // This has to come before the Graph() call that sets "Parent".
    if (!graph) {
        if (auto block = mc->childByName("mcBlock")) mc->set("mcGraph", block);
    }
    if (rt::Clip* drawing = Graph()) drawing->setRef<Item>("Parent", this);

    if (Tipo == "T") {
        if (Host().TestVersion())
            mc->addPointerListener(rt::PointerEventType::Click,
                                   [clip = mc](rt::PointerEvent&) { Screens().ClickTerrain(*clip); });
        // Terrain leaves before the loop, so its auxiliary children keep their pointer input,
        // state handling and visibility.
        return;
    }
    for (const AuxTreatment& t : kAuxTreatments) {
        auto aux = mc->childByName(t.name);
        if (!aux) continue;
        if (t.pointerOff) PointerOff(*aux);
        if (t.skipState == AuxTreatment::Always ||
            (t.skipState == AuxTreatment::OneFrame && aux->totalFrames() == 1)) {
            aux->set("SkipClipState", true);
        }
        if (t.hide) aux->setVisible(false);
    }
}

rt::Clip* Item::Graph() const {
    if (!mc) return nullptr;
    // A real child wins; the field counts only when no child has that name.
    if (rt::Clip* graph = mc->childNamed("mcGraph")) return graph;
    return FieldClip(*mc, "mcGraph");
}

rt::Clip* Item::Block() const {
    if (!mc) return nullptr;
    if (auto block = mc->childByName("mcBlock")) return block.get();
    return FieldClip(*mc, "mcBlock");
}

void Item::stopAll(rt::Clip* clip) {
    ::stopAll(clip);
}

void Item::HideAuxClips() {
    if (!mc || Host().TestModeActive()) return;
    for (const char* name : {"mcYBase", "mcFront", "mcBase", "mcDrag", "mcPanel", "mcSincro", "mcRoll"}) {
        if (auto aux = mc->childByName(name)) aux->setVisible(false);
    }
}

// The special names are compared as given, before upper-casing. "MOUSE" and "INVENTORY" are
// replaced by the ID of the scene's object, so the list is filed under that object; without an
// inventory object the name "INVENTORY" itself is kept.
Friend* Item::AddFriend(const std::string& source, const std::optional<std::string>& text1,
                        const std::optional<std::string>& text2) {
    std::string name = source;
    if (name == "ANY") ListensAny = true;
    ::Scene* scene = Engine.curScene;
    if (name == "MOUSE") {
        if (!scene || !scene->MouseItem) return nullptr;
        name = scene->MouseItem->ID;
    } else if (name == "INVENTORY" && scene && scene->InventoryItem) {
        name = scene->InventoryItem->ID;
    }
    auto list = std::make_shared<Friend>(rt::text::Upper(name), text1, text2);
    // With several "S" items in a scene, the list added last becomes StartFriend.
    if (Tipo == "S" && scene) {
        scene->HasStartFriend = true;
        scene->StartFriend = list.get();
    }
    list->Item = this;
    Friends.push_back(list.get());
    ++nFriends;
    // Friends, StartFriend and the Engine fields hold raw pointers, so the registry must take its
    // share before the local shared pointer goes away.
    RegisterFriend(list);
    if (list->Name == "SKIP_INTRO") Engine.SkipIntroFriend = list.get();
    if (list->Name == "NOFRIEND_HANDLE") Engine.NoFriendHandle = list.get();
    return list.get();
}

// Matches exactly, without folding case, although AddFriend passes upper-cased names to the lists
// it makes. The earliest match in Friends wins.
Friend* Item::FindFriend(const std::string& name) const {
    for (Friend* list : Friends) {
        if (list->Name == name) return list;
    }
    return nullptr;
}

// nMessages starts at 1 because slot 1 is the Spanish text, so the first translation raises it to
// 2 and lands in Messages[2].
void Item::AddTranslation(const std::string& text) {
    ++nMessages;
    if (static_cast<int>(Messages.size()) <= nMessages) Messages.resize(nMessages + 1);
    Messages[nMessages] = text;
}

::Voice* Item::CreateVoice(const std::string& name) {
    auto voice = std::make_shared<::Voice>(name);
    // Engine.Voices shares ownership of the voice; the item keeps a plain pointer, and a second
    // call points it at the newer voice.
    Engine.Voices.push_back(voice);
    voice->Index = ++Engine.nVoices;
    Voice = voice.get();
    return Voice;
}

std::string Item::CurText() const {
    const int lang = Engine.LanguageIndex;
    // An untranslated language falls through to slot 1: with LanguageIndex 3 and nMessages 2, the
    // result is Messages[1], or an empty string if that slot does not exist.
    if (lang >= 1 && nMessages >= lang && lang < static_cast<int>(Messages.size())) {
        return Messages[lang];
    }
    return Messages.size() > 1 ? Messages[1] : std::string();
}

// Only flags change here. Without a MouseFriend the panel is still marked for refresh, but
// HasMouseEvents stays as it was; force marks the panel again even when events are already on.
void Item::AddMouseEvents(bool force) {
    if (!MouseFriend) {
        RefreshPanel = true;
        return;
    }
    if (!HasMouseEvents || force) {
        HasMouseEvents = true;
        RefreshPanel = true;
    }
}

void Item::RemoveMouseEvents(bool force) {
    if (HasMouseEvents || force) {
        HasMouseEvents = false;
        RefreshPanel = false;
    }
    // Set even when there was nothing to remove, and not cleared by AddMouseEvents.
    MouseEventsRemoved = true;
}

void Item::AddFriendLink(Item* target, Item* drag, Friend* list) {
    FriendLinks.push_back(std::make_shared<EventBinding>(target, drag, list));
    ++nFriendLinks;
}

bool Item::HasClickListener() const {
    if (!mc) return false;
    // For an item without an mcGraph child, Graph() can give the block the constructor stored, so
    // a handler there counts too.
    for (rt::Clip* clip : {mc.get(), mc->childByName("mcGraphTouch").get(), Graph()}) {
        if (clip && clip->hasPointerListener(rt::PointerEventType::Click)) return true;
    }
    return false;
}

// An item whose position, size and x scale already match exactly is left alone, including its
// current frame. Otherwise the scales are written after width and height, so the saved scales have
// the last word.
void Item::RestoreStartPose() {
    if (!mc) return;
    if (mc->x() == StartX && mc->y() == StartY && mc->width() == StartWidth && mc->height() == StartHeight &&
        mc->scaleX() == StartXScale) {
        return;
    }
    mc->setX(StartX);
    mc->setY(StartY);
    mc->setWidth(StartWidth);
    mc->setHeight(StartHeight);
    mc->setScaleX(StartXScale);
    mc->setScaleY(StartYScale);
    mc->setAlpha(StartAlpha);
    // A character's frames are on its own clip, those of other items on the mcGraph child; without
    // that child no frame is changed.
    rt::Clip* posed = IsCharacter ? mc.get() : mc->childByName("mcGraph").get();
    if (posed) {
        posed->gotoAndStop(InitialFrame);
        posed->set("IsPlaying", false);
    }
}

// When several lists carry the same flag, the last one in Friends takes the Engine slot.
void Item::InitFriendDefaults() {
    for (Friend* list : Friends) {
        if (list->IsDefaultFriend) Engine.SkipIntroFriend = list;
        if (list->NoFriendHandle) Engine.NoFriendHandle = list;
        for (Task* task : list->Tasks) {
            // Makes both wait fields agree, a positive WaitFramesAtEnd winning: 5 and 12 become 5
            // and 5, while 0 and 12 become 12 and 12.
            if (task->WaitFramesAtEnd > 0) {
                task->EndWaitFrames = task->WaitFramesAtEnd;
            } else {
                task->WaitFramesAtEnd = task->EndWaitFrames;
            }
        }
    }
}

// Stops at the first list that reports -2, leaving later lists unresolved; other results are
// ignored.
int Item::ResolveAllTaskLinks() {
    for (Friend* list : Friends) {
        if (list->ResolveTaskLinks() == -2) return -2;
    }
    return 0;
}
