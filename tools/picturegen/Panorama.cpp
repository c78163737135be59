// What the race sees beyond the course: the sky with soft clouds over a
// panorama of snow-capped peaks (62), and the soft round shadow that every
// upright thing casts on the snow (63).
#include "Panorama.h"

#include "Noise.h"

#include <cmath>

namespace picturegen {

namespace {

// The panorama covers half the horizon (the game puts it round twice) from
// kBottom to kTop degrees of elevation. World x is degrees of azimuth
// (0..180, left to right), world y degrees down from the top.
constexpr float kSpan = 180.0f;
constexpr float kTop = 28.0f;
constexpr float kBottom = -4.0f;

// The sun stands to the left of the picture (the course's +x side): faces
// turned left are lit, faces turned right lie in shade.
const Col kHaze = rgb(0.80f, 0.86f, 0.93f);

Col SkyAt(float elevation)
{
    // Pale at the horizon, deepening upwards; the game's cap above the
    // picture goes on from the top colour.
    const Col horizon = kHaze;
    const Col low = rgb(0.60f, 0.75f, 0.93f);
    const Col high = rgb(0.36f, 0.55f, 0.87f);
    if (elevation < 0.0f)
        return horizon;
    if (elevation < 8.0f)
        return mix(horizon, low, smoothstep(0.0f, 8.0f, elevation));
    return mix(low, high, clamp01((elevation - 8.0f) / (kTop - 8.0f)));
}

// One range of mountains: its crest line in degrees of elevation, the
// colours of its rock and snow, how much haze lies over it and where its
// snow gives way to rock.
struct Range {
    uint32_t seed;
    float base;      // elevation of its lowest saddles
    float height;    // how far its peaks rise above them
    int cells;       // crest features across the picture
    float haze;      // share of the haze colour over it
    float snowline;  // elevation below which rock and forest show through
    Col rock;
    Col snow;
};

// A crest: sharp peaks from a ridged sum of octaves, repeating across the
// picture so that its two ends meet.
float Crest(const Range& r, const TileNoise& noise, float x)
{
    const float u = x / kSpan * static_cast<float>(r.cells);
    float sum = 0.0f, amp = 1.0f, norm = 0.0f, freq = 1.0f;
    for (int o = 0; o < 5; ++o) {
        const float n = noise.at(u * freq, 0.5f + 7.0f * static_cast<float>(o));
        const float ridge = 1.0f - std::fabs(2.0f * n - 1.0f);
        sum += amp * ridge * ridge;
        norm += amp;
        amp *= 0.5f;
        freq *= 2.0f;
    }
    return r.base + r.height * sum / norm;
}

// A point of the range's face: lit on the flank turned to the sun, in shade
// on the other, with ribs and gullies running down it; snow on the upper
// slopes and in the gentler places, rock below and where it is steep.
Col Face(const Range& r, const TileNoise& noise, const TileNoise& detail, float x, float elevation)
{
    const float crest = Crest(r, noise, x);
    const float below = std::max(0.0f, crest - elevation);
    // The flank's lean, read off the crest over a width that grows with the
    // depth below it: near the top every small peak has its lit and its
    // shaded side, lower down only the big shapes do.
    const float step = 0.4f + 0.8f * below;
    const float slope = (Crest(r, noise, x + step) - Crest(r, noise, x - step)) / (2.0f * step);
    // Ribs and gullies: noise about as fine across as up, in pixels.
    const float ribs = detail.fbm(x * 0.7f, elevation * 1.0f, 4, 0.55f);
    const float facing = std::tanh(2.5f * slope + 2.4f * (ribs - 0.5f));
    const float light = 0.70f + 0.30f * facing;

    const float steep = std::fabs(slope) + 0.8f * std::fabs(ribs - 0.5f);
    const float snowy = smoothstep(r.snowline - 0.5f, r.snowline + 0.8f, elevation + 1.5f * (ribs - 0.5f)) *
                        (1.0f - 0.6f * smoothstep(0.45f, 1.0f, steep));
    Col surface = mix(r.rock, r.snow, clamp01(snowy));
    surface = scale(surface, light);
    // Haze thickens towards the foot of every range.
    const float haze = clamp01(r.haze + 0.35f * (1.0f - smoothstep(r.base - 2.0f, r.base + r.height * 0.5f, elevation)));
    return mix(surface, kHaze, haze);
}

// Soft clouds in the upper sky: lit white on top, grey-blue underneath,
// thinning to nothing towards the horizon.
Col Clouds(const TileNoise& noise, Col sky, float x, float elevation)
{
    const float u = x / kSpan;
    // Mostly low over the peaks, where the Behind camera's view reaches.
    const float spread = smoothstep(5.0f, 8.0f, elevation) * (1.0f - smoothstep(17.0f, kTop, elevation));
    const auto density = [&](float e) {
        return noise.fbm(u * 12.0f, e * 0.3f, 5, 0.55f);
    };
    const float d = density(elevation);
    const float cover = smoothstep(0.50f, 0.72f, d) * spread;
    if (cover <= 0.0f)
        return sky;
    // Brighter where the cloud thins upwards, towards the sun.
    const float lit = clamp01(0.5f + 6.0f * (d - density(elevation - 0.8f)));
    const Col cloud = mix(rgb(0.80f, 0.84f, 0.91f), rgb(1.0f, 1.0f, 1.0f), lit);
    return mix(sky, cloud, 0.9f * cover);
}

} // namespace

Canvas skyPanorama(int width, int height)
{
    Canvas c(width, height);
    c.setWorld(kSpan, kTop - kBottom);
    // Three ranges, far to near: high pale peaks deep in the haze, a bolder
    // range of rock and snow, and low wooded hills before them.
    const Range ranges[3] = {
        {621u, 1.0f, 7.0f, 7, 0.40f, 2.6f, rgb(0.46f, 0.52f, 0.64f), rgb(0.95f, 0.97f, 1.0f)},
        {622u, -0.2f, 4.2f, 11, 0.15f, 1.9f, rgb(0.30f, 0.31f, 0.35f), rgb(0.97f, 0.98f, 1.0f)},
        {623u, -2.2f, 2.4f, 17, 0.14f, 0.9f, rgb(0.14f, 0.22f, 0.22f), rgb(0.86f, 0.90f, 0.95f)},
    };
    const TileNoise crests[3] = {TileNoise(ranges[0].seed, ranges[0].cells, 64),
                                 TileNoise(ranges[1].seed, ranges[1].cells, 64),
                                 TileNoise(ranges[2].seed, ranges[2].cells, 64)};
    const TileNoise detail(624u, 126, 64);
    const TileNoise clouds(625u, 12, 64);
    c.fillFn([&](float x, float y) {
        const float elevation = kTop - y;
        Col colour = Clouds(clouds, SkyAt(elevation), x, elevation);
        for (int k = 0; k < 3; ++k) {
            const float crest = Crest(ranges[k], crests[k], x);
            // A soft edge a fraction of a pixel wide keeps the crest smooth.
            const float inside = smoothstep(-0.04f, 0.04f, crest - elevation);
            if (inside > 0.0f)
                colour = mix(colour, Face(ranges[k], crests[k], detail, x, elevation), inside);
        }
        // The valley floor far below lies in the haze.
        return mix(colour, kHaze, 0.6f * smoothstep(-1.5f, kBottom, elevation));
    });
    return c;
}

Canvas softShadow(int size)
{
    // Multiplied into the snow: white leaves it as it is, the grey centre
    // darkens it. Round, dark in the middle and fading out well before the
    // edge, so the quad it is put on never shows.
    Canvas c(size, size);
    c.setWorld(2.0f, 2.0f);
    c.fillFn([](float x, float y) {
        const float dx = x - 1.0f, dy = y - 1.0f;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float dark = 1.0f - smoothstep(0.15f, 0.95f, r);
        return grey(1.0f - 0.55f * dark);
    });
    return c;
}

} // namespace picturegen
