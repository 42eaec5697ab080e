#include "frontend/Legibility.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "engine/Engine.h"
#include "frontend/ScriptPlayer.h"
#include "runtime/Damage.h"
#include "runtime/Painter.h"
#include "runtime/Stage.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace legibility {

namespace {

// A step in some colour channel that a player sees, and one that reads plainly.
constexpr int kSeenStep = 40;
constexpr int kPlainStep = 100;
// The ground of a text: the box of its letters widened by kMargin px all
// round. A pixel of it farther than kGroundStep from the ground's own colour
// belongs to another drawing (the edge of its box, say); more than kStray of
// them and the text touches or crosses that drawing.
constexpr double kMargin = 2;
constexpr int kGroundStep = 40;
constexpr int kStray = 4;
// More of a text's letters than this hidden under a drawing and it is not read whole.
constexpr double kHiddenShare = 0.1;

std::string Quoted(const rt::Clip& clip) {
    return clip.path() + " (\"" + clip.textField()->text() + "\")";
}

std::string Box(const rt::Rect& r) {
    std::ostringstream s;
    s << "(" << std::lround(r.x) << ", " << std::lround(r.y) << ", " << std::lround(r.width) << " x "
      << std::lround(r.height) << ")";
    return s.str();
}

bool Below(const rt::Clip* clip, const rt::Clip* ancestor) {
    for (const rt::Clip* c = clip; c; c = c->parent())
        if (c == ancestor) return true;
    return false;
}

// Visible itself and through every ancestor; a clip of opacity 0 still takes
// taps (the dialog's answer areas).
bool Live(const rt::Clip& clip) {
    for (const rt::Clip* c = &clip; c; c = c->parent())
        if (!c->visible()) return false;
    return true;
}

void Collect(const rt::Clip& clip, std::vector<PlacedText>& out) {
    if (!Shown(clip)) return;
    if (const rt::TextField* f = clip.textField(); f && !f->text().empty()) {
        const double g = rt::TextField::kGutter, slack = 0.5;
        bool cut = false;
        std::optional<rt::Rect> ink;
        for (const rt::TextLineInfo& line : f->lines()) {
            const double x = f->align() == rt::TextAlign::Left     ? g
                             : f->align() == rt::TextAlign::Center ? (f->width() - line.width) / 2
                                                                   : f->width() - g - line.width;
            const rt::Rect r{x, g + line.y, line.width, line.height};
            cut = cut || r.x < -slack || r.right() > f->width() + slack || r.bottom() > f->height() + slack;
            const double top = r.y, bottom = std::min(r.bottom(), f->height());
            const double left = std::max(0.0, r.x), right = std::min(r.right(), f->width());
            if (bottom > top && right > left) {
                const rt::Rect shown{left, top, right - left, bottom - top};
                ink = ink ? ink->united(shown) : shown;
            }
        }
        const rt::Matrix m = clip.globalMatrix();
        const double scale = std::sqrt(m.c * m.c + m.d * m.d);  // how tall a unit upright stands
        if (ink) out.push_back({&clip, m.apply(*ink), f->size() * scale, cut});
    }
    for (const rt::ClipPtr& child : clip.children())
        if (child && !child->maskedClip()) Collect(*child, out);
}

// ---- what the stage shows ----------------------------------------------------

// One row of a stage image: premultiplied ARGB words in native
// (little-endian) order, opaque on the stage, so blue, green, red bytes.
struct Pixels {
    const rt::Painter& p;
    const uint8_t* row(int y) const { return p.data() + size_t(y) * p.stride(); }
};

// The largest step between two pixels in one colour channel.
inline int Step(const uint8_t* a, const uint8_t* b) {
    const int d0 = std::abs(a[0] - b[0]), d1 = std::abs(a[1] - b[1]), d2 = std::abs(a[2] - b[2]);
    return std::max(d0, std::max(d1, d2));
}

struct PixelBox {
    int x0, y0, x1, y1;  // x1, y1 exclusive
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The whole pixels of r on the stage.
PixelBox OnStage(const rt::Rect& r) {
    return {std::max(0, int(std::floor(r.x))), std::max(0, int(std::floor(r.y))),
            std::min(int(rt::Stage::kWidth), int(std::ceil(r.right()))),
            std::min(int(rt::Stage::kHeight), int(std::ceil(r.bottom())))};
}

// Where the text's letters are drawn, and how far they stand out from what
// lies under them (their strongest step).
struct Letters {
    PixelBox box{0, 0, 0, 0};
    int contrast = 0;
};

Letters Drawn(const PixelBox& area, const Pixels& full, const Pixels& bare) {
    constexpr int kEdge = 24;  // antialiased edges of the letters count
    Letters l;
    PixelBox& b = l.box;
    for (int y = area.y0; y < area.y1; ++y) {
        const uint8_t* f = full.row(y) + size_t(area.x0) * 4;
        const uint8_t* g = bare.row(y) + size_t(area.x0) * 4;
        for (int x = area.x0; x < area.x1; ++x, f += 4, g += 4) {
            const int step = Step(f, g);
            if (step > l.contrast) l.contrast = step;
            if (step < kEdge) continue;
            if (b.empty()) {
                b = {x, y, x + 1, y + 1};
            } else {
                b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x + 1), std::max(b.y1, y + 1)};
            }
        }
    }
    return l;
}

