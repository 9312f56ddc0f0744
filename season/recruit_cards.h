// The high-school runner card and school card opened from the recruiting
// events, for shown_high_school_runner and shown_high_school.
#pragma once

void draw_hs_runner_card();
void hs_runner_card_loop();

void draw_hs_school_card();
void hs_school_card_loop();
