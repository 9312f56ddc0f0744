// What a load of the save set does with each word of the saved records that
// it does not refuse: held to the writer's "none" when out of what the game
// can write, reserved bytes zeroed, texts ended. Anything a game wrote is
// kept exactly as it was.
#pragma once

// The saved table whose first record lies at first: its number, and the size
// of one record in *stride; -1 when first starts no such table.
int saved_record_table(const void *first, long *stride);

// Ends the texts and holds the words of count records of a table, from first
// (a run of the table's records just read).
void hold_saved_records(int table, void *first, int count);

// Every saved table at once, and the texts beside them (end_other_saved_texts).
void hold_all_saved_records();