// The ground's own colour (its commonest) and how many of its pixels are of
// another drawing.
struct Ground {
    uint8_t colour[3] = {0, 0, 0};  // blue, green, red
    int strays = 0;
};

Ground GroundOf(const PixelBox& box, const Pixels& bare) {
    Ground g;
    // Colours counted in 32 levels a channel; the bins touched are cleared after.
    static std::vector<int> bins(1 << 15);
    std::vector<int> touched;
    int best = -1;
    for (int y = box.y0; y < box.y1; ++y) {
        const uint8_t* c = bare.row(y) + size_t(box.x0) * 4;
        for (int x = box.x0; x < box.x1; ++x, c += 4) {
            const int key = (c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3);
            if (bins[key]++ == 0) touched.push_back(key);
            if (best < 0 || bins[key] > bins[best]) best = key;
        }
    }
    for (int key : touched) bins[key] = 0;
    if (best < 0) return g;
    g.colour[0] = uint8_t((best >> 10 & 31) << 3 | 4);
    g.colour[1] = uint8_t((best >> 5 & 31) << 3 | 4);
    g.colour[2] = uint8_t((best & 31) << 3 | 4);
    for (int y = box.y0; y < box.y1; ++y) {
        const uint8_t* c = bare.row(y) + size_t(box.x0) * 4;
        for (int x = box.x0; x < box.x1; ++x, c += 4) g.strays += Step(c, g.colour) > kGroundStep;
    }
    return g;
}

// How opaque a clip is drawn: its alpha times its ancestors'.
double Opacity(const rt::Clip& clip) {
    double alpha = 1;
    for (const rt::Clip* c = &clip; c; c = c->parent()) alpha *= std::clamp(c->alpha(), 0.0, 1.0);
    return alpha;
}

// How far the letters stand out from their ground as a player sees them: the
// step between the text's colour and the ground, faded with the text, and no
// more than the letters' strongest pixels show (a thin stroke of a small
// letter covers about half a pixel, so twice those).
int Plainness(const PlacedText& t, const Letters& l, const Ground& g) {
    const uint32_t c = t.clip->textField()->color();
    const uint8_t colour[3] = {uint8_t(c & 0xFF), uint8_t(c >> 8 & 0xFF), uint8_t(c >> 16 & 0xFF)};
    return int(std::min(Step(colour, g.colour) * Opacity(*t.clip), 2.0 * l.contrast));
}

// Two boxes that share more than a pixel each way.
bool Overlap(const rt::Rect& a, const rt::Rect& b) {
    const double w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
    const double h = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
    return w > 1 && h > 1;
}

