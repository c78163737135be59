// The desktop icon: a snowy slope under a blue sky on a rounded tile, a red
// and a blue slalom gate running down it and a skier's tracks between them.
// Drawn at every size the icon theme asks for rather than scaled from one,
// so the small ones stay sharp.
#include "Pictures.h"

namespace picturegen {

static Canvas iconArt(int size)
{
    Canvas c(size, size);
    c.setWorld(1, 1);
    c.fillFn([](float, float y) { return mix(rgb(0.12f, 0.42f, 0.9f), rgb(0.55f, 0.8f, 1.f), y); });
    drawMountainEmblem(c, 0.62f, 0.58f, 0.9f, rgb(0.35f, 0.4f, 0.55f), rgb(0.96f, 0.98f, 1.f));
    // the slope in front, falling from the upper left
    fillPolygon(c, {{0, 0.52f}, {0.55f, 0.62f}, {1, 0.8f}, {1, 1}, {0, 1}}, rgb(0.97f, 0.98f, 1.f));
    fillPolygon(c, {{0, 0.86f}, {1, 0.93f}, {1, 1}, {0, 1}}, rgb(0.82f, 0.88f, 0.97f));
    // the skier's curving track between the gates
    std::vector<Pt> track;
    for (int i = 0; i <= 24; ++i) {
        float t = i / 24.f;
        track.push_back({0.12f + 0.8f * t, 0.6f + 0.34f * t + 0.07f * std::sin(t * 2 * kPi)});
    }
    strokePolyline(c, track, 0.025f, rgb(0.62f, 0.72f, 0.88f));
    // gates: a pole and a flag each
    auto gate = [&](float x, float y, float h, Col flag) {
        strokeLine(c, {x, y}, {x, y - h}, h * 0.09f, rgb(0.2f, 0.2f, 0.25f));
        fillPolygon(c, {{x, y - h}, {x + h * 0.55f, y - h * 0.82f}, {x, y - h * 0.62f}}, flag);
    };
    gate(0.3f, 0.72f, 0.26f, rgb(0.9f, 0.1f, 0.1f));
    gate(0.66f, 0.86f, 0.3f, rgb(0.1f, 0.25f, 0.95f));
    return c;
}

std::vector<Icon> makeIcons()
{
    std::vector<Icon> icons;
    for (int size : {48, 128, 256}) {
        Icon icon;
        icon.size = size;
        icon.image = iconArt(size);
        // Rounded corners: the tile's coverage is the alpha channel.
        icon.alpha = Canvas(size, size);
        icon.alpha.setWorld(1, 1);
        fillRoundRect(icon.alpha, 0.02f, 0.02f, 0.98f, 0.98f, 0.18f, grey(1));
        icons.push_back(std::move(icon));
    }
    return icons;
}

} // namespace picturegen
