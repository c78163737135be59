// The banners, posts and boards at the start and the finish read the right
// way round from either camera: the classic camera, below them, sees their
// fronts; the Behind camera, above and behind, sees their backs, which must
// never show the front's picture mirrored.
#include "scene_fixture.h"

#include <vector>

namespace scene_test {
namespace {

using tovrel::test::ScreenPoint;

// A picture of two texels side by side: which one shows says which way round
// the picture is.
struct Picture {
    char left, right;
};

GLuint MakePicture(const Picture& picture)
{
    const auto rgb = [](char colour, GLubyte* out) {
        out[0] = (colour == 'R' || colour == 'Y') ? 255 : 0;
        out[1] = (colour == 'G' || colour == 'Y') ? 255 : 0;
        out[2] = colour == 'B' ? 255 : 0;
    };
    GLubyte texels[6];
    rgb(picture.left, texels);
    rgb(picture.right, texels + 3);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

// Red, green, blue or yellow when one of them clearly, '?' otherwise (snow,
// sky, the grey skier).
char Colour(const Rgb& c)
{
    if (c.r > c.g + 60 && c.r > c.b + 60)
        return 'R';
    if (c.g > c.r + 60 && c.g > c.b + 60)
        return 'G';
    if (c.b > c.r + 60 && c.b > c.g + 60)
        return 'B';
    if (c.r > c.b + 60 && c.g > c.b + 60 && std::abs(c.r - c.g) < 60)
        return 'Y';
    return '?';
}

class SignTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        if (HasFatalFailure())
            return;
        // A course of one gate: the start at the top and the finish ten units
        // below. The skier in grey, which no sign's picture is.
        StartTraining(1, 0.5f, 0.5f, 0.5f);
        race->m_waitingForStart = false;
        race->m_viewOffsetY = 0;
        race->m_viewOffsetZ = -16;
        m_redBlue = MakePicture({'R', 'B'});
        m_greenYellow = MakePicture({'G', 'Y'});
        for (const int t : {1, 2, 5, 6})
            look.m_textures[t] = m_redBlue;
        look.m_textures[4] = m_greenYellow;
        ASSERT_GE(race->m_boardTexture, 8);
        ASSERT_LE(race->m_boardTexture, 34);
        look.m_textures[race->m_boardTexture] = m_redBlue;
    }

    void TearDown() override
    {
        glDeleteTextures(1, &m_redBlue);
        glDeleteTextures(1, &m_greenYellow);
        SceneTest::TearDown();
    }

    GLuint m_redBlue = 0;
    GLuint m_greenYellow = 0;
};

TEST_F(SignTest, EachSignReadsTheRightWayRoundFromBelowAndFromBehind)
{
    const Gate& finish = race->m_course.gates[1];
    ASSERT_EQ(finish.x, -1.0f);
    ASSERT_EQ(finish.y, -10.0f);
    const float fx = finish.x;
    const float fy = finish.y;
    const Picture redBlue{'R', 'B'};
    const Picture greenYellow{'G', 'Y'};
    // Where each sign stands (x0 the left end seen from below), how often
    // its picture repeats along it, and what a reader below and a reader
    // behind should see. From behind the posts change sides, so each
    // carries the other's picture: the clock post stays on the reader's
    // left either way.
    const struct {
        const char* what;
        float x0, x1, y, z0, z1, tiles;
        Picture front, back;
    } signs[] = {
        {"start banner", -1.0f, 1.0f, -0.5f, 3.0f, 4.0f, 1.0f, redBlue, redBlue},
        {"left start post", -2.5f, -1.0f, -0.5f, 0.0f, 4.0f, 1.0f, redBlue, greenYellow},
        {"right start post", 1.0f, 2.5f, -0.5f, 0.0f, 4.0f, 1.0f, greenYellow, redBlue},
        {"left start board", -10.0f, -4.2f, 0.0f, 0.0f, 1.5f, 3.0f, redBlue, redBlue},
        {"right start board", 4.2f, 10.0f, 0.0f, 0.0f, 1.5f, 3.0f, redBlue, redBlue},
        {"finish banner", fx - 2.0f, fx + 5.0f, fy, 3.1f, 4.0f, 1.0f, redBlue, redBlue},
        {"left finish board", -12.0f, fx - 2.2f, fy, 0.0f, 1.5f, (fx + 12.0f) / 3.0f, redBlue, redBlue},
        {"right finish board", fx + 5.2f, 12.0f, fy, 0.0f, 1.5f, (12.0f - fx) / 3.0f, redBlue, redBlue},
    };

    // The classic camera sees both ends from just below the start. From
    // behind, the start's posts would stand before the finish's boards
    // there: the finish is looked at from further down.
    const struct {
        RaceCamera camera;
        float posY;
        bool start, finish;
    } views[] = {
        {RaceCamera::Classic, 2.0f, true, true},
        {RaceCamera::Behind, 2.0f, true, false},
        {RaceCamera::Behind, 9.0f, false, true},
    };
    for (const auto& view : views) {
        const bool classic = view.camera == RaceCamera::Classic;
        SCOPED_TRACE(classic ? "classic" : "behind");
        look.m_camera = view.camera;
        race->m_posY = view.posY;
        Frame();
        for (const auto& sign : signs) {
            if (!(sign.y == fy ? view.finish : view.start))
                continue;
            // The middle of the first and the second half of each whole
            // repeat of the picture in view, counted from the reader's left:
            // x0 from below, x1 from behind.
            const float width = (sign.x1 - sign.x0) / sign.tiles;
            const float z = (sign.z0 + sign.z1) / 2.0f;
            const Picture& expected = classic ? sign.front : sign.back;
            int checked = 0;
            for (int tile = 0; tile + 1 <= sign.tiles; ++tile) {
                const struct {
                    float s;
                    char colour;
                } halves[] = {{tile + 0.25f, expected.left}, {tile + 0.75f, expected.right}};
                ScreenPoint points[2];
                for (int h = 0; h < 2; ++h) {
                    const float x = classic ? sign.x0 + halves[h].s * width : sign.x1 - halves[h].s * width;
                    points[h] = classic ? CourseToScreen(x, sign.y, z) : BehindToScreen(x, sign.y, z);
                }
                // Above the display's bottom bar.
                if (!points[0].visible || !points[1].visible || points[0].y > GlContext::kHeight * 0.85)
                    continue;
                ++checked;
                for (int h = 0; h < 2; ++h) {
                    const Rgb c = At(static_cast<int>(points[h].x), static_cast<int>(points[h].y));
                    EXPECT_EQ(Colour(c), halves[h].colour) << sign.what << " at picture s " << halves[h].s
                                                           << ": " << c.r << "," << c.g << "," << c.b;
                }
            }
            EXPECT_GE(checked, 1) << sign.what << " in view";
        }
    }
}

} // namespace
} // namespace scene_test
