// The names the undo log acts on: every history file the game writes under
// data/, as its writer names it (and the temporaries of those written
// whole), and nothing else: not the shipped files beside them, not another
// name in their folders, not a number past the last or written otherwise.
// A log whose records name shipped files or strangers leaves them alone
// while it puts the history back.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/undo_log.h"
#include "tests/check.h"
#include "tests/read_file.h"
#include "tests/temp_runtime.h"
#include "tests/undo_records.h"

namespace fs = std::filesystem;

static void test_names()
{
    static const char* const written[] = {
        // data/: the coach's career.
        "data/kantokukeireki.dat",
        // data/r/: the graduates, and the second file a new game empties.
        "data/r/r.dat",
        "data/r/r2.dat",
        // data/tenki/: the weather log and the runners' yearbooks (a
        // university one is copied through its temporary at a rollover).
        "data/tenki/tenki.dat",
        "data/tenki/n_s_univ0.dat",
        "data/tenki/n_s_univ1599.dat",
        "data/tenki/n_s_univ1599.dat.tmp",
        "data/tenki/n_s_koukou0.dat",
        "data/tenki/n_s_koukou8705.dat",
        "data/tenki/n_s_koukou26114.dat",
        // data/kako/: the chronicles.
        "data/kako/nenpyou_inkare.dat",
        "data/kako/nenpyou_ekiden.dat",
        "data/kako/nenpyou_ekiden_koukou.dat",
        "data/kako/nenpyou_univ0.dat",
        "data/kako/nenpyou_univ39.dat",
        "data/kako/nenpyou_koukou10.dat",
        "data/kako/nenpyou_koukou1740.dat",
        // The university races.
        "data/kako/ekiden01/rekidaiyuushou.dat",
        "data/kako/ekiden01/eikyou2.dat",
        "data/kako/ekiden01/eikyou2.dat.tmp",
        "data/kako/ekiden01/hikakukiroku_last.dat",
        "data/kako/ekiden10/hikakukiroku.dat",
        "data/kako/ekiden10/last.dat",
        "data/kako/ekiden11/hikakukiroku_last.dat.tmp",
        "data/kako/ekiden11/eikyou.dat",
        "data/kako/yosen01/last.dat",
        "data/kako/yosen11/last.dat",
        "data/kako/yosen11/last.dat.tmp",
        "data/kako/half03/last.dat",
        "data/kako/half03/last.dat.tmp",
        // The high-school relays: by prefecture, by region, national.
        "data/kako/yosenkoukou/hikakukiroku46.dat",
        "data/kako/yosenkoukou/hikakukiroku_last0.dat.tmp",
        "data/kako/yosenkoukou/eikyou12.dat",
        "data/kako/yosenkoukou/last_gaiyou_koukougoto1740.dat",
        "data/kako/yosenkoukou/last_gaiyou_todoufukengoto46.dat",
        "data/kako/yosenkoukou/last_kukantop10_kengoto0.dat.tmp",
        "data/kako/yosenkoukou/rekidaiyuushou_todoufukengoto46.dat",
        "data/kako/yosenkoukou/last46.dat",
        "data/kako/tikutaikai/eikyou0.dat",
        "data/kako/tikutaikai/last_gaiyou_koukougoto5.dat",
        "data/kako/tikutaikai/last_gaiyou_tikugoto10.dat",
        "data/kako/tikutaikai/last_kukantop10_tikugoto10.dat",
        "data/kako/tikutaikai/rekidaiyuushou_tikugoto9.dat",
        "data/kako/tikutaikai/rekidaiyuushou_tikugoto10.dat",
        "data/kako/tikutaikai/last10.dat.tmp",
        "data/kako/ekidenkoukou/hikakukiroku.dat",
        "data/kako/ekidenkoukou/last_gaiyou_zenkoku.dat",
        "data/kako/ekidenkoukou/last_kukantop10_zenkoku.dat.tmp",
        "data/kako/ekidenkoukou/last_gaiyou_koukougoto0.dat",
        "data/kako/ekidenkoukou/rekidaiyuushou.dat",
        "data/kako/ekidenima/last.dat",
        "data/kako/ekidenima/last_kukantop10_zenkoku.dat",
        "data/kako/ekidenima/eikyou.dat.tmp",
        "data/kako/ekidenima/rekidaiyuushou.dat",
        // data/hyoukousa/: the echo of each leg's slope file.
        "data/hyoukousa/ekiden01/test01.txt",
        "data/hyoukousa/ekiden01/test10.txt",
        "data/hyoukousa/ekiden10/test06.txt",
        "data/hyoukousa/ekiden11/test08.txt",
        "data/hyoukousa/yosen01/test01.txt",
        "data/hyoukousa/half03/test01.txt",
        "data/hyoukousa/ekidenkoukou/test07.txt",
        "data/hyoukousa/ekidenima/test06.txt",
    };
    static const char* const refused[] = {
        // Shipped: the game only reads them.
        "data/hyoukousa/ekiden01/01.txt",
        "data/hyoukousa/ekiden01/10.txt",
        "data/hyoukousa/half03/01.txt",
        "data/hyoukousa/ekidenima/06.txt",
        "data/kukansuu/ekiden01/kukansuu.txt",
        "data/kukansuu/ekidenkoukou/kukansuu.txt",
        "data/meisei/ekiden01.txt",
        "data/ikuseiryoku/shokiti.txt",
        "data/name/name_univ.txt",
        "data/name/name_mae.dat",
        // Written anew at every start: no history.
        "data/henkourireki.dat",
        "data/henkourireki.dat.tmp",
        // The game's files outside data/.
        "save/save.dat",
        "undo/kept.dat",
        // Other names in the history's folders, and folders of no history.
        "data/r/x.dat",
        "data/r/r3.dat",
        "data/other.dat",
        "data/kako/kiroku.dat",
        "data/kako/last.dat",
        "data/kako/yosen01/hikakukiroku.dat",
        "data/kako/ekiden01/last0.dat",
        "data/kako/ekidenkoukou/last3.dat",
        "data/kako/tikutaikai/last_gaiyou_todoufukengoto3.dat",
        "data/kako/yosenkoukou/last_kukantop10_tikugoto3.dat",
        "data/kako/ekiden01/test01.txt",
        "data/kako/.kiroku.dat",
        "data/hyoukousa/yosen11/test01.txt",
        "data/hyoukousa/ekiden01/test01.dat",
        "data/hyoukousa/ekiden01/01.txt.dat/x.dat",
        "data/evil/a.dat",
        "data/kako/evil/a.dat",
        // One past the last number.
        "data/kako/nenpyou_univ40.dat",
        "data/kako/nenpyou_koukou1741.dat",
        "data/tenki/n_s_univ1600.dat",
        "data/tenki/n_s_koukou26115.dat",
        "data/kako/yosenkoukou/rekidaiyuushou_todoufukengoto47.dat",
        "data/kako/yosenkoukou/last47.dat",
        "data/kako/tikutaikai/rekidaiyuushou_tikugoto11.dat",
        "data/kako/tikutaikai/eikyou11.dat",
        "data/kako/ekidenima/last_gaiyou_koukougoto1741.dat",
        "data/hyoukousa/ekiden01/test11.txt",
        "data/hyoukousa/ekiden10/test07.txt",
        "data/hyoukousa/half03/test02.txt",
        "data/hyoukousa/ekiden01/test00.txt",
        // Numbers as no writer writes them.
        "data/kako/nenpyou_univ01.dat",
        "data/kako/nenpyou_univ00.dat",
        "data/tenki/n_s_koukou007.dat",
        "data/kako/nenpyou_univ+1.dat",
        "data/kako/nenpyou_univ-1.dat",
        "data/kako/nenpyou_univ 1.dat",
        "data/kako/nenpyou_univ.dat",
        "data/kako/nenpyou_univ4294967297.dat",
        "data/kako/nenpyou_univ1x.dat",
        "data/hyoukousa/ekiden01/test1.txt",
        "data/hyoukousa/ekiden01/test001.txt",
        // Temporaries of files no writer writes through one.
        "data/kako/nenpyou_ekiden.dat.tmp",
        "data/kako/ekiden01/rekidaiyuushou.dat.tmp",
        "data/tenki/n_s_koukou5.dat.tmp",
        "data/tenki/tenki.dat.tmp",
        "data/r/r.dat.tmp",
        "data/hyoukousa/ekiden01/test01.txt.tmp",
        "data/kako/ekiden10/last.dat.tmp.tmp",
        // Paths that lead elsewhere, folders, and other spellings.
        "data/kako/../kako/nenpyou_ekiden.dat",
        "data/kako/../../outside.dat",
        "../data/kantokukeireki.dat",
        "data/kako/ekiden01/../ekiden10/last.dat",
        "/data/kantokukeireki.dat",
        "/tmp/game/data/r/r.dat",
        "/etc/kiroku.dat",
        "./data/kantokukeireki.dat",
        "data//kantokukeireki.dat",
        "data/kako//nenpyou_ekiden.dat",
        "data",
        "data/kako",
        "data/kako/",
        "data/kako/ekiden10",
        "data/hyoukousa/ekiden01",
        "data/r/r.dat/",
        "data/kako/nenpyou_univ3.dat/",
        "data/kantokukeireki.da",
        "data/kantokukeireki.datx",
        "xdata/kantokukeireki.dat",
        "Data/kantokukeireki.dat",
        "",
    };
    for (const char* name : written) {
        if (!undo_history_name(name))
            std::fprintf(stderr, "not taken for history: %s\n", name);
        CHECK(undo_history_name(name));
    }
    for (const char* name : refused) {
        if (undo_history_name(name))
            std::fprintf(stderr, "taken for history: \"%s\"\n", name);
        CHECK(!undo_history_name(name));
    }
}

