// The lines of the fixed help pages, for their drawing and their tests.
#pragma once

enum { GLOSSARY_LINES = 31, PACE_NOTE_LINES = 20, COACH_CALL_NOTE_LINES = 11 };

extern const char* const glossary_lines[GLOSSARY_LINES];
extern const char* const pace_note_lines[PACE_NOTE_LINES];
extern const char* const coach_call_note_lines[COACH_CALL_NOTE_LINES];
