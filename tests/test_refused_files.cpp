// The mark of a file whose last write in this run was refused: set by the
// refused write, for that path only, cleared by a later write that succeeds;
// a full table of marks counts every file as refused.
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/file_io.h"
#include "core/write_failure.h"
#include "tests/check.h"
#include "tests/temp_runtime.h"

static const int value = 7;
static const FileBlock block = {&value, sizeof value};

static void test_mark()
{
    CHECK_EQ(write_file_blocks("data/refused_a.dat", &block, 1), 0);
    CHECK_EQ(write_file_blocks("data/refused_b.dat", &block, 1), 0);
    CHECK_EQ(file_write_refused("data/refused_a.dat"), 0);
    CHECK_EQ(mkdir("data/refused_a.dat.tmp", 0755), 0);
    CHECK_EQ(write_file_blocks("data/refused_a.dat", &block, 1), -1);
    CHECK_EQ(write_file_blocks("data/refused_a.dat", &block, 1), -1);   // refused twice, one mark
    forget_write_failure();
    CHECK_EQ(file_write_refused("data/refused_a.dat"), 1);
    CHECK_EQ(file_write_refused("data/refused_b.dat"), 0);
    CHECK_EQ(file_write_refused("data/refused_a.da"), 0);
    CHECK_EQ(rmdir("data/refused_a.dat.tmp"), 0);
    CHECK_EQ(write_file_blocks_durable("data/refused_a.dat", &block, 1), 0);
    CHECK_EQ(file_write_refused("data/refused_a.dat"), 0);
}

// Paths too long for their temporary are refused without touching the disk.
static void test_full_table()
{
    const std::string stem(600, 'x');
    for (int i = 0; i < 8192; ++i)
        CHECK_EQ(write_file_blocks((stem + std::to_string(i)).c_str(), &block, 1), -1);
    forget_write_failure();
    CHECK_EQ(file_write_refused("data/refused_b.dat"), 0);   // the table holds them all
    CHECK_EQ(write_file_blocks((stem + "last").c_str(), &block, 1), -1);
    forget_write_failure();
    CHECK_EQ(file_write_refused("data/refused_b.dat"), 1);   // one mark more: every file refused
    CHECK_EQ(write_file_blocks("data/refused_b.dat", &block, 1), 0);
    CHECK_EQ(file_write_refused("data/refused_b.dat"), 1);
}

int main()
{
    if (!enter_temp_runtime())
        return 1;
    test_mark();
    test_full_table();   // last: the full table stays for the run
    return check_summary();
}
