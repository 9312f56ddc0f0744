// The one colour chooser: a palette of 1331 tiles and typed RGB values.
#pragma once

enum { COLOUR_TILES = 1331 };

// The colour picked last, 0..255 each; kept from one call to the next.
extern int picked_colour_r, picked_colour_g, picked_colour_b;

// Top-left corner and colour of every tile, filled while the palette is drawn.
extern int colour_tile_x[COLOUR_TILES], colour_tile_y[COLOUR_TILES];
extern int colour_tile_r[COLOUR_TILES], colour_tile_g[COLOUR_TILES], colour_tile_b[COLOUR_TILES];

// Lays out the tiles: R slowest, B fastest, 25 apart, 51 tiles a row.
void lay_out_colour_tiles();

// The lowest-numbered tile whose inclusive rectangle (x, y)-(x+20, y+20)
// holds the point, or -1.
int colour_tile_at(int x, int y);

// 1 when the player clicked "決定", 0 on "変更せずに戻る" or when the game is
// ending (game_mode 1). The colour stays in the picked-colour globals; the
// caller stores it and writes the uniform file.
int pick_uniform_color();
