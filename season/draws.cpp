/*
 * Defines the replaceable random source and points it at GetRand.
 */
#include "season/draws.h"

#include "platform/platform.h"

int (*season_rand)(int bound) = GetRand;
