// The after-race sequence of the university ekidens, in its fixed order, and
// the time analysis files it writes.
#include "core/file_io.h"
#include "core/game_values.h"
#include "core/undo_log.h"
#include "race/univ_history.h"

int write_race_analysis(const UnivRaceDesc& race)
{
    const FileBlock analysis = {race_analysis, sizeof race_analysis};
    int a = write_last_race_file(race.analysis_file, &analysis, 1);
    const FileBlock extra = {race_analysis_extra, sizeof race_analysis_extra};
    int b = write_last_race_file(race.analysis_extra_file, &extra, 1);
    return a == 0 && b == 0 ? 0 : -1;
}

// The snapshot is taken after the results, histories, records and summaries,
// before fatigue, seeds, target places and fame change; the records as they
// stood before the race are back in the globals before the chronicles.
static int after_race_steps(const UnivRaceDesc& race)
{

    enter_univ_race_history(race, HISTORY_SHIFT);
    rank_univ_teams(race.entry_flag);
    enter_univ_race_history(race, HISTORY_ENTER);
    write_race_analysis(race);
    record_univ_race_record();
    update_univ_ekiden_summary(race);
    if (const UnivSnapshotFile* file = univ_snapshot_file(race.race_code))
        write_last_race_snapshot(*file);
    append_winner_record(race.winners_file, race.history);
    add_race_fatigue(race);
    if (race.seeds == UNIV_SEEDS_NEW_YEAR)
        set_new_year_seeds(race);
    else if (race.seeds == UNIV_SEEDS_NOVEMBER)
        set_november_seeds(race);
    if (race.sets_target_places)
        set_univ_target_places(race);
    if (!write_univ_race_yearbooks(race))
        return 0;
    award_univ_race_fame(race);
    restore_record_comparison(race.comparison_last_file);
    if (!write_univ_race_chronicles(race))
        return 0;
    build_univ_position_tables();
    return 1;
}

int run_univ_after_race(const UnivRaceDesc& race)
{
    univ_race = &race;   // the engine's steps work on the race at hand
    // Normally read with the course; a missing table must end the race
    // before any result of it is written.
    if (!univ_race_fame_table_read(race) && !read_univ_race_fame_table(race))
        return 0;
    UndoAheadStep step;
    keep_univ_race_files_ahead(race);
    return after_race_steps(race);
}
