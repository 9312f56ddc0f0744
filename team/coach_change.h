// The coach change (監督交代): the player leaves his high school or university
// for the shown one. Refused while the entry of the date would break; an
// accepted change goes into the coach career, and after a change of
// university the player may set the new university's funds. Both return to
// the school screen, which redraws.
#pragma once

void change_hs_coach();
void change_univ_coach();

// The entry check of a university coach change on the current date: 1 when
// the player's university's entry is incomplete, with the lines to show
// (an empty first line shows nothing) and the wait after the message.
int univ_entry_incomplete(char line1[96], char line2[96], int* wait_ms);

// "はい" (400,300) or "いいえ" (400,500) under a question: 1, 0, or -1 when
// the message pump failed (game_mode is then 1).
int wait_yes_no();
