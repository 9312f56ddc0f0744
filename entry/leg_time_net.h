// The leg-time network of the New Year ekiden: 35 inputs (leg, weather, the
// runner's curve, condition and traits), 256 rectified hidden units and one
// output, o * 3000 + 3000 seconds. The weights are constants filled once at
// start-up (entry/leg_time_net_weights.cpp, written by tools/train_leg_time_net).
#pragma once

enum {
    LEG_TIME_NET_INPUTS = 35,
    LEG_TIME_NET_HIDDEN = 256,
    LEG_TIME_NET_WEIGHT_COUNT = LEG_TIME_NET_HIDDEN * LEG_TIME_NET_INPUTS + 2 * LEG_TIME_NET_HIDDEN + 1,  // 9473
    NEW_YEAR_LEG_TYPES = 10,
};

extern double leg_time_net_hidden_weights[LEG_TIME_NET_HIDDEN][LEG_TIME_NET_INPUTS];
extern double leg_time_net_output_weights[LEG_TIME_NET_HIDDEN];
extern double leg_time_net_hidden_biases[LEG_TIME_NET_HIDDEN];
extern double leg_time_net_output_bias;

// Working storage of the last evaluation.
extern double leg_time_net_inputs[LEG_TIME_NET_INPUTS];
extern double leg_time_net_hidden[LEG_TIME_NET_HIDDEN];
extern double leg_time_net_output;

// The shipped weights into the four arrays (defined with the generated constants).
void init_leg_time_net_weights();

// Any block of 9473 weights into the four arrays, in the block's order:
// hidden weights unit-major, output weights, hidden biases, output bias.
void load_leg_time_net_weights(const double* block);

// The 35 inputs of a runner on a leg type under the given weather.
void fill_leg_time_net_inputs(double* inputs, int runner, int leg_type, int temperature, int wind);

// The network on a filled input vector: o * 3000 + 3000, unclamped.
double evaluate_leg_time_net(const double* inputs);

// The predicted time in seconds of university runner `runner` on New Year leg
// type 0..9 under the current weather; 360001.0 for a runner outside the pool.
double predict_leg_time(int runner, int leg_type);
