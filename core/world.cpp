// Storage of the world's record tables. Zero until start-up fills the names
// and a new game or a load fills the rest.
#include "core/world.h"

// Defines the global record tables and the passes that run over them. For the text pass, constant
// tables describe where the texts of a record type lie, and one template walks an array of such
// records by them. end_saved_texts takes the main tables and finishes by calling
// end_other_saved_texts, which handles the remaining ones. The memory functions work out the
// address range of the large tables and hand it to the platform layer, which also does the waiting
// and stopping.
UniversityRunner university_runners[UNIV_RUNNERS];
UniversityRunner last_race_university_runners[UNIV_RUNNERS];
UniversityRunner race_runners_new_year[RACE_RUNNERS_NEW_YEAR];
UniversityRunner race_runners_october[RACE_RUNNERS_OCTOBER];
UniversityRunner race_runners_november[RACE_RUNNERS_NOVEMBER];
UniversityRunner race_runners_new_year_qualifier[RACE_RUNNERS_NEW_YEAR_QUALIFIER];
UniversityRunner race_runners_november_qualifier[RACE_RUNNERS_NOVEMBER_QUALIFIER];
UniversityRunner graduate_view_university_runners[GRADUATE_VIEW_COUNT];
// A single record, not a table; the text pass gets its address with a count of 1.
UniversityRunner graduate_read_university_runner;

HighSchoolRunner high_school_runners[HS_RUNNERS];
// Parallel to university_runners: the same index reaches a runner and his school career, so the
// two must be moved or replaced together.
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
// owned[u] == 1 marks a facility as held by university u; the growth step adds up training_effect
// over those.
FacilityDef facility_defs[NUM_FACILITIES];

HsRecordBook hs_record_book;

#include "core/text.h"
#include "platform/platform.h"

// ---- texts read from files -------------------------------------------------------

// count texts of size bytes at offset in each record, stride bytes apart.
struct TextField {
    size_t offset;
    // Full width of one text's buffer, not the length of its present content.
    int size;
    int count;
    // Equal to size when the texts lie back to back, or the size of a whole sub-record when other
    // fields lie between them.
    size_t stride;
};

// A char[size] field, or an array of them (char[n][size], char[m][n][size]).
#define TEXTS(T, field, size) {offsetof(T, field), size, (int)(sizeof(((T*)nullptr)->field) / (size)), size}
// Works for any number of dimensions because arrays have no gaps: a char[3][10][NAME_LEN] becomes
// 30 texts. The innermost dimension must be NAME_LEN; another length could still compile and would
// split the field at the wrong places.
#define NAMES(T, field) TEXTS(T, field, NAME_LEN)
// One char[NAME_LEN] field in each of the n sub-records of an array.
#define EACH_NAME(T, array, field, n) {offsetof(T, array[0].field), NAME_LEN, n, sizeof(((T*)nullptr)->array[0])}

// A char field added to the record needs an entry here, or the pass skips it. The memo has a
// length of its own and so cannot go through NAMES.
static const TextField univ_runner_texts[] = {
    NAMES(UniversityRunner, name),
    TEXTS(UniversityRunner, memo, MEMO_LEN),
};
static const TextField hs_runner_texts[] = {
    NAMES(HighSchoolRunner, name),
    TEXTS(HighSchoolRunner, memo, MEMO_LEN),
};
// The leg records are single structs holding arrays of names, so NAMES fits them. The track
// records are arrays of three structs, where the holders lie a whole struct apart and need
// EACH_NAME.
static const TextField university_texts[] = {
    NAMES(University, name),
    NAMES(University, new_year_leg_records.holder),
    NAMES(University, october_leg_records.holder),
    NAMES(University, november_leg_records.holder),
    EACH_NAME(University, track_records, holder, 3),
    EACH_NAME(University, freshman_track_records, holder, 3),
    NAMES(University, new_year_freshman_leg_records.holder),
    NAMES(University, october_freshman_leg_records.holder),
    NAMES(University, november_freshman_leg_records.holder),
};
static const TextField high_school_texts[] = {
    NAMES(HighSchool, name),
    NAMES(HighSchool, national_leg_records.holder),
    NAMES(HighSchool, spring_leg_records.holder),
    NAMES(HighSchool, prefecture_leg_records.holder),
    NAMES(HighSchool, regional_leg_records.holder),
    EACH_NAME(HighSchool, track_records, holder, 3),
};
// Prefectures and regions share their names' fields, at other offsets.
#define AREA_TEXTS(T)                                                                                               \
    NAMES(T, name), NAMES(T, spare_names), NAMES(T, team_best_school), NAMES(T, national_leg_records.holder),          \
        NAMES(T, national_leg_records.holder_school), NAMES(T, spring_leg_records.holder),                            \
        NAMES(T, spring_leg_records.holder_school), NAMES(T, qualifier_leg_records.holder),                           \
        NAMES(T, qualifier_leg_records.holder_school), EACH_NAME(T, track_records, holder, 3),                        \
        EACH_NAME(T, track_records, holder_school, 3)
