// The shared parts of the two rosters.
#include "team/roster_common.h"

#include <cstdio>

#include "core/game_values.h"
#include "core/race_numbers.h"
#include "core/runner_model.h"
#include "platform/platform.h"
#include "team/player_screen.h"

// Draws the header labels and row columns common to both rosters, gives the sort value of a
// runner's attribute and rates a university runner's base power. One set of key numbers ties the
// parts together: the hot-spot table, the label colours and attribute_sort_value must agree on it.
// Trait i of a runner, its label here and sort key 11 + i belong together, so a reordering has to
// be made in all three places.
static const char* const trait_labels[10] = {"登", "下", "単", "気", "カ", "風", "暑", "寒", "安", "回"};

// Each entry is the key, then the left, top, right and bottom of its area. The trait areas start
// at 336 + 20 * (key - 11), where the labels are drawn: key 14 starts at 396.
const SortSpot common_sort_spots[16] = {
    {6, 147, 17, 183, 32},  {7, 183, 17, 219, 32},  {5, 235, 30, 283, 46},  {8, 536, 30, 572, 46},
    {9, 220, 17, 244, 29},  {10, 260, 17, 284, 29}, {11, 336, 30, 352, 46}, {12, 356, 30, 372, 46},
    {13, 376, 30, 392, 46}, {14, 396, 30, 412, 46}, {15, 416, 30, 432, 46}, {16, 436, 30, 452, 46},
    {17, 456, 30, 472, 46}, {18, 476, 30, 492, 46}, {19, 496, 30, 512, 46}, {20, 516, 30, 532, 46},
};

const char* ability_letter(int value)
{
    // Abilities are 0..99 (raised no further); any other value is no rating.
    if (value < 0 || value > 99)
        return "-";
    return index_letter(rate_ability(value));
}

void draw_common_sort_labels(int current, const char* speed_label, const char* stamina_label)
{
    unsigned grey = colour_grey(), green = colour_green();
// The macro reads current, grey and green from the enclosing function, so it is undefined again at
// the end.
#define KEY_COLOUR(k) (current == (k) ? grey : green)
    DrawStringToHandle(147, 17, speed_label, KEY_COLOUR(6), font_12);
    DrawStringToHandle(183, 17, stamina_label, KEY_COLOUR(7), font_12);
    DrawStringToHandle(536, 34, "突破", KEY_COLOUR(8), font_12);
    DrawStringToHandle(220, 17, "疲労", KEY_COLOUR(9), font_12);
    DrawStringToHandle(260, 17, "調子", KEY_COLOUR(10), font_12);
    for (int i = 0; i < 10; ++i)
        DrawStringToHandle(336 + 20 * i, 30, trait_labels[i], KEY_COLOUR(11 + i), font_16);
#undef KEY_COLOUR
}

void draw_roster_band(int r, int y)
{
    // The fill covers what is already on the row, so the row's text has to be drawn after the
    // band.
    if (r % 2 == 0)
        DrawBox(0, y - 1, 1023, y + 16, GetColor(0, 50, 0), TRUE);
    DrawBox(0, y - 1, 1023, y + 16, colour_dark_grey(), FALSE);
}

void draw_roster_traits(int y, int injured, int fatigue, int condition, const int traits[10], int limit_breaks)
{
    unsigned grey = colour_grey();
    char text[16];
    DrawStringToHandle(220, y, number_text(text, sizeof text, fatigue, 0, 2147483647, 3), grey, font_16);
    DrawStringToHandle(260, y, number_text(text, sizeof text, condition, 0, 100, 3), grey, font_16);
    // The box spans x 220 to 299 and hides the fatigue and condition just drawn, so it must come
    // after them.
    if (injured == 1) {
        DrawBox(220, y, 299, y + 17, colour_yellow(), TRUE);
        DrawStringToHandle(220, y, "怪我", colour_red(), font_16);
    }
    for (int i = 0; i < 10; ++i)
        DrawStringToHandle(340 + 20 * i, y, ability_letter(traits[i]), grey, font_16);
    DrawStringToHandle(540, y, number_text(text, sizeof text, limit_breaks, 0, MAX_RUNNER_COUNT, 0), grey, font_16);
}

double attribute_sort_value(int key, int limit_breaks, int fatigue, int condition, const int traits[10])
{
    // Negated values put the greatest first in an ascending sort: 3 breaks give -3, ahead of -1.
    // Fatigue keeps its sign, so the least tired come first. Converting to double before negating
    // avoids int overflow.
    if (key == 8)
        return -(double)limit_breaks;
    if (key == 9)
        return fatigue;
    if (key == 10)
        return -(double)condition;
    if (key >= 11 && key <= 20)
        return -(double)traits[key - 11];
    return 0;
}

int univ_base_power_number(double curve_a, double curve_b)
{
    // The subtraction is done in long long because the difference of two ints can leave the int
    // range; the result is then held to it.
    long long d = (long long)curve_value(curve_a) - limit_curve(distance_code(curve_b), REFERENCE_BASE_POWER);
    return d > 2147483647LL ? 2147483647 : d < -2147483647LL ? -2147483647 : (int)d;
}

const char* univ_base_power_text(char* out, int size, double curve_a, double curve_b)
{
    const double a = curve_a * 1e9, b = curve_b * 1e4, top = 2147483647.0;
    // Written as a negated range test because comparisons with NaN are false, so NaN lands in this
    // branch too. It must precede the number below, which needs values that fit an int.
    if (!(a >= -top && a <= top && b >= -top && b <= top)) {
        std::snprintf(out, (size_t)size, "--(--)");
        return out;
    }
    int d = univ_base_power_number(curve_a, curve_b);
    std::snprintf(out, (size_t)size, "%s(%d)", index_letter(base_power_rating(d)), d);
    return out;
}

int base_power_rating(int d)
{
    // The first three limits are exclusive, the last two inclusive: -246 gives 1, -130 gives 2, 0
    // and 190 give 3, 191 and 698 give 4, 699 gives 5.
    return d < -246 ? 0 : d < -130 ? 1 : d < 0 ? 2 : d <= 190 ? 3 : d <= 698 ? 4 : 5;
}
