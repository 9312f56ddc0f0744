// The August summer camp: every university's camp days and campers. The
// computer camps as long as it can with everybody; the player, when he
// coaches, chooses the days and then his campers on a roster of his 40
// runners. The turn runs the camp itself (grow_summer_campers) once this loop
// has returned with game_mode unchanged; 10 = left through the header row
// (the choices stay and the next 進む shows the roster again); 1 = the game
// ends. The loop takes no money.
#pragma once

// 40 days with the training camp lodge (facility slot 11), else 30.
int longest_summer_camp(int university);

void summer_camp_loop();
void draw_summer_camp();