// The share of a text's letters that the drawings of its own scene hide (a
// title under the scene's picture): the solid pixels of the text drawn alone
// where the scene, drawn alone, shows nothing more with its texts than
// without. Overlays over the scene (a panel, the bar) hide nothing here.
double HiddenByItsScene(const PlacedText& t, const PixelBox& area, const Pixels& scene,
                        const Pixels& sceneBare) {
    const uint32_t c = t.clip->textField()->color();
    const uint8_t colour[3] = {uint8_t(c & 0xFF), uint8_t(c >> 8 & 0xFF), uint8_t(c >> 16 & 0xFF)};
    const uint8_t black[3] = {0, 0, 0}, white[3] = {255, 255, 255};
    const bool onBlack = Step(colour, black) >= Step(colour, white);
    const uint8_t* ground = onBlack ? black : white;
    rt::Painter alone(area.x1 - area.x0, area.y1 - area.y0);
    alone.renderClip(*t.clip, rt::Matrix::translation(-area.x0, -area.y0) * t.clip->globalMatrix(),
                     onBlack ? 0x000000 : rt::Painter::kWhite);
    const int solid = Step(colour, ground) * 3 / 4;
    int letters = 0, hidden = 0;
    for (int y = area.y0; y < area.y1; ++y) {
        const uint8_t* a = alone.data() + size_t(y - area.y0) * alone.stride();
        const uint8_t* f = scene.row(y) + size_t(area.x0) * 4;
        const uint8_t* b = sceneBare.row(y) + size_t(area.x0) * 4;
        for (int x = area.x0; x < area.x1; ++x, a += 4, f += 4, b += 4) {
            if (solid <= 0 || Step(a, ground) < solid) continue;
            ++letters;
            hidden += Step(f, b) < 4;
        }
    }
    return letters ? double(hidden) / letters : 0;
}

// ---- the controls that take taps ---------------------------------------------

struct Control {
    std::string name;
    rt::Rect box;
    std::vector<const rt::Clip*> own;  // the clips whose texts are its captions
};

// Scene items that lead on or back, turn a page, close an overlay or go on
// with the story.
bool IsControlId(const std::string& id) {
    for (const char* prefix : {"FLECHA", "BOTON_", "CLOSE_", "PAGE_FORWARD_", "PAGE_BACKWARD_"})
        if (id.rfind(prefix, 0) == 0) return true;
    for (const char* part : {"ARROW_", "_ARROW", "_NEXT_PAGE", "_PREV_PAGE"})
        if (id.find(part) != std::string::npos) return true;
    return false;
}

// The root's controls, each with the clip that holds its own captions when
// that is not the control itself (the dialog's answer areas lie over their
// answers).
struct RootControl {
    const char* path;
    const char* own = nullptr;
};

const std::vector<RootControl> kRootControls = {
    {"mcHintButton"},
    {"mcSetupGame"},
    {"btnAudio"},
    {"mcDialogWindow.mcOption1Button", "mcDialogWindow.mcOption1"},
    {"mcDialogWindow.mcOption2Button", "mcDialogWindow.mcOption2"},
    {"mcDialogWindow.mcOption3Button", "mcDialogWindow.mcOption3"},
    {"mcMenuInv.mcOpcion1"},
    {"mcMenuInv.mcOpcion2"},
    {"mcMenuInv.mcOpcion3"},
    {"mcMenuInv.mcOpcion4"},
    {"mcIntroHint.mcVolver"},
    {"mcIntroHint.mcHint"},
    {"mcViewHint.mcAux"},
    {"mcNoInternet.mcVolver"},
    {"mcTestAd.mcCompleted"},
    {"mcTestAd.mcClose"},
    {"mcExit.mcPrivacyButton"},
    {"mcExit.mcPrivacyOptionsButton"},
    {"mcExit.mcExit"},
    {"mcExit.mcEfectoSonido"},
    {"mcExit.mcSonidoAmbiental"},
    {"mcExit.mcShortTimeCheck"},
    {"mcExit.mcNormalTimeCheck"},
    {"mcExit.mcLongTimeCheck"},
    {"mcExit.mcAutoSave"},
    {"mcExit.mcContinue"},
    {"mcExit.mcSave"},
    {"mcExit.mcBugButton"},
};

