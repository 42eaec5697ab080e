#include "runtime/TextLayout.h"

#include <cairo.h>
#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "runtime/Damage.h"

#if defined(__SANITIZE_ADDRESS__)
// Libraries that are not ours and keep memory until exit on purpose:
// fontconfig its font caches, D-Bus (which SDL starts for the desktop) its
// connection. This is the program's one suppression list: add to it here
// rather than define another.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
#endif

namespace rt {

TextStyle StyleOf(const TextField& f) {
    TextStyle s;
    s.font = f.font();
    s.size = f.size();
    s.bold = f.bold();
    s.align = f.align();
    s.wrapWidth = f.wordWrap() ? std::max(1.0, f.width() - 2 * TextField::kGutter) : 0;
    return s;
}

PangoLayout* CreateTextLayout(cairo_t* cr, const std::string& text, const TextStyle& style) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoContext* ctx = pango_layout_get_context(layout);
    // Unhinted metrics: the same sizes on every surface and at every scale.
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(ctx, fo);
    cairo_font_options_destroy(fo);
    pango_layout_context_changed(layout);

    PangoFontDescription* fd =
        pango_font_description_from_string(style.font.empty() ? "DejaVu Sans" : style.font.c_str());
    pango_font_description_set_absolute_size(fd, std::max(1.0, style.size) * PANGO_SCALE);
    pango_font_description_set_weight(fd, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);

