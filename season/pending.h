// What the recruiting screens use from start-up until its headers are in
// the tree: the input helpers and one setting.
#pragma once

int wait_click_in_rect(int x1, int y1, int x2, int y2);
int check_mouse_in_rect(int x1, int y1, int x2, int y2);
int wait_key_release(int key);
int check_key_down(int key);

extern int injury_fatigue_threshold;
