// Temporary stand-in for the leg-time network so that its callers link: the
// runner's base time over a distance that grows with the leg type.
#include "entry/leg_time_net.h"

#include "core/world.h"

double predict_leg_time(int runner, int leg_type)
{
    if (runner < 0 || runner >= UNIV_RUNNERS)
        return 0.0;
    const UniversityRunner& r = university_runners[runner];
    double d = 20000.0 + 500.0 * leg_type;
    return r.curve_a * d * d + r.curve_b * d;
}
