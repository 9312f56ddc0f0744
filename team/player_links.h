// The pages the player screen opens that live in other parts of the game.
// Each is one call; those whose screens have not landed yet do nothing.
#pragma once

void open_runner_chronicle(int runner, int is_university);  // show_runner_chronicle
void open_hs_roster();                                      // hs_roster_loop
void open_univ_roster();                                    // univ_roster_loop
