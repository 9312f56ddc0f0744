// What a university ekiden leaves in the world once its last leg is run: race
// histories and summaries, fatigue, seeds, target places, fame, the runners'
// yearbooks and the chronicles.
#include <climits>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/chronicle.h"
#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/settings.h"
#include "core/tables.h"
#include "core/undo_log.h"
#include "platform/platform.h"
#include "race/univ_history.h"
#include "season/runner_rules.h"

// Indexed by university id, unlike university_order, which is indexed by rank.
// set_univ_target_places saves the outgoing target here just before it draws the new one.
int last_new_year_target_place[NUM_UNIVERSITIES];
// University ids in order of the last partial time sorted. Each sort_by_split call overwrites it,
// so a place must be read from it before the next sort.
int university_split_order[NUM_UNIVERSITIES];

static int in_field(const University& u, const UnivRaceDesc& race)
{
    // entry_flag is a pointer to a member, so the same test serves each race with its own flag.
    // Only the value 1 counts as entered.
    return u.*race.entry_flag == 1;
}

// The runner's leg in this race, or -1 (also for a grade outside 1..4).
static int runner_leg(const UniversityRunner& r, const UnivRaceDesc& race)
{
    if (r.grade < 1 || r.grade > UNIV_GRADES)
        return NO_PLACE;
    // A runner has one entry slot per grade, so the current grade picks the slot: grade 1 reads
    // index 0. The check above keeps the index inside the array.
    return (r.*race.step.entry)[r.grade - 1];
}

// ---- race histories and summaries ------------------------------------------------

// Before the ranking (HISTORY_SHIFT): every edition one back, the oldest
// drops out. After it (HISTORY_ENTER): this edition's place and time, or
// -1 and 360001.0 outside the field.
void enter_univ_race_history(const UnivRaceDesc& race, int half)
{
    // The two phases must run in this order around the ranking. The shift leaves index 0 doubled,
    // so places a, b, c become a, a, b, and the enter phase then overwrites index 0 with this
    // edition.
    if (half == HISTORY_SHIFT) {
        for (University& u : universities) {
            RaceHistory& h = u.*race.history;
            // The source and target ranges overlap, which memmove allows and memcpy does not.
            std::memmove(h.place_by_year + 1, h.place_by_year, (HISTORY_EDITIONS - 1) * sizeof h.place_by_year[0]);
            std::memmove(h.time_by_year + 1, h.time_by_year, (HISTORY_EDITIONS - 1) * sizeof h.time_by_year[0]);
        }
        return;
    }
    for (int k = 0; k < NUM_UNIVERSITIES; ++k) {
        University& u = universities[university_order[k]];
        RaceHistory& h = u.*race.history;
        int ran = in_field(u, race);
        // Places are stored from 0, so the winner holds 0 and the texts add 1 when printing.
        h.place_by_year[0] = ran ? k : NO_PLACE;
        h.time_by_year[0] = ran ? u.race_team_time : NO_TIME_D;
    }
}

// Needs university_order to hold the final ranking. It must run once per race, since each call
// counts another appearance and another win.
void update_univ_ekiden_summary(const UnivRaceDesc& race)
{
    University& winner = universities[university_order[0]];
    // The university ranked first may still be outside the field if nobody was entered, and then
    // no win is counted.
    if (in_field(winner, race))
        count_up(&winner.ekiden_summary[race.summary_index][SUMMARY_WINS]);
    for (int k = 0; k < NUM_UNIVERSITIES; ++k) {
        University& u = universities[university_order[k]];
        if (!in_field(u, race))
            continue;
        int* row = u.ekiden_summary[race.summary_index];
        count_up(&row[SUMMARY_APPEARANCES]);
        // Lower is better, and an equal place leaves the stored one alone.
        if (row[SUMMARY_BEST_PLACE] > k)
            row[SUMMARY_BEST_PLACE] = k;
    }
}

// ---- fatigue, seeds, target places -----------------------------------------------

void add_race_fatigue(const UnivRaceDesc& race)
{
    for (UniversityRunner& r : university_runners) {
        int leg = runner_leg(r, race);
        // Only runners with a leg on the loaded course are charged; reserves and entries beyond
        // the course's last leg keep their fatigue.
        if (leg < 0 || leg >= course_leg_count)
            continue;
        // This calls the overload that takes a fatigue value and a charge, not this function
        // again.
        add_race_fatigue(&r.fatigue, race.fatigue_charge);
    }
}

