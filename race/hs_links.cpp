// Link stubs: the screens that the high-school drivers open, until their code
// is in the game. A prediction returns at once; the live view ends at once,
// as it does in holiday mode, until the season runs wait for its view.
#include "race/hs_race.h"

void show_national_hs_ekiden_prediction() {}
void show_spring_ekiden_prediction() {}
void show_prefecture_qualifier_prediction(int) {}
void show_regional_meet_prediction(int) {}
void hs_live_view_loop(int, int) {}
