// What the university and high-school rosters share: the sort-key labels of
// keys 5..20, the row bands and the columns from fatigue to limit breaks.
#pragma once

// The labels of keys 5 and 8..20 with those of the speed and stamina keys
// (6, 7) given; the current key's label grey, the others green.
void draw_common_sort_labels(int current, const char* speed_label, const char* stamina_label);

// The hot-spot of a sort key 0..20 of the common header layout.
struct SortSpot {
    int key, x1, y1, x2, y2;
};
extern const SortSpot common_sort_spots[16];   // 6, 7, 5, then 8..20

// Row r at text line y: a dark green fill on even rows, a dark grey outline.
void draw_roster_band(int r, int y);

// Fatigue and condition (or the injury box), the ten trait letters and the
// limit breaks of a runner's row.
void draw_roster_traits(int y, int injured, int fatigue, int condition, const int traits[10], int limit_breaks);

// A runner's number for an attribute key 8..20 (negated where the highest
// comes first); 0 for any other key.
double attribute_sort_value(int key, int limit_breaks, int fatigue, int condition, const int traits[10]);

// The letter of a 0..99 value by the rating thresholds; "-" for any other.
const char* ability_letter(int value);

// The base-power number of a university curve: d = trunc(curve_a x 1e9)
// - trunc(0.0333 m^2 - 114.25 m + 98470), m the distance code (smaller d is
// stronger), and its rating index 0..5 by the base-power thresholds.
int univ_base_power_number(double curve_a, double curve_b);
int base_power_rating(int d);
// "%s(%d)": the rating letter and the base-power number, or "--(--)" for
// curves no runner has (not finite, or a code beyond the int range), so that
// every damaged curve of a file reads alike. Returns out.
const char* univ_base_power_text(char* out, int size, double curve_a, double curve_b);