void set_new_year_seeds(const UnivRaceDesc& race)
{
    for (int k = 0; k < NUM_UNIVERSITIES; ++k) {
        University& u = universities[university_order[k]];
        // Ranks 0 to 9 are the first ten places. The rest get 0, which also clears a seed held
        // from the year before.
        int seed = k < 10 && in_field(u, race);
        u.new_year_seed = seed;
        // The same result decides the October entry, so the two fields must be set together.
        u.runs_october = seed;
    }
}

void set_november_seeds(const UnivRaceDesc& race)
{
    for (int k = 0; k < NUM_UNIVERSITIES; ++k) {
        University& u = universities[university_order[k]];
        // Eight seeds here, ranks 0 to 7. Unlike the New Year seeds, no entry flag is changed
        // along with them.
        u.november_seed = k < 8 && in_field(u, race);
    }
}

void set_univ_target_places(const UnivRaceDesc&)
{
    for (int k = 0; k < NUM_UNIVERSITIES; ++k) {
        int id = university_order[k];
        University& u = universities[id];
        // Must come before the new target is stored, or the old one would be lost.
        last_new_year_target_place[id] = u.target_place;
        if (k < 10) {
            // GetRand(4) gives 0 to 4, so the target lies one to five places above the finish, cut
            // off at first place. Rank 9 draws a target from 4 to 8; rank 3 draws from 2 down to
            // -2, and the negative results become 0.
            int t = k - 1 - GetRand(4);
            u.target_place = t < 0 ? 0 : t;
        } else {
            // From rank 10 on, the target is fixed at 9, the last rank that set_new_year_seeds
            // seeds.
            u.target_place = 9;
        }
    }
}

// ---- yearbooks -------------------------------------------------------------------

const char yearbook_stars[] = "★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★★";

void append_race_yearbook(const char* path, const char* line)
{
    FILE* f = chronicle_open(path);
    chronicle_more(f, "%s", yearbook_stars);
    // The finished line goes in as an argument and not as the format, so a percent sign in it is
    // printed as it stands.
    chronicle_more(f, "%s", line);
    chronicle_more(f, "%s", yearbook_stars);
    chronicle_end(f);
}

// The parameter is a reference to an array of exactly five words, so a table of another size does
// not compile. An index outside 0 to 4 falls back to word 0 instead of reading past the table.
const char* weather_word(const char (&words)[5][WEATHER_WORD_LEN], int i)
{
    return words[i < 0 || i > 4 ? 0 : i];
}

// Announces to the undo log the files the after-race steps will write, and so must run before
// them. Files rewritten whole are marked as replaced, those that are appended to as growing. A new
// output of the after-race steps belongs in this list too.
void keep_univ_race_files_ahead(const UnivRaceDesc& race)
{
    for (const char* file : {race.analysis_file, race.analysis_extra_file, race.comparison_last_file})
        undo_keep_ahead(file, PLATFORM_CHANGE_REPLACED);
    // Not each race code need have a snapshot file, hence the null test.
    if (const UnivSnapshotFile* snapshot = univ_snapshot_file(race.race_code))
        undo_keep_ahead(snapshot->path, PLATFORM_CHANGE_REPLACED);
    for (const char* file : {race.winners_file, CHRONICLE_EKIDEN, CHRONICLE_COACH_CAREER})
        undo_keep_ahead(file, PLATFORM_CHANGE_GROWS);
    char path[CHRONICLE_PATH_LEN];
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        chronicle_university_path(path, u);
        undo_keep_ahead(path, PLATFORM_CHANGE_GROWS);
    }
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner& r = university_runners[i];
        // The same choice of runners as in write_univ_race_yearbooks. The two conditions have to
        // change together, or the files kept ahead no longer match the files written.
        if (runner_leg(r, race) < 0 || (yearbook_all != 1 && r.university != player_university))
            continue;
        yearbook_university_runner_path(path, i);
        undo_keep_ahead(path, PLATFORM_CHANGE_GROWS);
    }
    (void)undo_ahead_on_disk();  // what could not be told ahead is kept as it changes
}