// The clips that lie over the scene and the bar without taking every tap.
const char* const kCovers[] = {"mcDialogWindow", "mcScreen", "mcPerdiste", "mcIngresoCodigo"};

// The windows that take every tap while they show, topmost first: below the
// first one shown, nothing else takes taps.
const char* const kWindows[] = {"mcTestAd", "mcNoInternet", "mcViewHint", "mcIntroHint", "mcExit.mcSave"};

rt::ClipPtr AtPath(const rt::Clip& root, const std::string& path) {
    const size_t dot = path.find('.');
    rt::ClipPtr head = root.childByName(path.substr(0, dot));
    if (!head || dot == std::string::npos) return head;
    return head->descendant(path.substr(dot + 1));
}

void AddControl(std::vector<Control>& out, std::string name, const rt::Clip& clip, const rt::Clip* own) {
    if (!Live(clip)) return;
    auto box = frontend::VisibleStageBounds(clip);
    if (box) out.push_back({std::move(name), *box, {&clip, own ? own : &clip}});
}

// The window that takes every tap now, or null.
const rt::Clip* TopWindow(const rt::Clip& root) {
    for (const char* path : kWindows)
        if (rt::ClipPtr w = AtPath(root, path); w && Live(*w))
            return path == std::string("mcExit.mcSave") ? w->parent() : w.get();
    return nullptr;
}

std::vector<Control> Controls(const rt::Clip& root, const rt::Clip* window) {
    std::vector<Control> out;
    for (const RootControl& rc : kRootControls) {
        rt::ClipPtr clip = AtPath(root, rc.path);
        if (!clip || (window && !Below(clip.get(), window))) continue;
        rt::ClipPtr own = rc.own ? AtPath(root, rc.own) : nullptr;
        AddControl(out, rc.path, *clip, own.get());
    }
    if (window) return out;
    // The dialog window and the task screens lie over the scene and the bar:
    // what they cover is not seen.
    std::vector<std::pair<const rt::Clip*, rt::Rect>> covers;
    for (const char* path : kCovers)
        if (rt::ClipPtr c = AtPath(root, path); c && Live(*c))
            if (auto box = frontend::VisibleStageBounds(*c)) covers.push_back({c.get(), *box});
    auto covered = [&](const rt::Clip& clip, const rt::Rect& box) {
        return std::any_of(covers.begin(), covers.end(),
                           [&](const auto& c) { return !Below(&clip, c.first) && Overlap(box, c.second); });
    };
    // The bar takes taps on its boxes.
    for (int k = 1; k <= 28; ++k) {
        const std::string name = "mcBox" + std::to_string(k);
        rt::ClipPtr box = root.childByName(name);
        rt::ClipPtr fondo = box ? box->childByName("mcFondo") : nullptr;
        if (fondo) AddControl(out, name, *fondo, box.get());
    }
    if (Scene* scene = Engine.curScene) {
        for (int k = 1; k <= scene->nItems && k < int(scene->Items.size()); ++k) {
            const Item* item = scene->Items[k];
            if (!item || !item->mc || !IsControlId(item->ID) || !item->HasMouseEvents ||
                item->MouseClickBlocked)
                continue;
            rt::ClipPtr graph = item->mc->childByName("mcGraph");
            if (Live(*item->mc)) AddControl(out, item->ID, graph ? *graph : *item->mc, item->mc);
        }
    }
    std::erase_if(out, [&](const Control& c) { return covered(*c.own.front(), c.box); });
    return out;
}

// A pop-up caption covers what its whole bubble covers.
std::optional<rt::Rect> Bubble(const rt::Clip& root, const rt::Clip& text) {
    for (const rt::Clip* c = &text; c && c->parent(); c = c->parent())
        if (c->parent() == &root && c->name().rfind("mcPopUp", 0) == 0)
            return frontend::VisibleStageBounds(*c);
    return std::nullopt;
}

