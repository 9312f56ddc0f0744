// Calibration of the new university freshmen once their universities are final.
#pragma once

// Picks the freshmen who face their limit early and recomputes their growth
// power, makes a few of the most developed ready-made or gives them extra
// growth power, and sets tenacity and spurt from their ranks at the marathon
// and at 1500 m. Changes growth_limit, curve_a, tenacity and spurt of grade-1
// runners only.
void calibrate_univ_freshmen();