// Returns 0 when the progress screen reports a stop; after_race_steps then ends before fame and
// chronicles. Yearbooks written up to that point stay written.
int write_univ_race_yearbooks(const UnivRaceDesc& race)
{
    int c = 0;
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner& r = university_runners[i];
        int leg = runner_leg(r, race);
        // With yearbook_all at 1 each runner who had a leg gets an entry, otherwise only those of
        // the player's university.
        if (leg < 0 || (yearbook_all != 1 && r.university != player_university))
            continue;
        int g = r.grade - 1;
        int t = trunc_to_int((r.*race.step.leg_time)[g]);
        int team_place = NO_PLACE;
        // Index 0 is this edition's place only after the HISTORY_ENTER phase. A runner without a
        // valid university keeps NO_PLACE, which the + 1 below prints as 0.
        if (r.university >= 0 && r.university < NUM_UNIVERSITIES)
            team_place = (universities[r.university].*race.history).place_by_year[0];

        char path[CHRONICLE_PATH_LEN], line[CHRONICLE_TEXT_LEN * 2];
        yearbook_university_runner_path(path, i);
        // The format comes from the race description and must take these arguments in this order:
        // leg, leg place, minutes, seconds, temperature word, wind word, team place. A time of
        // 4325 seconds gives 72 and 5. Text that does not fit the buffer is cut off.
        std::snprintf(line, sizeof line, race.yearbook_line, leg + 1, (r.*race.leg_place)[g] + 1, t / 60, t % 60,
                      weather_word(temperature_words, current_temperature), weather_word(wind_words, current_wind),
                      team_place + 1);
        append_race_yearbook(path, line);

        if (!show_yearbook_progress(c++))
            return 0;
    }
    return 1;
}

// ---- fame ------------------------------------------------------------------------

static int race_fame_points[NUM_UNIVERSITIES];
static const UnivRaceDesc* fame_table_race;   // the race whose table race_fame_points holds

// The driver calls this before the simulation and run_univ_after_race calls it again only if the
// table is not held. On failure it shows the message, waits for a key and sets the game to quit,
// so callers just return.
int read_univ_race_fame_table(const UnivRaceDesc& race)
{
    // Cleared first, so a failed read cannot leave an earlier race's table marked as held.
    fame_table_race = nullptr;
    if (read_fame_table(race.fame_file, race_fame_points) != 0) {
        ClearDrawScreen();
        DrawStringToHandle(100, 100, race.fame_missing, GetColor(200, 200, 200), font_16);
        ScreenFlip();
        WaitKey();
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    fame_table_race = &race;
    return 1;
}

int univ_race_fame_table_read(const UnivRaceDesc& race)
{
    // Compares addresses, not contents: a copy of the same description would not count as read.
    return fame_table_race == &race;
}

// The first runner in pool order who holds place 0 on the leg; -1 when none.
static int leg_prize_runner(const UnivRaceDesc& race, int leg)
{
    for (int i = 0; i < UNIV_RUNNERS; ++i) {
        const UniversityRunner& r = university_runners[i];
        // Places count from 0, so 0 is the leg winner. If two runners share it, the one with the
        // lower pool index is returned, and fame and chronicle name the same runner because both
        // ask here.
        if (runner_leg(r, race) == leg && (r.*race.leg_place)[r.grade - 1] == 0)
            return i;
    }
    return -1;
}

// Needs the table read for this race and the final university_order. Fame is added to what is
// there, so a second call would pay it twice.
void award_univ_race_fame(const UnivRaceDesc& race)
{
    // The size is that of the target, so race_fame_points must be at least as large as
    // fame_points_by_place.
    std::memcpy(fame_points_by_place, race_fame_points, sizeof fame_points_by_place);
    fame_table_race = nullptr;   // the next race reads its table again
    for (int k = 0; k < NUM_UNIVERSITIES; ++k)
        add_fame(universities[university_order[k]].fame, fame_points_by_place[k]);
    for (int l = 0; l < course_leg_count; ++l) {
        int p = leg_prize_runner(race, l);
        int u = p < 0 ? -1 : university_runners[p].university;
        // A leg win pays entry 7, the same amount that rank 7 gets for its team place. A
        // university that wins two legs gets it twice.
        if (u >= 0 && u < NUM_UNIVERSITIES)
            add_fame(universities[u].fame, fame_points_by_place[7]);
    }
}

// ---- chronicles ------------------------------------------------------------------

void team_hms(double time, int& h, int& m, int& s)
{
    // 39905 seconds give 11 hours, then (39905 - 39600) / 60 = 5 minutes, then 39905 - 60 * 665 =
    // 5 seconds.
    int t = trunc_to_int(time);
    h = t / 3600;
    m = (t - 3600 * h) / 60;
    s = t - 60 * (60 * h + m);
}

static void ekiden_chronicle(const UnivRaceDesc& race)
{
    const char* temp = weather_word(temperature_words, current_temperature);
    const char* wind = weather_word(wind_words, current_wind);
    FILE* f = chronicle_open(CHRONICLE_EKIDEN);
    chronicle_first(f, race.chronicle_header, temp, wind);
    // Walks the places and looks up the holder of each in the histories, so the histories must
    // already hold this edition. A place nobody holds gets no line.
    for (int k = 0; k < race.field_size && k < NUM_UNIVERSITIES; ++k) {
        for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
            const RaceHistory& hist = universities[u].*race.history;
            if (hist.place_by_year[0] != k)
                continue;
            int h, m, s;
            team_hms(hist.time_by_year[0], h, m, s);
            // The course record mark can only stand on the winner's line.
            if (k == 0 && course_record_broken == 1)
                chronicle_more(f, "総合%2d位 %s大学 %d時間%02d分%02d秒 ※大会新", k + 1, universities[u].name, h, m, s);
            else
                chronicle_more(f, "総合%2d位 %s大学 %d時間%02d分%02d秒", k + 1, universities[u].name, h, m, s);
            break;
        }
    }
    for (int l = 0; l < course_leg_count && l < MAX_LEGS; ++l) {
        int p = leg_prize_runner(race, l);
        // A leg without a runner in place 0 is left out of the list.
        if (p < 0)
            continue;
        const UniversityRunner& r = university_runners[p];
        const char* team = r.university >= 0 && r.university < NUM_UNIVERSITIES ? universities[r.university].name : "";
        int t = trunc_to_int((r.*race.step.leg_time)[r.grade - 1]);
        if (leg_record_broken[l] == 1)
            chronicle_more(f, "%2d区区間賞 %s(%d) %s %2d分%02d秒 ※区間新", l + 1, r.name, r.grade, team, t / 60, t % 60);
        else
            chronicle_more(f, "%2d区区間賞 %s(%d) %s %2d分%02d秒", l + 1, r.name, r.grade, team, t / 60, t % 60);
    }
    chronicle_end(f);
}

