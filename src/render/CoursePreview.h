#pragma once

class CRace;

// The course map beside a start list: the gates from above, `offset` units
// of the course scrolled past its top, with a warning at steep stretches and
// the slope's profile beside it; drawn in the menu plane.
void DrawCoursePreview(const CRace& race, float offset);
