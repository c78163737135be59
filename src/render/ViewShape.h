#pragma once
// The shape of the picture. Menus and the in-race display were laid out for
// one window shape, 790 x 552 pixels: they are drawn in the largest part of
// the view that has that shape, centred, with black bars beside or above and
// below it, so that a window of another shape neither crops nor stretches
// them. The race scene has no edges to lose: it fills the whole view, seeing
// more to the sides of a wide view and more up and down the slope in a tall
// one, and never less than the designed field.

// The designed size of the view; the mouse conversion constants belong to it.
constexpr int kDesignWidth = 790;
constexpr int kDesignHeight = 552;

// A rectangle of pixels.
struct ViewArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest rectangle of the designed shape inside a `width` x `height`
// area, centred in it, in whole pixels from the area's top left corner.
ViewArea DesignedPart(int width, int height);

// Both take the whole view with GL's origin (its lower left corner in the
// window) and set the viewport and the projection; the model-view matrix is
// left as it is.
// Menus and the display: the designed part, under the designed projection.
void ApplyDesignedView(const ViewArea& view);
// The race scene: the whole view, under a projection that holds the designed
// field of view (45 degrees high unless told) and adds what the view's
// shape gives; it sees `farPlane` units far (the classic camera's 50 unless
// told).
void ApplySceneView(const ViewArea& view, float farPlane = 50.0f, float fieldOfView = 45.0f);
