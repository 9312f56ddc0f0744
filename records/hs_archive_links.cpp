// ---- TEMPORARY: the previous high-school race viewers land with the
// high-school archive; until then their menu items open nothing.
#include "records/previous_races.h"

void previous_prefecture_qualifier_loop(int prefecture)
{
    (void)prefecture;
}

void previous_regional_meet_loop(int region)
{
    (void)region;
}

void previous_national_hs_ekiden_loop()
{
}

void previous_spring_ekiden_loop()
{
}
