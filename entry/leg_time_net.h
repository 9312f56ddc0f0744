// The leg-time network of the New Year ekiden.
#pragma once

// Predicted time in seconds of university runner `runner` on the New Year leg
// of type leg_type (0 = 1区 .. 9 = 10区) under the current weather.
double predict_leg_time(int runner, int leg_type);
