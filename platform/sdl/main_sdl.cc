// The game binary: the real window through SDL2.
#include "core/win_main.h"

int main()
{
    return win_main();
}
