// ---- TEMPORARY: the previous race's course profile, which the replays open,
// is not in the game yet; until it is, its key only redraws the view.
#include "race_view/view_links.h"

void previous_ekiden_course_info_loop() {}
