// Reading the runner-name records and composing a name of two of them.
#include "core/name_records.h"

#include <cstdio>

#include "core/text.h"
#include "core/world.h"
#include "platform/platform.h"

int read_name_records(const char *path, char (*records)[NAME_RECORD_BYTES], int count)
{
    FILE *f = platform_open_file(path, "rb");
    if (!f)
        return 0;
    int ok = 1;
    // Stops at the first short read, leaving later records untouched; the record cut short is
    // still terminated.
    for (int i = 0; i < count && ok; ++i) {
        ok = std::fread(records[i], 1, NAME_RECORD_BYTES, f) == NAME_RECORD_BYTES;
        end_file_text(records[i], NAME_RECORD_BYTES);
    }
    std::fclose(f);
    return ok;
}

void compose_runner_name(char *out, const char *family, const char *given)
{
    // Holds both records, the space and the terminator in full, so that only copy_text_cut
    // shortens the name.
    char full[2 * NAME_RECORD_BYTES + 2];
    std::snprintf(full, sizeof full, "%s %s", family, given);
    copy_text_cut(out, NAME_LEN, full);
}
