// The runner-name files (data/name/name_mae.dat and name_ato.dat, 13-byte
// records without header) that a new game and the year rollover draw names
// from, and the name made of two of their records.
#pragma once

enum {
    FAMILY_NAME_RECORDS = 2000,
    GIVEN_NAME_RECORDS = 2232,
    NAME_RECORD_BYTES = 13,
};

// Reads count 13-byte name records, each ended within its record. 1 when all
// of them were read.
int read_name_records(const char *path, char (*records)[NAME_RECORD_BYTES], int count);

// "%s %s" of a family and a given name into a 13-byte name field, cut to at
// most 12 bytes without splitting a two-byte character.
void compose_runner_name(char *out, const char *family, const char *given);
