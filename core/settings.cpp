// Settings globals with their defaults (the values a missing file is created with).
#include "core/settings.h"

int special_training_effect = 0;
int negotiation_cap = 25;
int limit_face_index = 33;
int provisional_limit = 0;

int growth_type_percentages[20] = {50, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};

int growth_type_powers[20][4] = {
    {100, 100, 100, 100}, {310, 30, 30, 30},   {30, 310, 30, 30},    {30, 30, 310, 30},
    {30, 30, 30, 310},    {170, 170, 30, 30},  {30, 170, 170, 30},   {30, 30, 170, 170},
    {170, 30, 170, 30},   {170, 30, 30, 170},  {30, 170, 30, 170},   {100, 100, 100, 100},
    {100, 100, 100, 100}, {100, 100, 100, 100}, {100, 100, 100, 100}, {100, 100, 100, 100},
    {100, 100, 100, 100}, {100, 100, 100, 100}, {100, 100, 100, 100}, {100, 100, 100, 100},
};