static const TextField prefecture_texts[] = {AREA_TEXTS(Prefecture)};
static const TextField region_texts[] = {AREA_TEXTS(Region)};
static const TextField facility_texts[] = {
    TEXTS(FacilityDef, name, FACILITY_NAME_LEN),
    TEXTS(FacilityDef, description, FACILITY_NAME_LEN),
};
// Names and schools are separate arrays inside each list, so one entry covers a whole column.
static const TextField record_book_texts[] = {
    NAMES(HsRecordBook, track5000_top10.runner),   NAMES(HsRecordBook, track5000_top10.school),
    NAMES(HsRecordBook, track1500_top10.runner),   NAMES(HsRecordBook, track1500_top10.school),
    NAMES(HsRecordBook, track10000_top10.runner),  NAMES(HsRecordBook, track10000_top10.school),
    NAMES(HsRecordBook, national_leg_top10.name),  NAMES(HsRecordBook, national_leg_top10.school),
    NAMES(HsRecordBook, spring_leg_top10.name),    NAMES(HsRecordBook, spring_leg_top10.school),
    NAMES(HsRecordBook, national_race_record.team), NAMES(HsRecordBook, spring_race_record.team),
};

// Taking the field table by reference lets N be deduced, so no separate count can fall out of
// step. T must be the type the table was built for: offsets are plain numbers, and the compiler
// cannot notice a mismatch.
template <typename T, size_t N>
static void end_record_texts(T* records, int count, const TextField (&fields)[N])
{
    // Addresses are counted in bytes from the first record: with a record size of 1000, an offset
    // of 40 and a stride of 32, text 1 of record 2 lies at 2000 + 40 + 32 = 2072. The size_t casts
    // keep the products from being formed in int. A count of 0 does nothing.
    for (int i = 0; i < count; ++i)
        for (const TextField& f : fields)
            for (int k = 0; k < f.count; ++k)
                end_file_text((char*)records + (size_t)i * sizeof(T) + f.offset + (size_t)k * f.stride, f.size);
}

// This wrapper and the three after it tie a record type to its field table. They take a pointer
// and a count, so a whole table or one record can be passed.
void end_univ_runner_texts(UniversityRunner* runners, int count)
{
    end_record_texts(runners, count, univ_runner_texts);
}

void end_hs_runner_texts(HighSchoolRunner* runners, int count)
{
    end_record_texts(runners, count, hs_runner_texts);
}

void end_university_texts(University* records, int count)
{
    end_record_texts(records, count, university_texts);
}

void end_high_school_texts(HighSchool* records, int count)
{
    end_record_texts(records, count, high_school_texts);
}

// The university record books among the game values: name tables of NAME_LEN.
struct NameTable {
    char* first;
    int count;
};
// g must be the array itself, since sizeof a pointer would give a wrong count. A [5][10][NAME_LEN]
// table counts as 50 names, a lone char[NAME_LEN] as 1.
#define NAME_TABLE(g) {(char*)&(g), (int)(sizeof(g) / NAME_LEN)}
// These are separate globals, so they are listed by address instead of by offset in a record. A
// new name table must be added here to be reached by end_other_saved_texts.
static const NameTable record_book_names[] = {
    NAME_TABLE(track5000_record_runner),           NAME_TABLE(track5000_record_team),
    NAME_TABLE(track10000_record_runner),          NAME_TABLE(track10000_record_team),
    NAME_TABLE(half_record_runner),                NAME_TABLE(half_record_team),
    NAME_TABLE(track5000_top10_runner),            NAME_TABLE(track5000_top10_team),
    NAME_TABLE(track10000_top10_runner),           NAME_TABLE(track10000_top10_team),
    NAME_TABLE(half_top10_runner),                 NAME_TABLE(half_top10_team),
    NAME_TABLE(new_year_race_record_team),         NAME_TABLE(new_year_leg_top10_name),
    NAME_TABLE(new_year_leg_top10_team),           NAME_TABLE(new_year_freshman_leg_record_name),
    NAME_TABLE(new_year_freshman_leg_record_team), NAME_TABLE(october_race_record_team),
    NAME_TABLE(october_leg_top10_name),            NAME_TABLE(october_leg_top10_team),
    NAME_TABLE(october_freshman_leg_record_name),  NAME_TABLE(october_freshman_leg_record_team),
    NAME_TABLE(november_race_record_team),         NAME_TABLE(november_leg_top10_name),
    NAME_TABLE(november_leg_top10_team),           NAME_TABLE(november_freshman_leg_record_name),
    NAME_TABLE(november_freshman_leg_record_team),
};