// ---- a log naming files that are not history ------------------------------------

// A record as the earlier version wrote it (no check word): a whole copy
// lies at undo/<path>.
static RawRecord record(int kind, const char* path, long long length)
{
    RawRecord r;
    std::memset(&r, 0, sizeof r);
    r.kind = kind;
    r.length = length;
    std::snprintf(r.path, sizeof r.path, "%s", path);
    return r;
}

static void write_text(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    CHECK(f != nullptr);
    if (f) {
        CHECK(std::fwrite(text.data(), 1, text.size(), f) == text.size());
        std::fclose(f);
    }
}

static std::string text_of(const char* path)
{
    std::string s;
    return read_file(path, s) ? s : std::string("(missing)");
}

// The save's log names shipped course files and strangers in data/r beside
// two history files: the continue puts those two back and changes nothing
// else.
static void test_log_leaves_other_files()
{
    SaveId id;
    for (int i = 0; i < SAVE_ID_BYTES; ++i)
        id.bytes[i] = (unsigned char)(i * 7 + 1);
    CHECK_EQ(write_save_id_file(id), 0);

    static const char* const others[] = {
        "data/hyoukousa/ekiden01/01.txt",  // removed by the earlier names
        "data/hyoukousa/half03/01.txt",    // cut
        "data/hyoukousa/ekiden10/01.txt",  // replaced
        "data/r/x.dat",
        "data/r/y.dat",
        "data/r/z.dat",
    };
    write_text("data/r/x.dat", "a stranger's file x");
    write_text("data/r/y.dat", "a stranger's file y");
    write_text("data/r/z.dat", "a stranger's file z");
    std::string before[6];
    for (int i = 0; i < 6; ++i) {
        before[i] = text_of(others[i]);
        CHECK(before[i].size() > 10);
    }
    // Two history files as the lost play left them.
    write_text("data/tenki/tenki.dat", std::string(40, 'w'));
    write_text("data/kako/yosen01/last.dat", "made by the lost play");

    fs::remove_all("undo");
    fs::create_directories("undo");
    RawRecord owner = record(1, "", 0);
    std::memcpy(owner.id, id.bytes, sizeof owner.id);
    const RawRecord records[] = {
        owner,
        record(2, others[0], 0),
        record(3, others[1], 10),
        record(4, others[2], 0),
        record(2, others[3], 0),
        record(3, others[4], 3),
        record(4, others[5], 0),
        record(3, "data/tenki/tenki.dat", 20),
        record(2, "data/kako/yosen01/last.dat", 0),
    };
    write_text(std::string("undo/") + others[2], "x");
    write_text(std::string("undo/") + others[5], "x");
    FILE* f = std::fopen("undo/kept.dat", "wb");
    CHECK(f != nullptr);
    if (f) {
        CHECK(std::fwrite(records, sizeof records, 1, f) == 1);
        std::fclose(f);
    }

    undo_forget_memory();
    SaveId loaded = {};
    const int id_state = read_save_id(&loaded);
    undo_put_back_for_load(id_state, loaded);
    platform_wait_for_removals();
    for (int i = 0; i < 6; ++i) {
        const std::string now = text_of(others[i]);
        if (now != before[i])
            std::fprintf(stderr, "changed by the log: %s (%zu bytes now)\n", others[i], now.size());
        CHECK(now == before[i]);
    }
    CHECK(text_of("data/tenki/tenki.dat") == std::string(20, 'w'));
    CHECK(!fs::exists("data/kako/yosen01/last.dat"));
}

int main()
{
    alarm(60);
    if (!enter_temp_runtime())
        return 1;
    test_names();
    test_log_leaves_other_files();
    return check_summary();
}