// The bar's drag copy of an item lies exactly over its box copy: the two
// draw as one.
bool Copies(const PlacedText& a, const PlacedText& b) {
    return a.clip->textField()->text() == b.clip->textField()->text() && std::abs(a.ink.x - b.ink.x) < 1 &&
           std::abs(a.ink.y - b.ink.y) < 1;
}

rt::Rect ToRect(const PixelBox& b) {
    return {double(b.x0), double(b.y0), double(b.x1 - b.x0), double(b.y1 - b.y0)};
}

// ---- right exceptions -------------------------------------------------------

// The scenes that tell the story: the introduction, the cut-scenes, the
// ending and the bonus chapter's opening and closing.
bool TellsTheStory(const Scene& scene) {
    for (const char* name : {"CUARTO_ANI_", "CUARTO_INTRO", "CUARTO_FINAL", "CUARTO_PREMIUM_INTRO",
                             "CUARTO_PREMIUM_GIRL_FINAL_ANIMATION"})
        if (scene.Name.rfind(name, 0) == 0) return true;
    return false;
}

// The release number in the corner is a mark for testers, not a text of the
// game: the advertising steps tint it grey, dark blue or dark red to tell
// how an advert was asked for, so it may stand faint on the bar.
bool TestersMark(const rt::Clip& root, const rt::Clip& text) {
    return text.parent() == &root && text.name() == "txtVersion";
}

// The overlays that darken a scene while the room's light is off; on the
// television wall two of them let a light through.
bool IsDarkness(const std::string& id) {
    return id.find("DARKNESS") != std::string::npos || id == "TV_CURTAINS_LIGHT" || id == "TV_WINDOW_LIGHT";
}

// With the room's light off, a darkness overlay lies over the room's things:
// their labels show as faintly as the things themselves, as the dark room
// should. A cut-scene's words and every control's caption are read in any
// light, and lie above the darkness.
bool FaintInTheDark(const rt::Clip& text, const rt::Rect& letters) {
    const Scene* scene = Engine.curScene;
    if (!scene || TellsTheStory(*scene)) return false;
    for (int k = 1; k <= scene->nItems && k < int(scene->Items.size()); ++k) {
        const Item* item = scene->Items[k];
        if (!item || !item->mc || !IsDarkness(item->ID) || Below(&text, item->mc)) continue;
        rt::ClipPtr graph = item->mc->childByName("mcGraph");
        if (!graph || !Shown(*graph)) continue;
        auto dark = frontend::VisibleStageBounds(*graph);
        if (dark && dark->x <= letters.x && dark->y <= letters.y && dark->right() >= letters.right() &&
            dark->bottom() >= letters.bottom())
            return true;
    }
    return false;
}

// A label hidden in the dark is not read, but the words of a scene that tells
// the story must be, whatever the light, once they are drawn at more than
// half strength (words fading in or out are not there yet, or any more).
bool MustBeRead(const PlacedText& t) {
    const Scene* scene = Engine.curScene;
    return scene && scene->Movie && TellsTheStory(*scene) && Below(t.clip, scene->Movie) &&
           Opacity(*t.clip) > 0.5;
}

// A button may be drawn apart from its tap area (the cut-scenes' buttons slide
// in with their picture): a text wholly inside a control's tap area is its
// caption.
bool Inside(const rt::Rect& letters, const rt::Rect& box) {
    return letters.x >= box.x && letters.y >= box.y && letters.right() <= box.right() &&
           letters.bottom() <= box.bottom();
}

}  // namespace

bool Shown(const rt::Clip& clip) {
    for (const rt::Clip* c = &clip; c; c = c->parent())
        if (!c->visible() || c->alpha() <= 0) return false;
    return true;
}

std::vector<PlacedText> ShownTexts(const rt::Clip& clip) {
    std::vector<PlacedText> out;
    Collect(clip, out);
    return out;
}

