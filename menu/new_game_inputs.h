// The shipped files a new game reads: the family and given names of runners
// and the initial fame and coaching values of every school.
#pragma once

enum {
    FAMILY_NAME_RECORDS = 2000,
    GIVEN_NAME_RECORDS = 2232,
    NAME_RECORD_BYTES = 13,
};

// Reads both name files whole and tests that the four initial-value files
// can be opened, before anything of the old game is touched. On a missing or
// short file shows its message, sets game_mode 1 and returns 0.
int check_new_game_inputs();

// Reads count 13-byte name records (data/name/name_mae.dat, name_ato.dat),
// each ended within its record. 1 when all of them were read.
int read_name_records(const char *path, char (*records)[NAME_RECORD_BYTES], int count);

// Draws the name of every university runner, then of every high-school
// runner, from the name records read by check_new_game_inputs.
void draw_runner_names();

// "%s %s" of a family and a given name into a 13-byte name field, cut to at
// most 12 bytes without splitting a two-byte character.
void compose_runner_name(char *out, const char *family, const char *given);

// Reads the four initial-value files into fame and coaching. On a file that
// cannot be opened shows its message, sets game_mode 1 and returns 0.
int read_initial_values();
