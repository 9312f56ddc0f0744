// A new world's records: every history, record book and per-step time says
// "no result yet", and the first season's October field and seeds are set.
#pragma once

void init_school_records();
void init_area_records();
void init_record_books();
void set_opening_seeds();
