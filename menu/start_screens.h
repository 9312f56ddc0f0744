// The screens of the start choices of a new game: start type, mode, the
// introduction, the hard start's two lists, the confirmation and the salary.
// Each returns -1 once the window is gone (game_mode 1).
#pragma once

// 1 for 楽ちんスタート, 0 for いばらの道スタート.
int ask_start_type();
// 1 for コリマルモード, 0 for 通常モード.
int ask_edit_mode();
// The introduction in the easy or the hard wording; waits for a key.
// 1, or 0 when the window is gone (game_mode 1).
int show_start_introduction(int easy);
// The question (a format with one %s) with the name, はい / いいえ: 1 or 0.
int confirm_start_choice(const char* question_format, const char* name);
// The hard start's paged high-school list with the name search, until a
// school is confirmed: its number.
int pick_hs_from_list();
// The hard start's list of the 40 universities, until one is confirmed.
int pick_univ_from_list();
// The coach's salary, -5000..1000000, into *salary; it cannot be cancelled.
// 1, or 0 when the window is gone (game_mode 1).
int ask_coach_salary(int* salary);