// Partial times of the race from the previous-race copies, summed over the
// steps of legs first..last into a local table (the copies stay as read), and
// the universities sorted by them (stable) into university_split_order.
static double split_times[NUM_UNIVERSITIES];

// Both leg bounds are inclusive and count from 0. It reads the last_race copies, so
// read_back_snapshot must have run. university_order_keys serves as working space and loses its
// former contents; university_order is untouched.
static void sort_by_split(const UnivRaceDesc& race, int first, int last)
{
    for (int v = 0; v < NUM_UNIVERSITIES; ++v) {
        const University& c = last_race_universities[v];
        // A university outside the field starts from 360001.0 instead of 0, which puts it behind
        // the teams that ran.
        double sum = c.*race.entry_flag == 1 ? 0.0 : NO_TIME_D;
        for (int l = first; l <= last && l < MAX_LEGS; ++l) {
            int len = last_race_leg_length[l];
            // The length comes from the copied race, so it is held within 0 to MAX_LEG_STEPS
            // before it bounds the array index.
            len = len < 0 ? 0 : len > MAX_LEG_STEPS ? MAX_LEG_STEPS : len;
            for (int s = 0; s < len; ++s)
                sum += c.step_team_time[l][s];
        }
        split_times[v] = sum;
        university_split_order[v] = v;
        university_order_keys[v] = sum;
    }
    for (int i = 1; i < NUM_UNIVERSITIES; ++i) {
        int id = university_split_order[i];
        double key = university_order_keys[i];
        int j = i;
        // The strict comparison keeps equal times in id order. Keys 50, 40, 40 for ids 0, 1, 2 end
        // as 1, 2, 0.
        for (; j > 0 && university_order_keys[j - 1] > key; --j) {
            university_split_order[j] = university_split_order[j - 1];
            university_order_keys[j] = university_order_keys[j - 1];
        }
        university_split_order[j] = id;
        university_order_keys[j] = key;
    }
}

static int split_place(int u)
{
    // Gives the place in the most recent sort only, counted from 0.
    for (int k = 0; k < NUM_UNIVERSITIES; ++k)
        if (university_split_order[k] == u)
            return k;
    return NO_PLACE;
}

