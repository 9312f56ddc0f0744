// Link stubs: the screens that the high-school drivers open, until their code
// is in the game. A prediction returns at once.
#include "race/hs_race.h"

void show_national_hs_ekiden_prediction() {}
void show_spring_ekiden_prediction() {}
void show_prefecture_qualifier_prediction(int) {}
void show_regional_meet_prediction(int) {}
