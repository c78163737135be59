// The snow is shaded continuously down the course: where one slope segment
// meets the next there is no line across the snow.
#include "scene_fixture.h"

#include <cmath>
#include <vector>

namespace scene_test {
namespace {

using tovrel::test::ScreenPoint;

class SnowSeamTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        if (HasFatalFailure())
            return;
        StartTraining(10);
        race->m_waitingForStart = false;
        race->m_viewOffsetY = 0;
        race->m_viewOffsetZ = -16;
        race->m_posY = 30.0f;
        for (Tree& t : race->m_course.trees)
            t.tiers = 0.0f;
        // A snow picture that changes smoothly along the slope (one wave per
        // repeat, none across): a picture restarted at a boundary shows as
        // a jump there.
        std::vector<unsigned char> pixels(64 * 64 * 3);
        for (int t = 0; t < 64; ++t)
            for (int s = 0; s < 64; ++s) {
                const double wave = 0.3 + 0.25 * std::sin(2.0 * M_PI * t / 64.0);
                for (int c = 0; c < 3; ++c)
                    pixels[(t * 64 + s) * 3 + c] = static_cast<unsigned char>(255.0 * wave);
            }
        glGenTextures(1, &snow);
        glBindTexture(GL_TEXTURE_2D, snow);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 64, 64, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glBindTexture(GL_TEXTURE_2D, 0);
        look.m_textures[3] = snow;
    }

    void TearDown() override
    {
        glDeleteTextures(1, &snow);
        SceneTest::TearDown();
    }

    // How much a row differs from the next: the median over the columns of
    // the brightness step, so a pole or flag crossing the row counts for
    // nothing.
    int RowStep(int row) const
    {
        std::vector<int> steps;
        for (int x = 60; x < GlContext::kWidth - 60; x += 2)
            steps.push_back(std::abs(Brightness(At(x, row + 1)) - Brightness(At(x, row))));
        std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
        return steps[steps.size() / 2];
    }

    GLuint snow = 0;
};

TEST_F(SnowSeamTest, NoStepInTheSnowWhereSegmentsMeet)
{
    for (const RaceCamera camera : {RaceCamera::Classic, RaceCamera::Behind}) {
        SCOPED_TRACE(camera == RaceCamera::Classic ? "classic" : "behind");
        look.m_camera = camera;
        Frame();
        // From the top of the view (the classic camera) or from thirty units
        // ahead of the skier (the Behind camera, where the picture's waves
        // crowd towards the horizon) down to the display's bar.
        int firstRow = 80;
        if (camera == RaceCamera::Behind)
            firstRow = static_cast<int>(BehindToScreen(0.0, -race->m_posY - 30.0, -0.2).y);
        const int lastRow = static_cast<int>(GlContext::kHeight * 0.8);
        // The rows where segment boundaries cross the middle of the view.
        std::vector<int> boundaries;
        for (int i = 0; i < kSegmentCount; ++i) {
            const float y = -race->m_course.segments[i].start;
            const ScreenPoint p = camera == RaceCamera::Classic ? CourseToScreen(0.0, y, -0.2)
                                                                : BehindToScreen(0.0, y, -0.2);
            if (p.visible && p.y > firstRow && p.y < lastRow)
                boundaries.push_back(static_cast<int>(p.y));
        }
        ASSERT_GE(boundaries.size(), 2u);
        int atBoundary = 0;
        int elsewhere = 0;
        for (int row = firstRow; row < lastRow; ++row) {
            bool near = false;
            bool on = false;
            for (int b : boundaries) {
                near = near || std::abs(row - b) <= 3;
                on = on || std::abs(row - b) <= 1;
            }
            if (on)
                atBoundary = std::max(atBoundary, RowStep(row));
            else if (!near)
                elsewhere = std::max(elsewhere, RowStep(row));
        }
        EXPECT_LE(atBoundary, elsewhere + 1) << boundaries.size() << " boundaries";
    }
}

} // namespace
} // namespace scene_test
