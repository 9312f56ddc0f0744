// korimaru2-headless: runs the game on the headless backend.
#include "core/win_main.h"

int main()
{
    return win_main();
}
