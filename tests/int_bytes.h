// Little-endian int32 images of values, as the settings and record files hold
// them, for comparing with a file read whole into a string.
#pragma once

#include <initializer_list>
#include <string>

inline std::string int_bytes(const int* values, int count)
{
    std::string b;
    for (int k = 0; k < count; ++k)
        for (int i = 0; i < 4; ++i)
            b.push_back((char)(unsigned char)((unsigned)values[k] >> (8 * i)));
    return b;
}

inline std::string int_bytes(std::initializer_list<int> values)
{
    return int_bytes(values.begin(), (int)values.size());
}