// Takes over the open chronicle and closes it on both ways out, so callers must not use f
// afterwards. Names, places and leg times come from the live data, partial times from the
// last_race copies.
static void university_block(FILE* f, const UnivRaceDesc& race, int u)
{
    const University& uni = universities[u];
    const RaceHistory& hist = uni.*race.history;
    chronicle_first(f, race.chronicle_header, weather_word(temperature_words, current_temperature),
                    weather_word(wind_words, current_wind));
    if (hist.place_by_year[0] == NO_PLACE) {
        chronicle_more(f, "%s大学は出場できず", uni.name);
        chronicle_end(f);
        return;
    }
    int h, m, s;
    team_hms(hist.time_by_year[0], h, m, s);
    chronicle_more(f, "総合%d位 %s大学 %d時間%02d分%02d秒", hist.place_by_year[0] + 1, uni.name, h, m, s);
    if (race.chronicle_halves) {
        // Legs 1 to 5, then legs 6 to 10. Each half's time and place are printed before the next
        // sort replaces them.
        sort_by_split(race, 0, 4);
        team_hms(split_times[u], h, m, s);
        chronicle_more(f, "前半区間 %d位  %d時間%02d分%02d秒", split_place(u) + 1, h, m, s);
        sort_by_split(race, 5, 9);
        team_hms(split_times[u], h, m, s);
        chronicle_more(f, "後半区間 %d位  %d時間%02d分%02d秒", split_place(u) + 1, h, m, s);
    }
    for (int l = 0; l < course_leg_count && l < MAX_LEGS; ++l) {
        int p = -1;
        // The test on p in the loop condition stops at the first match in pool order.
        for (int i = 0; i < UNIV_RUNNERS && p < 0; ++i)
            if (university_runners[i].university == u && runner_leg(university_runners[i], race) == l)
                p = i;
        if (p < 0)
            continue;
        const UniversityRunner& r = university_runners[p];
        int g = r.grade - 1;
        // Sums from the first leg up to this one, so split_place gives the team's standing at the
        // end of leg l, while leg_place is the runner's own place on the leg.
        sort_by_split(race, 0, l);
        int t = trunc_to_int((r.*race.step.leg_time)[g]);
        chronicle_more(f, "%d区 通過順位 %d位  個人区間 %d位  %s(%d) %d分%02d秒", l + 1, split_place(u) + 1,
                       (r.*race.leg_place)[g] + 1, r.name, r.grade, t / 60, t % 60);
    }
    chronicle_end(f);
}

// The snapshot just written, read back once for all blocks as the race just
// run; when it does not hold that race (a refused write left an earlier
// edition there), the copies the blocks use are filled from memory.
static void read_back_snapshot(const UnivRaceDesc& race)
{
    const UnivSnapshotFile* file = univ_snapshot_file(race.race_code);
    // The year is checked as well, so an older edition left in the file is not taken for this
    // race.
    if (file && read_univ_snapshot_of(*file, current_year) == SNAPSHOT_LOADED)
        return;
    // Replaces the whole set of copies, so that no value of another race is left among them.
    // Unlike the snapshot, this memory state already includes the changes to fatigue, seeds,
    // targets and fame.
    last_race_year = current_year;
    last_race_leg_count = course_leg_count;
    std::memcpy(last_race_course_slopes, course_slopes, sizeof last_race_course_slopes);
    std::memcpy(last_race_leg_length, course_leg_length, sizeof last_race_leg_length);
    last_race_temperature = current_temperature;
    last_race_wind = current_wind;
    std::memcpy(last_race_university_runners, university_runners, sizeof last_race_university_runners);
    std::memcpy(last_race_universities, universities, sizeof last_race_universities);
    last_race_course_record_broken = course_record_broken;
    std::memcpy(last_race_leg_record_broken, leg_record_broken, sizeof last_race_leg_record_broken);
}

// Returns 0 when the message pump fails; after_race_steps then stops before the position tables
// are built.
int write_univ_race_chronicles(const UnivRaceDesc& race)
{
    ekiden_chronicle(race);
    // Must come before the first university_block, whose partial times are summed from these
    // copies.
    read_back_snapshot(race);

    // The player's university gets the same block twice, once in the coach's career and once in
    // its own chronicle below. Without a valid player university the career file is not opened.
    if (player_university >= 0 && player_university < NUM_UNIVERSITIES) {
        FILE* f = chronicle_open(CHRONICLE_COACH_CAREER);
        university_block(f, race, player_university);
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        char path[CHRONICLE_PATH_LEN];
        chronicle_university_path(path, u);
        university_block(chronicle_open(path), race, u);
        // Checked after each university, so the block at hand is finished and its file closed
        // before the game quits.
        if (ProcessMessage() != 0) {
            game_mode = GAME_MODE_QUIT;
            return 0;
        }
    }
    return 1;
}
