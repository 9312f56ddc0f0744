// Spurt and tenacity of a new world's university runners.
#pragma once

// Spurt from the spurt table by the order of entry times (fastest first,
// equal times in pool order), then tenacity drawn from a range that rises
// with the grade. Estimates and ratings are left as they are.
void assign_spurt_and_tenacity();