namespace {

// Below one clip only its part of the stage is drawn.
rt::DamageRegion PartToDraw(const rt::Clip* within) {
    if (within)
        if (auto box = frontend::VisibleStageBounds(*within)) {
            const PixelBox b = OnStage({box->x - 8, box->y - 8, box->width + 16, box->height + 16});
            return {false, {{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}}};
        }
    return {true, {}};
}

// Where each text's letters are drawn and how plainly: against the stage
// with no text at all where it lies apart from the others, else against
// the stage without it alone.
std::vector<Letters> DrawnLetters(const rt::Clip& root, const rt::DamageRegion& part,
                                  const std::vector<PlacedText>& texts, const Pixels& fp, const Pixels& bp,
                                  rt::Painter& alone) {
    std::vector<Letters> letters(texts.size());
    bool aloneDrawn = false;
    for (size_t i = 0; i < texts.size(); ++i) {
        const PixelBox area = OnStage(texts[i].ink);
        if (area.empty()) continue;
        const bool apart = std::none_of(texts.begin(), texts.end(), [&](const PlacedText& o) {
            return &o != &texts[i] && o.ink.intersects(texts[i].ink) && !Copies(o, texts[i]);
        });
        if (apart) {
            letters[i] = Drawn(area, fp, bp);
            continue;
        }
        if (!aloneDrawn) alone.renderRegion(root, part);
        aloneDrawn = true;
        const rt::DamageRegion under{false, {{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0}}};
        auto* clip = const_cast<rt::Clip*>(texts[i].clip);
        clip->setVisible(false);
        alone.renderRegion(root, under);
        letters[i] = Drawn(area, fp, Pixels{alone});
        clip->setVisible(true);
        alone.renderRegion(root, under);
    }
    return letters;
}

// A seen text's size, plainness, share hidden by its own scene (hidden)
// and ground.
void CheckLook(std::vector<std::string>& problems, const rt::Clip& root, const PlacedText& t,
               const Letters& letters, const Pixels& bp, double hidden) {
    const rt::Rect drawn = ToRect(letters.box);
    std::ostringstream size;
    size << std::round(t.size * 10) / 10;
    if (t.size < kSmallestReadable)
        problems.push_back("too small to read (" + size.str() + " px): " + Quoted(*t.clip));
    const rt::Rect around{drawn.x - kMargin, drawn.y - kMargin, drawn.width + 2 * kMargin,
                          drawn.height + 2 * kMargin};
    const Ground ground = GroundOf(OnStage(around), bp);
    if (const int plain = Plainness(t, letters, ground);
        plain < kPlainStep && !FaintInTheDark(*t.clip, drawn) && !TestersMark(root, *t.clip))
        problems.push_back("barely seen (a step of " + std::to_string(plain) + "): " + Quoted(*t.clip));
    if (hidden > kHiddenShare)
        problems.push_back("partly hidden by a drawing of its scene (" +
                           std::to_string(std::lround(hidden * 100)) +
                           "% of its letters): " + Quoted(*t.clip));
    if (ground.strays > kStray)
        problems.push_back("not on a plain ground (" + std::to_string(ground.strays) +
                           " pixels of a drawing in " + Box(around) + "): " + Quoted(*t.clip));
}

// A seen text over a control that is not its own.
void CheckControls(std::vector<std::string>& problems, const rt::Clip& root, const PlacedText& t,
                   const rt::Rect& drawn, const std::vector<Control>& controls) {
    const rt::Rect cover = Bubble(root, *t.clip).value_or(drawn);
    for (const Control& c : controls) {
        if (!Overlap(cover, c.box)) continue;
        if (Inside(drawn, c.box) ||
            std::any_of(c.own.begin(), c.own.end(), [&](const rt::Clip* o) { return Below(t.clip, o); }))
            continue;
        problems.push_back("over a control: " + Quoted(*t.clip) + " lies on " + c.name + " " + Box(c.box));
    }
}

void CheckOverlaps(std::vector<std::string>& problems, const std::vector<PlacedText>& texts,
                   const std::vector<Letters>& letters, const std::vector<size_t>& seen) {
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j) {
            const PlacedText& a = texts[seen[i]];
            const PlacedText& b = texts[seen[j]];
            if (!Overlap(ToRect(letters[seen[i]].box), ToRect(letters[seen[j]].box)) || Copies(a, b))
                continue;
            problems.push_back("texts overlap: " + Quoted(*a.clip) + " and " + Quoted(*b.clip));
        }
}

}  // namespace

