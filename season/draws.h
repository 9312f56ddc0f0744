// Every random draw of the turn's own rules (weather, condition, injuries,
// fatigue, joint practice and recruiting) goes through season_rand, which is
// GetRand unless a test feeds the rules exact values.
#pragma once

extern int (*season_rand)(int bound);
