// Storage of the software framebuffer and its depth buffer.
#include "platform/internal.h"
#include "platform/platform.h"

uint32_t g_framebuffer[SCREEN_H][SCREEN_W];
float g_depthbuffer[SCREEN_H][SCREEN_W];

VECTOR VGet(float x, float y, float z)
{
    VECTOR v = {x, y, z};
    return v;
}
