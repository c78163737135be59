#include "render/ViewShape.h"

#include <cmath>

#include <SDL_opengl.h>
#include <GL/glu.h>

namespace {

constexpr double kFieldOfView = 45.0;   // degrees, from bottom to top at the designed shape
constexpr double kNear = 1.0;
constexpr double kFar = 50.0;
constexpr double kDegrees = 180.0 / 3.14159265358979323846;

double DesignedAspect() { return static_cast<double>(kDesignWidth) / kDesignHeight; }

void Perspective(double fieldOfView, double aspect, double farPlane = kFar)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fieldOfView, aspect, kNear, farPlane);
    glMatrixMode(GL_MODELVIEW);
}

} // namespace

ViewArea DesignedPart(int width, int height)
{
    ViewArea part;
    if (width <= 0 || height <= 0) {
        part.width = width > 0 ? width : 0;
        part.height = height > 0 ? height : 0;
        return part;
    }
    // Compared in integers: an area of exactly the designed shape must be
    // filled to the last pixel.
    part.width = width;
    part.height = static_cast<int>(std::lround(static_cast<double>(width) * kDesignHeight / kDesignWidth));
    if (static_cast<long>(width) * kDesignHeight > static_cast<long>(height) * kDesignWidth) {
        part.height = height;
        part.width = static_cast<int>(std::lround(static_cast<double>(height) * kDesignWidth / kDesignHeight));
    }
    if (part.width > width)
        part.width = width;
    if (part.height > height)
        part.height = height;
    part.x = (width - part.width) / 2;
    part.y = (height - part.height) / 2;
    return part;
}

void ApplyDesignedView(const ViewArea& view)
{
    const ViewArea part = DesignedPart(view.width, view.height);
    // GL counts from the bottom, the part from the top.
    glViewport(view.x + part.x, view.y + view.height - part.y - part.height, part.width, part.height);
    // A view of no height keeps its width as the aspect, as the original
    // did, rather than dividing by zero.
    Perspective(kFieldOfView, view.height == 0 ? static_cast<double>(view.width) : DesignedAspect());
}

void ApplySceneView(const ViewArea& view, float farPlane, float designedField)
{
    glViewport(view.x, view.y, view.width, view.height);
    if (view.height <= 0 || view.width <= 0) {
        Perspective(designedField, view.height == 0 ? static_cast<double>(view.width) : DesignedAspect(), farPlane);
        return;
    }
    const double aspect = static_cast<double>(view.width) / view.height;
    double fieldOfView = designedField;
    if (aspect < DesignedAspect()) {
        // Narrower than designed: the designed width of the slope stays in
        // sight and the view reaches further up and down it instead. Kept
        // short of a half turn, where the projection would fold over.
        const double half = std::atan(std::tan(designedField / 2.0 / kDegrees) * DesignedAspect() / aspect);
        fieldOfView = std::fmin(2.0 * half * kDegrees, 150.0);
    }
    Perspective(fieldOfView, aspect, farPlane);
}