    if (style.wrapWidth > 0) {
        pango_layout_set_width(layout, static_cast<int>(style.wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_alignment(layout, style.align == TextAlign::Center  ? PANGO_ALIGN_CENTER
                                       : style.align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                         : PANGO_ALIGN_LEFT);
    // Text from outside may be broken UTF-8; Pango refuses such text whole.
    if (g_utf8_validate(text.c_str(), static_cast<gssize>(text.size()), nullptr)) {
        pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    } else {
        gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
        pango_layout_set_text(layout, valid, -1);
        g_free(valid);
    }
    return layout;
}

TextMetrics MeasureText(const std::string& text, const TextStyle& style) {
    static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    static cairo_t* cr = cairo_create(surface);
    TextMetrics m;
    PangoLayout* layout = CreateTextLayout(cr, text, style);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    m.height = double(logical.height) / PANGO_SCALE;
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
        PangoRectangle line;
        pango_layout_iter_get_line_extents(it, nullptr, &line);
        TextLineInfo info;
        info.y = double(line.y) / PANGO_SCALE;
        info.height = double(line.height) / PANGO_SCALE;
        info.width = double(line.width) / PANGO_SCALE;
        m.width = std::max(m.width, info.width);
        m.lines.push_back(info);
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    g_object_unref(layout);
    return m;
}

double DrawOffsetX(const TextField& f, double layoutWidth) {
    if (f.wordWrap()) return TextField::kGutter;  // the layout aligns within the wrap width itself
    switch (f.align()) {
        case TextAlign::Left:
            return TextField::kGutter;
        case TextAlign::Center:
            return (f.width() - layoutWidth) / 2;
        case TextAlign::Right:
            return f.width() - TextField::kGutter - layoutWidth;
    }
    return TextField::kGutter;
}

// The selected part of the text laid out at (x, y): a highlight behind
// each of its runs, line by line.
void DrawSelection(cairo_t* cr, PangoLayout* layout, const TextField& f, double x, double y, double alpha) {
    const int begin = static_cast<int>(f.selectionBegin()), end = static_cast<int>(f.selectionEnd());
    cairo_set_source_rgba(cr, 0x33 / 255.0, 0x66 / 255.0, 0xCC / 255.0, 0.6 * alpha);
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
        PangoRectangle line;
        pango_layout_iter_get_line_extents(it, nullptr, &line);
        int* ranges = nullptr;
        int n = 0;
        pango_layout_line_get_x_ranges(pango_layout_iter_get_line_readonly(it), begin, end, &ranges, &n);
        for (int k = 0; k < n; ++k)
            cairo_rectangle(cr, x + static_cast<double>(ranges[2 * k]) / PANGO_SCALE,
                            y + static_cast<double>(line.y) / PANGO_SCALE,
                            static_cast<double>(ranges[2 * k + 1] - ranges[2 * k]) / PANGO_SCALE,
                            static_cast<double>(line.height) / PANGO_SCALE);
        g_free(ranges);
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    cairo_fill(cr);
}

namespace {

// Generations (frames) a field's layout is kept without the field being
// drawn: what a scene shows keeps its layouts from frame to frame, while
// the fields of scenes left behind let theirs go.
constexpr uint64_t kKeptIdleGenerations = 64;

struct KeptLayout;
// Every kept layout, least recently drawn first. Plain pointers: the list
// is never destroyed, so fields that outlive the program's statics still
// unlink their layouts safely.
struct KeptLayoutList {
    KeptLayout* oldest = nullptr;
    KeptLayout* newest = nullptr;
};
constinit KeptLayoutList gKeptLayouts;

// A field's layout kept between paints. Pango lays it out again whenever it
// is told of the drawing's transform, even an unchanged one; so it is told
// only when the transform or the target's font options differ from the
// ones it was last laid out for. It is owned by its field (which drops it
// when the text or format changes) and stays in gKeptLayouts while it
// lives; its field is told to drop it once idle (LetGoOfIdleLayouts, as
// fields are drawn).
struct KeptLayout : TextField::PaintCache {
    const TextField& field;  // its owner, which stays where it is (a clip holds it)
    PangoLayout* layout;
    cairo_matrix_t matrix{};
    cairo_font_options_t* options = cairo_font_options_create();
    uint64_t drawnIn = 0;  // the generation its field was last drawn in
    KeptLayout* older = nullptr;
    KeptLayout* newer = nullptr;

    KeptLayout(const TextField& f, PangoLayout* l) : field(f), layout(l) { link(); }
    ~KeptLayout() override {
        unlink();
        cairo_font_options_destroy(options);
        g_object_unref(layout);
    }
    KeptLayout(const KeptLayout&) = delete;
    KeptLayout& operator=(const KeptLayout&) = delete;

    // Its field is drawn now: it becomes the newest.
    void drawn() {
        drawnIn = DamageTracker::generation();
        unlink();
        link();
    }
    void link() {
        older = gKeptLayouts.newest;
        (older ? older->newer : gKeptLayouts.oldest) = this;
        gKeptLayouts.newest = this;
    }
    void unlink() {
        (older ? older->newer : gKeptLayouts.oldest) = newer;
        (newer ? newer->older : gKeptLayouts.newest) = older;
        older = newer = nullptr;
    }

    // Tells the layout of cr's transform and target when they changed since
    // the last call; `known`: the layout was just made on cr.
    void update(cairo_t* cr, bool known) {
        cairo_matrix_t now;
        cairo_get_matrix(cr, &now);
        cairo_font_options_t* target = cairo_font_options_create();
        cairo_surface_get_font_options(cairo_get_target(cr), target);
        const bool same = now.xx == matrix.xx && now.yx == matrix.yx && now.xy == matrix.xy &&
                          now.yy == matrix.yy && now.x0 == matrix.x0 && now.y0 == matrix.y0 &&
                          cairo_font_options_equal(target, options);
        if (!known && !same) pango_cairo_update_layout(cr, layout);
        matrix = now;
        cairo_font_options_destroy(options);
        options = target;
    }
};

// Drops the layouts of the fields not drawn for kKeptIdleGenerations.
void LetGoOfIdleLayouts() {
    const uint64_t now = DamageTracker::generation();
    while (gKeptLayouts.oldest && gKeptLayouts.oldest->drawnIn + kKeptIdleGenerations < now)
        gKeptLayouts.oldest->field.keepPaintCache(nullptr);  // unlinks it
}

PangoLayout* FieldLayout(cairo_t* cr, const TextField& f) {
    PangoLayout* layout = nullptr;
    if (auto* kept = dynamic_cast<KeptLayout*>(f.paintCache())) {
        kept->update(cr, false);
        kept->drawn();
        layout = kept->layout;
    } else {
        auto made = std::make_unique<KeptLayout>(f, CreateTextLayout(cr, f.text(), StyleOf(f)));
        made->update(cr, true);
        made->drawn();
        layout = made->layout;
        f.keepPaintCache(std::move(made));
    }
    LetGoOfIdleLayouts();
    return layout;
}

}  // namespace

namespace {

// Pango and cairo find their fonts by the bytes of the drawing's transform,
// so a -0 (the turn of an unturned clip) would make a second copy of each
// font, with glyph caches of its own, beside the one text is measured with.
// The same transform with its zeros made +0 draws the same pixels.
void UnsignZeros(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    double* scales[] = {&m.xx, &m.yx, &m.xy, &m.yy};
    bool negativeZero = false;
    for (double* v : scales)
        if (*v == 0 && std::signbit(*v)) *v = 0, negativeZero = true;
    if (negativeZero) cairo_set_matrix(cr, &m);
}

}  // namespace

void DrawTextField(cairo_t* cr, const TextField& f, double alpha) {
    if (f.text().empty()) return;
    auto& lines = f.lines();
    int first = std::clamp(f.scrollV(), 1, std::max(1, static_cast<int>(lines.size()))) - 1;
    double top = lines.empty() ? 0 : lines[first].y;
    cairo_save(cr);
    UnsignZeros(cr);
    cairo_rectangle(cr, 0, 0, f.width(), f.height());
    cairo_clip(cr);
    PangoLayout* layout = FieldLayout(cr, f);
    const double x = DrawOffsetX(f, f.textWidth()), y = TextField::kGutter - top;
    if (f.hasSelection()) DrawSelection(cr, layout, f, x, y, alpha);
    uint32_t c = f.color();
    cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                          alpha);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
}

}  // namespace rt
