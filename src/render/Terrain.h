#pragma once

class CRaceScene;

// The sun over every course: from the course's +x side, a little uphill and
// high in the sky (a unit vector towards it, in the course frame). The
// snow's relief is lit by it and every shadow falls away from it, whichever
// camera looks on.
extern const float kSunDirection[3];

// The snow outside the fences (|x| beyond 13): it rises into banks and rolls
// in gentle bumps towards the woods; between the fences it is the piste,
// flat, as the race skis it. The bumps repeat every kBankRepeat units down
// the course, so what stands on them can be laid out once.
constexpr float kFenceX = 13.0f;
constexpr float kBankRepeat = 160.0f;
float BankHeight(float x, float y);

// How the sun lights snow turned to the unit normal n, as a share of how it
// lights the flat piste: above 1 on slopes turned to the sun, below on
// slopes turned away.
float SunOnSnow(const float n[3]);

// Soft round shadows on the snow, multiplied into what is drawn there. Each
// is the shadow of a segment from a to b (course frame, z above the snow)
// as thick as `radius`, cast along the sun onto the ground at height
// `ground`; on a bank the four corners follow the bank. Between
// BeginShadows and EndShadows nothing else may be drawn.
void BeginShadows(const CRaceScene& scene);
void ShadowOf(float ax, float ay, float az, float bx, float by, float bz, float radius, float ground);
void EndShadows();