std::vector<std::string> Problems(const rt::Clip& root, const rt::Clip* within) {
    std::vector<std::string> problems;
    std::vector<PlacedText> texts = ShownTexts(within ? *within : root);
    // Under a window the scene is its backdrop: what the window covers is
    // not read.
    const rt::Clip* window = TopWindow(root);
    if (const auto area = window ? frontend::VisibleStageBounds(*window) : std::nullopt)
        std::erase_if(texts,
                      [&](const PlacedText& t) { return !Below(t.clip, window) && t.ink.intersects(*area); });
    if (texts.empty()) return problems;
    const rt::DamageRegion part = PartToDraw(within);
    // Stage images kept from call to call: making one costs more than drawing it.
    static rt::Painter full, bare, alone;
    full.renderRegion(root, part);
    bare.renderRegion(root, part, rt::Painter::kWhite, false);
    const Pixels fp{full}, bp{bare};
    const std::vector<Control> controls = Controls(root, window);
    const std::vector<Letters> letters = DrawnLetters(root, part, texts, fp, bp, alone);

    // The current scene drawn alone, with and without its texts, made once
    // a text of it is seen.
    const rt::Clip* movie = Engine.curScene ? Engine.curScene->Movie : nullptr;
    static rt::Painter sceneFull, sceneBare;
    bool sceneDrawn = false;
    auto hiddenShare = [&](const PlacedText& t) {
        if (!movie || !Below(t.clip, movie)) return 0.0;
        if (!sceneDrawn) {
            sceneFull.renderClip(*movie, movie->globalMatrix());
            sceneBare.renderClip(*movie, movie->globalMatrix(), rt::Painter::kWhite, false);
            sceneDrawn = true;
        }
        return HiddenByItsScene(t, OnStage(t.ink), Pixels{sceneFull}, Pixels{sceneBare});
    };

    std::vector<size_t> seen;  // the texts a player sees
    for (size_t i = 0; i < texts.size(); ++i) {
        const PlacedText& t = texts[i];
        if (t.cut) problems.push_back("cut by its field: " + Quoted(*t.clip));
        if (letters[i].contrast < kSeenStep || letters[i].box.empty()) {
            if (MustBeRead(t) && !OnStage(t.ink).empty())
                problems.push_back("not seen (hidden under another drawing): " + Quoted(*t.clip));
            continue;
        }
        seen.push_back(i);
        CheckLook(problems, root, t, letters[i], bp, hiddenShare(t));
        CheckControls(problems, root, t, ToRect(letters[i].box), controls);
    }
    CheckOverlaps(problems, texts, letters, seen);
    return problems;
}

std::string Fingerprint(const rt::Clip& root) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const std::string& s) {
        for (unsigned char ch : s) h = (h ^ ch) * 1099511628211ull;
        h = (h ^ 0xff) * 1099511628211ull;
    };
    auto walk = [&](auto&& self, const rt::Clip& c) -> void {
        if (!c.visible() || c.alpha() <= 0) return;
        std::ostringstream s;
        s << c.name() << ' ' << c.currentFrame() << ' ' << std::lround(c.x()) << ' ' << std::lround(c.y())
          << ' ' << std::lround(c.scaleX() * 100) << ' ' << std::lround(c.scaleY() * 100) << ' '
          << std::lround(c.alpha() * 20);
        if (const rt::TextField* f = c.textField()) s << ' ' << f->text() << ' ' << f->size();
        mix(s.str());
        for (const rt::ClipPtr& child : c.children())
            if (child) self(self, *child);
        mix("}");
    };
    walk(walk, root);
    if (Engine.curScene) mix(Engine.curScene->Name);
    std::ostringstream out;
    out << std::hex << h;
    return out.str();
}

}  // namespace legibility
