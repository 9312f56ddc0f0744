/*
 * Defines the glossary and the speed graph as empty functions.
 */
#include "race_info/race_info.h"
void show_time_analysis_glossary() {}
void show_speed_graph(int, int, int, int) {}
