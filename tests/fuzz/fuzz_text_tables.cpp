// The one-value-a-line readers (name files, number files, both line rules)
// and the fame tables on the same bytes.
#include <cstdint>
#include <cstring>

#include "core/tables.h"
#include "core/tokens.h"
#include "race/univ_history.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_enter_workdir();
    fuzz_write("values.txt", data, size);
    static char names[64][13];
    read_name_file("values.txt", names[0], sizeof names[0], 64);
    static int numbers[64];
    read_number_file("values.txt", numbers, sizeof numbers[0], 64);
    static unsigned char given[64];
    read_line_values_marked("values.txt", numbers, sizeof numbers[0], 64, LINE_EVERY_VALUE, given);
    int fame[NUM_UNIVERSITIES];
    read_fame_table("values.txt", fame);
    return 0;
}
