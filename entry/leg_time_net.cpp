// Evaluation of the leg-time network.
#include "entry/leg_time_net.h"

#include "core/game_values.h"
#include "core/runner_model.h"
#include "core/world.h"

// Turns a runner, a leg type and the weather into a time in seconds with a small feed-forward
// network. predict_leg_time fills the shared input array and hands it to evaluate_leg_time_net,
// which leaves the hidden activations and the raw output in globals, so each evaluation overwrites
// the last and two must not overlap. The weights have to be loaded before the first prediction:
// with the arrays still zero, every valid runner would get 3000.0.
double leg_time_net_hidden_weights[LEG_TIME_NET_HIDDEN][LEG_TIME_NET_INPUTS];
double leg_time_net_output_weights[LEG_TIME_NET_HIDDEN];
double leg_time_net_hidden_biases[LEG_TIME_NET_HIDDEN];
double leg_time_net_output_bias;

double leg_time_net_inputs[LEG_TIME_NET_INPUTS];
double leg_time_net_hidden[LEG_TIME_NET_HIDDEN];
double leg_time_net_output;

// One running index walks the block, so the order of the loops is the file format: output weights
// start at 8960 (256 * 35), hidden biases at 9216 and the output bias sits at 9472.
void load_leg_time_net_weights(const double* block)
{
    int k = 0;
    for (int i = 0; i < LEG_TIME_NET_HIDDEN; ++i)
        for (int j = 0; j < LEG_TIME_NET_INPUTS; ++j)
            leg_time_net_hidden_weights[i][j] = block[k++];
    for (int i = 0; i < LEG_TIME_NET_HIDDEN; ++i)
        leg_time_net_output_weights[i] = block[k++];
    for (int i = 0; i < LEG_TIME_NET_HIDDEN; ++i)
        leg_time_net_hidden_biases[i] = block[k++];
    leg_time_net_output_bias = block[k];
}

static void set_one_hot(double* inputs, int first, int count, int value)
{
    // A value outside 0..count-1 matches no slot and leaves the whole group at zero.
    for (int i = 0; i < count; ++i)
        inputs[first + i] = i == value ? 1.0 : 0.0;
}

void fill_leg_time_net_inputs(double* in, int runner, int leg_type, int temperature, int wind)
{
    const UniversityRunner& r = university_runners[runner];
    set_one_hot(in, 0, 10, leg_type);
    set_one_hot(in, 10, 5, temperature);
    set_one_hot(in, 15, 5, wind);
    int c = distance_code(r.curve_b);
    // The offset and divisor map -1000 to 0.0 and 2000 to 1.0. Nothing is clamped, so values
    // beyond that range pass through. The weights only fit inputs scaled as here, so changing a
    // scale calls for retrained weights.
    in[20] = ((double)base_power_margin(r) + 1000.0) / 3000.0;
    in[21] = ((double)c - 1450.0) / 250.0;
    in[22] = r.injured;
    in[23] = r.fatigue / 100.0;
    in[24] = r.condition / 100.0;
    in[25] = r.tenacity / 100.0;
    in[26] = r.spurt / 100.0;
    in[27] = r.uphill / 100.0;
    in[28] = r.downhill / 100.0;
    in[29] = r.solo_running / 100.0;
    in[30] = r.willpower / 100.0;
    in[31] = r.charisma / 100.0;
    in[32] = r.wind_tolerance / 100.0;
    in[33] = r.heat_tolerance / 100.0;
    in[34] = r.cold_tolerance / 100.0;
}

double evaluate_leg_time_net(const double* in)
{
    for (int i = 0; i < LEG_TIME_NET_HIDDEN; ++i) {
        double s = 0.0;
        for (int j = 0; j < LEG_TIME_NET_INPUTS; ++j)
            s = s + in[j] * leg_time_net_hidden_weights[i][j];
        s = s + leg_time_net_hidden_biases[i];
        // A negative sum becomes 0.0, so that unit adds nothing to the output.
        leg_time_net_hidden[i] = s > 0.0 ? s : 0.0;
    }
    double o = 0.0;
    for (int i = 0; i < LEG_TIME_NET_HIDDEN; ++i)
        o = o + leg_time_net_output_weights[i] * leg_time_net_hidden[i];
    o = o + leg_time_net_output_bias;
    leg_time_net_output = o;
    // Undoes the scaling of the output: a raw 0.2 gives 3600 seconds.
    return o * 3000.0 + 3000.0;
}

double predict_leg_time(int runner, int leg_type)
{
    // 360001.0 is a time no real leg reaches, so such a runner falls behind the others in a
    // fastest-first ranking.
    if (runner < 0 || runner >= UNIV_RUNNERS)
        return 360001.0;
    fill_leg_time_net_inputs(leg_time_net_inputs, runner, leg_type, current_temperature, current_wind);
    return evaluate_leg_time_net(leg_time_net_inputs);
}
