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

#include "platform/platform.h"

struct TableSpan {
    const void *data;
    size_t size;
};

static const TableSpan world_table_spans[] = {
    {university_runners, sizeof university_runners},
    {last_race_university_runners, sizeof last_race_university_runners},
    {race_runners_new_year, sizeof race_runners_new_year},
    {race_runners_october, sizeof race_runners_october},
    {race_runners_november, sizeof race_runners_november},
    {race_runners_new_year_qualifier, sizeof race_runners_new_year_qualifier},
    {race_runners_november_qualifier, sizeof race_runners_november_qualifier},
    {high_school_runners, sizeof high_school_runners},
    {university_runner_hs_careers, sizeof university_runner_hs_careers},
    {hs_race_runners, sizeof hs_race_runners},
    {universities, sizeof universities},
    {last_race_universities, sizeof last_race_universities},
    {high_schools, sizeof high_schools},
    {hs_race_schools, sizeof hs_race_schools},
};

void prepare_world_memory()
{
    // The tables above share one block of static storage: hinted as one, the
    // huge pages also span the seams between tables. Should a toolchain
    // scatter them, the runner table, the largest by far, is hinted alone.
    const char *lo = nullptr, *hi = nullptr;
    size_t total = 0;
    for (const TableSpan &t : world_table_spans) {
        const char *a = static_cast<const char *>(t.data);
        if (!lo || a < lo)
            lo = a;
        if (!hi || a + t.size > hi)
            hi = a + t.size;
        total += t.size;
    }
    if ((size_t)(hi - lo) <= total + total / 16)
        platform_prepare_memory(const_cast<char *>(lo), (size_t)(hi - lo));
    else
        platform_prepare_memory(high_school_runners, sizeof high_school_runners);
}

void wait_for_world_memory()
{
    platform_wait_for_memory();
}

void stop_world_memory_prefault()
{
    platform_stop_memory_prefault();
}
