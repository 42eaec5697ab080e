// The least a program of the game's drawing libraries does: one line of
// accented and Cyrillic text laid out with Pango and drawn with Cairo into an
// 800 x 500 image, then the end. The baseline of the headless start.

#include <cairo.h>
#include <pango/pangocairo.h>

int main() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 500);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans 15");
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, "Nueva partida · Новая игра", -1);
    cairo_set_source_rgb(cr, 0, 0, 0);
    pango_cairo_show_layout(cr, layout);
    cairo_surface_flush(surface);
    const int drawn = cairo_image_surface_get_data(surface)[0];
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return drawn == 255 ? 0 : 1;
}
