// The past-weather viewer of the MENU: the player names a past turn and the
// page shows the temperature and wind the weather log holds for it.
#pragma once

void show_past_weather();
