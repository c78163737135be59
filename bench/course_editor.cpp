// Measures the course editor's model without a screen: the time one change
// takes (each is judged on the course as its file reads back), the time of
// undo and redo, and the memory the history holds per change, for gate
// moves (the profile shared with the step before) and for profile changes.
// Prints them; not a test.
#include <chrono>
#include <cstdio>
#include <malloc.h>

#include "modes/CourseEditor.h"
#include "modes/PlayerCourses.h"
#include "race/GameRandom.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point begin)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
}

size_t HeapInUse() { return mallinfo2().uordblks; }

} // namespace

int main()
{
    constexpr int kChanges = 5000;
    tovrel::SeedRandom(4242);
    const Course course = NewTrainingCourse(40);

    {
        CCourseEditor editor;
        editor.Open(course);
        const size_t heap = HeapInUse();
        const auto begin = Clock::now();
        for (int i = 0; i < kChanges; ++i) {
            editor.Select(2 + i % 38);
            editor.MoveGate(i % 2 ? 0.1f : -0.1f, 0);
        }
        const double micros = Since(begin);
        std::printf("gate moves:      %6.1f us a change, %6.0f bytes of history a change (%d changes, 40 gates)\n",
                    micros / kChanges, static_cast<double>(HeapInUse() - heap) / kChanges, kChanges);
        const auto undo = Clock::now();
        while (editor.Undo()) {
        }
        const double undoMicros = Since(undo);
        const auto redo = Clock::now();
        while (editor.Redo()) {
        }
        std::printf("undo, redo:      %6.1f us, %6.1f us a change\n", undoMicros / kChanges, Since(redo) / kChanges);
    }
    {
        CCourseEditor editor;
        editor.Open(course);
        const size_t heap = HeapInUse();
        const auto begin = Clock::now();
        int made = 0;
        for (int i = 0; i < kChanges / 5; ++i) {
            editor.Select(1 + i % 39);
            made += editor.SetSteepness(1 + i % 3) ? 1 : 0;
        }
        const double micros = Since(begin);
        std::printf("steepness:       %6.1f us a change, %6.0f bytes of history a change (%d changes)\n",
                    micros / made, static_cast<double>(HeapInUse() - heap) / made, made);
    }
    return 0;
}
