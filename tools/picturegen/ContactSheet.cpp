// One sheet with every picture, captioned, and next to the pictures whose
// look the game changes a lot, a second view worked out the way the game
// draws them: the snow after its blend, the track marks over that snow, the
// tree fins as triangles, and the tiling pictures repeated.
#include "Pictures.h"

namespace picturegen {

namespace {

// One cell of the sheet; the thumb is already at its final pixel size.
struct Item {
    Canvas thumb;
    std::string label;
};

// Sizes by the given width-to-height aspect, not the image's own pixels. With limits 130 and 420,
// aspect 6 would be 780 wide, so it becomes 420 x 70.
Canvas fitThumb(const Canvas& img, float aspect, int maxH, int maxW)
{
    float h = (float)maxH, w = h * aspect;
    if (w > maxW) {
        w = (float)maxW;
        h = w / aspect;
    }
    // Very narrow pictures are widened to stay visible and may exceed maxH: aspect 0.05 gives 12 x
    // 240. Once the 300 cap applies, the aspect is no longer kept.
    if (w < 12) {
        w = 12;
        h = std::min(300.f, w / aspect);
    }
    return img.resized(std::max(1, (int)w), std::max(1, (int)h));
}

// The snow as the strips show it: (shade x (1 - texel)) squared.
Canvas snowInGame(const Canvas& tex, float shade)
{
    Canvas out(tex.width(), tex.height());
    for (int y = 0; y < tex.height(); ++y)
        for (int x = 0; x < tex.width(); ++x) {
            const Col& t = tex.px(x, y);
            // The texture acts as darkness: a black texel gives the shade squared (0.85 gives
            // 0.7225), a white one gives 0.
            auto f = [&](float v) {
                float c = clamp01(shade) * (1 - v);
                return c * c;
            };
            out.px(x, y) = rgb(f(t.r), f(t.g), f(t.b));
        }
    return out;
}

Canvas tiled(const Canvas& tex, int nx, int ny)
{
    Canvas out(tex.width() * nx, tex.height() * ny);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            out.blit(tex, i * tex.width(), j * tex.height());
    return out;
}

// A track mark over the snow: c^2 + snow (1 - c), per channel.
Canvas markOverSnow(const Canvas& mark, const Canvas& snow)
{
    // Black in the mark leaves the snow unchanged and white gives full white; mark 0.5 over snow
    // 0.8 gives 0.25 + 0.4 = 0.65. The snow must not be empty, because its size is the divisor of
    // the remainders below.
    Canvas out(mark.width(), mark.height());
    for (int y = 0; y < mark.height(); ++y)
        for (int x = 0; x < mark.width(); ++x) {
            const Col& m = mark.px(x, y);
            const Col& s = snow.px(x % snow.width(), y % snow.height());
            out.px(x, y) = rgb(m.r * m.r + s.r * (1 - m.r), m.g * m.g + s.g * (1 - m.g), m.b * m.b + s.b * (1 - m.b));
        }
    return out;
}

Canvas finTriangle(const Canvas& tex)
{
    Canvas out = tex;
    int w = tex.width(), h = tex.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float u = (x + 0.5f) / w, v = (y + 0.5f) / h; // v = 0 at the apex
            // The kept width grows linearly from the apex: halfway down, u from 0.25 to 0.75
            // survives. The rest is overwritten with a pale blue backdrop.
            if (std::fabs(u - 0.5f) > 0.5f * v)
                out.px(x, y) = rgb(0.75f, 0.82f, 0.92f);
        }
    return out;
}

} // namespace

Canvas makeContactSheet(const std::vector<Picture>& pictures, const Font& font)
{
    const int sheetW = 1800, thumbH = 130, maxW = 420, pad = 10, labelH = 18;
    std::vector<Item> items;
    // Found in a pass of its own because a mark may come before the snow in the list. Without a
    // snow picture it stays at width 0 and the marks get no second view.
    Canvas snowFlat;
    for (const Picture& p : pictures)
        if (p.use == Use::SnowBlend)
            snowFlat = snowInGame(p.image, 1.0f);

    for (const Picture& p : pictures) {
        items.push_back({fitThumb(p.image, p.aspect, thumbH, maxW), p.label});
        switch (p.use) {
        case Use::SnowBlend: {
            Canvas flat = snowInGame(p.image, 1.0f), steep = snowInGame(p.image, 0.85f);
            items.push_back({fitThumb(tiled(flat, 2, 2), 1, thumbH, maxW), "3 in game, flat (2x2)"});
            items.push_back({fitThumb(tiled(steep, 2, 2), 1, thumbH, maxW), "3 in game, steep"});
            break;
        }
        case Use::MarkBlend:
            // Resizing the snow to the mark's size pairs them pixel for pixel, so the snow does
            // not repeat under the mark.
            if (snowFlat.width() > 0)
                items.push_back({fitThumb(markOverSnow(p.image, snowFlat.resized(p.image.width(), p.image.height())),
                                          p.aspect, thumbH, maxW),
                                 p.label.substr(0, 2) + " on snow"});
            break;
        case Use::TreeFin:
            items.push_back({fitThumb(finTriangle(p.image), 1, thumbH, maxW), p.label.substr(0, 2) + " as a fin"});
            break;
        case Use::Plain:
            // Plain pictures get a second view only for these two files. The aspect is scaled by
            // the repeats across over those down, 3 / 2 here.
            if (p.file == "screens/back01.bmp")
                items.push_back({fitThumb(tiled(p.image, 3, 2), p.aspect * 1.5f, thumbH, maxW), "back01 3x2"});
            else if (p.file == textureFile(7))
                items.push_back({fitThumb(tiled(p.image, 3, 1), p.aspect * 3, thumbH, maxW), "7 three bays"});
            break;
        }
    }

    // Flow layout, row by row.
    struct Placed {
        int x, y;
    };
    // Runs parallel to items, index for index. Positions are worked out before any drawing because
    // the sheet's height depends on them.
    std::vector<Placed> placed;
    int x = pad, y = pad + 30, rowH = 0;
    for (const Item& it : items) {
        // The 90 pixel minimum leaves a narrow thumb some room for its caption.
        int w = std::max(it.thumb.width(), 90), h = it.thumb.height() + labelH;
        // Starts a new row below the tallest cell of the current one.
        if (x + w + pad > sheetW) {
            x = pad;
            y += rowH + pad;
            rowH = 0;
        }
        placed.push_back({x, y});
        x += w + pad;
        rowH = std::max(rowH, h);
    }
    // The last row was never closed by a wrap, so its height is added here.
    int sheetH = y + rowH + pad;
    Canvas sheet(sheetW, sheetH, grey(0.32f));
    TextImage heading = font.render("Tovrel pictures (contact sheet)", 20, 1);
    // Subtracting the baseline puts the text's baseline, not its top, at a fixed height.
    sheet.stamp(heading.mask, pad, pad + 16 - (int)heading.baseline, grey(1));
    for (size_t i = 0; i < items.size(); ++i) {
        sheet.blit(items[i].thumb, placed[i].x, placed[i].y);
        TextImage t = font.render(items[i].label, 12, 1);
        // The caption's baseline sits 13 pixels below the thumb, inside the 18 reserved by labelH.
        sheet.stamp(t.mask, placed[i].x, placed[i].y + items[i].thumb.height() + 13 - (int)t.baseline, grey(0.95f));
    }
    return sheet;
}

} // namespace picturegen
