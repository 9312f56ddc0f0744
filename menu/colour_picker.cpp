/*
 * Lets the user choose a colour from a grid of tiles or by typing its three components, and
 * reports whether the choice was confirmed. Drawing the screen also fills the tile arrays, which
 * the hit test then searches, so a draw must come before any click is looked up. The chosen colour
 * lives in three globals that the screen shows and every choice overwrites at once.
 */
#include "menu/colour_picker.h"

#include "core/game_values.h"
#include "core/input.h"
#include "menu/picker_common.h"
#include "platform/platform.h"

// These change as soon as a tile is clicked or a number typed, even if the user then goes back.
// Only a return of 1 from pick_uniform_color marks them as accepted.
int picked_colour_r, picked_colour_g, picked_colour_b;
int colour_tile_x[COLOUR_TILES], colour_tile_y[COLOUR_TILES];
int colour_tile_r[COLOUR_TILES], colour_tile_g[COLOUR_TILES], colour_tile_b[COLOUR_TILES];

// Eleven steps for each component make 11 x 11 x 11 = 1331 tiles, which the arrays must have room
// for. Blue changes fastest, then green, then red.
void lay_out_colour_tiles()
{
    int x = 0, y = 0, i = 0;
    for (int r = 0; r <= 250; r += 25)
        for (int g = 0; g <= 250; g += 25)
            for (int b = 0; b <= 250; b += 25) {
                colour_tile_x[i] = x;
                colour_tile_y[i] = y;
                colour_tile_r[i] = r;
                colour_tile_g[i] = g;
                colour_tile_b[i] = b;
                ++i;
                // The last tile of a row starts at x = 1000, giving 51 to a row. Tile 51 therefore
                // starts the second row at (0, 20) with the colour 0, 100, 175.
                if (x + 20 <= 1004) {
                    x += 20;
                } else {
                    x = 0;
                    y += 20;
                }
            }
}

// Both edges are inclusive, so neighbours share a border: x = 20 in the top row belongs to tiles 0
// and 1, and the lower index wins.
int colour_tile_at(int x, int y)
{
    for (int i = 0; i < COLOUR_TILES; ++i)
        if (x >= colour_tile_x[i] && x <= colour_tile_x[i] + 20 && y >= colour_tile_y[i] &&
            y <= colour_tile_y[i] + 20)
            return i;
    return -1;
}

static void draw_colour_picker()
{
    unsigned grey = grey_colour(), green = green_colour();
    ClearDrawScreen();
    lay_out_colour_tiles();
    for (int i = 0; i < COLOUR_TILES; ++i)
        DrawBox(colour_tile_x[i], colour_tile_y[i], colour_tile_x[i] + 20, colour_tile_y[i] + 20,
                GetColor(colour_tile_r[i], colour_tile_g[i], colour_tile_b[i]), TRUE);
    DrawBox(400, 600, 500, 700, GetColor(picked_colour_r, picked_colour_g, picked_colour_b), TRUE);
    DrawFormatString(400, 730, grey, "現在の選択色 R=%d G=%d B=%d", picked_colour_r, picked_colour_g,
                     picked_colour_b);
    DrawString(300, 550, "上のタイルをクリックして色を選択できます", grey);
    DrawString(800, 730, "RGB数値入力", green);
    DrawString(0, 600, "変更せずに戻る", green);
    DrawString(750, 650, "決定", green);
    ScreenFlip();
}

// One component typed in a number box that cannot be cancelled.
static int type_component(const char* prompt, int* value)
{
    ClearDrawScreen();
    DrawString(200, 730, prompt, grey_colour());
    ScreenFlip();
    // Limits the entry to 0..255 with cancelling switched off. A result outside that range is
    // therefore taken as the game ending, and the component keeps its old value.
    int v = KeyInputNumber(200, 750, 255, 0, FALSE);
    if (v < 0 || v > 255) {
        game_mode = GAME_MODE_QUIT;
        return 0;
    }
    *value = v;
    return 1;
}

// A left click released on a tile; the tile number or -1.
static int clicked_tile()
{
    if (window_inactive() || !(GetMouseInput() & MOUSE_INPUT_LEFT))
        return -1;
    int x, y;
    GetMousePoint(&x, &y);
    int tile = colour_tile_at(x, y);
    if (tile < 0)
        return -1;
    const int tx = colour_tile_x[tile], ty = colour_tile_y[tile];
    // The tile is fixed by where the button went down, and it counts only if the click is
    // completed within that same tile.
    return wait_click_in_rect(tx, ty, tx + 20, ty + 20) == 1 ? tile : -1;
}

int pick_uniform_color()
{
    draw_colour_picker();
    if (!wait_screen_start())
        return 0;
    for (;;) {
        if (picker_game_ending())
            return 0;
        if (wait_click_in_rect(0, 600, 112, 616) == 1)
            return 0;
        if (wait_click_in_rect(750, 650, 800, 666) == 1)
            return 1;
        if (wait_click_in_rect(800, 730, 928, 746) == 1) {
            // Components are stored one by one, and a failure stops the remaining prompts, so red
            // may already be new while green and blue are still old.
            if (!type_component("Rの値を入力してください（0～255）", &picked_colour_r) ||
                !type_component("Gの値を入力してください（0～255）", &picked_colour_g) ||
                !type_component("Bの値を入力してください（0～255）", &picked_colour_b))
                return 0;
            draw_colour_picker();
            continue;
        }
        int tile = clicked_tile();
        if (tile >= 0) {
            picked_colour_r = colour_tile_r[tile];
            picked_colour_g = colour_tile_g[tile];
            picked_colour_b = colour_tile_b[tile];
            draw_colour_picker();
            continue;
        }
        if (picker_game_ending())
            return 0;
        if (!picker_pump())
            return 0;
    }
}
