// Storage of the world's record tables. Zero until start-up fills the names
// and a new game or a load fills the rest.
#include "core/world.h"

UniversityRunner university_runners[UNIV_RUNNERS];
UniversityRunner last_race_university_runners[UNIV_RUNNERS];
UniversityRunner race_runners_new_year[RACE_RUNNERS_NEW_YEAR];
UniversityRunner race_runners_october[RACE_RUNNERS_OCTOBER];
UniversityRunner race_runners_november[RACE_RUNNERS_NOVEMBER];
UniversityRunner race_runners_new_year_qualifier[RACE_RUNNERS_NEW_YEAR_QUALIFIER];
UniversityRunner race_runners_november_qualifier[RACE_RUNNERS_NOVEMBER_QUALIFIER];
UniversityRunner graduate_view_university_runners[GRADUATE_VIEW_COUNT];
UniversityRunner graduate_read_university_runner;

HighSchoolRunner high_school_runners[HS_RUNNERS];
HighSchoolRunner university_runner_hs_careers[UNIV_RUNNERS];
HighSchoolRunner hs_race_runners[HS_RACE_MAX_RUNNERS];
HighSchoolRunner graduate_view_hs_careers[GRADUATE_VIEW_COUNT];
HighSchoolRunner graduate_read_hs_career;

University universities[NUM_UNIVERSITIES];
University last_race_universities[NUM_UNIVERSITIES];
HighSchool high_schools[NUM_HIGH_SCHOOLS];
HighSchool hs_race_schools[HS_RACE_MAX_TEAMS];
Prefecture prefectures[NUM_PREFECTURES];
Region regions[NUM_REGIONS];
FacilityDef facility_defs[NUM_FACILITIES];

HsRecordBook hs_record_book;
