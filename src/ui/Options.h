#pragma once

// The Options screen's widgets: row r of the settings table has its name at
// kOptionsFirstRow + 4 * r, then "<", the value and ">"; the controls table
// and "Back" follow.
constexpr int kOptionsFirstRow = 10;
constexpr int kOptionsControls = 50;
constexpr int kOptionsBack = 90;
