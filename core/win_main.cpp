#include "core/win_main.h"

int win_main()
{
    return 0;
}
