// The turn advance: one third of a month of the season.
#pragma once

// Plays one turn; run by the main loop whenever game_mode is 55. Leaves
// game_mode 10 after a complete turn (with screen_state 3 unless in holiday
// mode), 10 when the player left an entry or prediction screen (the next
// 進む runs the turn again from its start), 10 when a write failed (the
// turn ends at its next point that the next 進む can take up again: after
// the university part of a shared date, after the event of the date, after
// the auto joint practice and recruiting, after the year rollover when it
// stopped before changing the world, else at the end without the autosave;
// the next 進む goes on from there, offering nothing that already ran), or
// 1 / -1 when the window went away or a callee ended the game; then nothing
// more of the turn runs.
void advance_turn();

// 1 once a callee has ended the game (game_mode 1, or negative after a
// failed message pump): the turn stops where it stands.
int turn_halted();

// A write noted as failed (core/write_failure.h) ends the turn: the player is
// told, holiday mode ends, and the game goes on at the news screen with
// game_mode 10, so that he can make room and save or quit. No autosave
// follows. 1 when it ended the turn (game_mode 1 when the window went away
// during the message), 0 when no write failed.
int end_turn_for_write_failure();

// The event of the current date (step 1 and the camp growth). 1 to go on,
// 0 when the turn must return. Once the whole event has run it is marked
// done (university_event_done and race_simulated 1, entry_done 0) and is
// skipped when the turn is taken up again; after the university part of a
// shared date a noted write failure returns 1 before the high-school part.
int run_event_of_date();

// Every camper who is not injured grows once per camp day of his
// university, paying 1 (万円) a day from its funds. 0 when halted.
int grow_summer_campers();

// Joint practice and recruiting made by the turn in auto mode. 0 when the
// window went away during a message (game_mode 1).
int run_auto_joint_practice();
int run_auto_recruiting();

// The freshman lists of April 5 in the coach's career and in every school's
// chronicle. 0 when the message pump failed (game_mode 1).
int write_freshman_lists();

// Clears every per-turn flag: at the end of a turn, and when a new game starts.
void clear_turn_flags();

// Caps every university's and high school's fame at 2147480000.
// Fame is held at or below this after every turn.
inline constexpr int FAME_CAP = 2147480000;
void clamp_fame();