// Works on the bytes present at the time of the call, so the tables must be filled first, and
// reading them from a file again calls for another pass.
void end_saved_texts()
{
    end_univ_runner_texts(university_runners, UNIV_RUNNERS);
    end_univ_runner_texts(last_race_university_runners, UNIV_RUNNERS);
    end_hs_runner_texts(high_school_runners, HS_RUNNERS);
    end_hs_runner_texts(university_runner_hs_careers, UNIV_RUNNERS);
    end_hs_runner_texts(hs_race_runners, HS_RACE_MAX_RUNNERS);
    end_university_texts(universities, NUM_UNIVERSITIES);
    end_university_texts(last_race_universities, NUM_UNIVERSITIES);
    end_high_school_texts(high_schools, NUM_HIGH_SCHOOLS);
    end_high_school_texts(hs_race_schools, HS_RACE_MAX_TEAMS);
    end_other_saved_texts();
}

void end_other_saved_texts()
{
    end_univ_runner_texts(graduate_view_university_runners, GRADUATE_VIEW_COUNT);
    end_univ_runner_texts(&graduate_read_university_runner, 1);
    end_hs_runner_texts(graduate_view_hs_careers, GRADUATE_VIEW_COUNT);
    end_hs_runner_texts(&graduate_read_hs_career, 1);
    end_record_texts(prefectures, NUM_PREFECTURES, prefecture_texts);
    end_record_texts(regions, NUM_REGIONS, region_texts);
    end_record_texts(facility_defs, NUM_FACILITIES, facility_texts);
    end_record_texts(&hs_record_book, 1, record_book_texts);
    // Names in such a table lie back to back, so one call takes the whole table.
    for (const NameTable& t : record_book_names)
        end_file_texts(t.first, NAME_LEN, t.count);
    // The row width follows the array, but the row count is written out as 6 and must be changed
    // along with it.
    end_file_texts(&rating_letters[0][0], (int)sizeof rating_letters[0], 6);
}

struct TableSpan {
    const void *data;
    size_t size;
};

// Sizes are taken here from the array names, because the pointer kept in data no longer carries
// them. The graduate view tables, areas, facilities and record book are not listed and do not
// count toward the total.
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

// Takes the lowest start, the highest end and the summed sizes, and judges from these whether the
// tables lie together. win_main calls it after drawing the title, and skips it when the window is
// already gone.
void prepare_world_memory()
{
    // The tables above share one block of static storage: hinted as one, the
    // huge pages also span the seams between tables. Should a toolchain
    // scatter them, the runner table, the largest by far, is hinted alone.
    const char *lo = nullptr, *hi = nullptr;
    size_t total = 0;
    // The order of the list does not matter: both ends are found by comparison, not taken from the
    // first and last entries.
    for (const TableSpan &t : world_table_spans) {
        const char *a = static_cast<const char *>(t.data);
        if (!lo || a < lo)
            lo = a;
        if (!hi || a + t.size > hi)
            hi = a + t.size;
        total += t.size;
    }
    // Gaps of up to a sixteenth of the sum are accepted, so 160 MB of tables may span 170 MB. The
    // range can therefore include globals that are not listed. The const_cast only removes the
    // const added for the scan; the tables themselves are writable.
    if ((size_t)(hi - lo) <= total + total / 16)
        platform_prepare_memory(const_cast<char *>(lo), (size_t)(hi - lo));
    else
        platform_prepare_memory(high_school_runners, sizeof high_school_runners);
}

void wait_for_world_memory()
{
    platform_wait_for_memory();
}

// win_main calls this after the main loop and before releasing fonts, models and the library. It
// does so even when prepare_world_memory was skipped, so the call has to cope with nothing having
// been started.
void stop_world_memory_prefault()
{
    platform_stop_memory_prefault();
}
