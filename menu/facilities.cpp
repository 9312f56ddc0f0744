// Facility catalogue and opening facilities. Money is in 10,000 yen units,
// service life in years.
#include "menu/facilities.h"

#include <cstdio>

#include "core/world.h"
#include "platform/platform.h"

struct FacilityText {
    const char *name;
    const char *lines[3];
    int training_effect, scout_effect, recovery_effect, price, upkeep, service_life;
};

// A row's position becomes its slot in facility_defs, so the rows must keep the order of the
// FACILITY_ constants: the sixth row is slot 5, FACILITY_SCHOLARSHIP. A row inserted in the middle
// would shift the ownership and money rules of those after it.
static const FacilityText facility_catalogue[NUM_FACILITIES_DEFINED] = {
    {"かなりエコな木造の寮",
     {"サステナブルな社会の実現のため、その辺に落ちていた木片を拾い集めて作ってみました。",
      "ところどころ穴も開いていたりして、天然の空調でいつも新鮮な空気を取り込んでいます。",
      "多分、ちょっと寒いです。"},
     10, 0, 0, 1, 36, 100},
    {"まあまあな木造の寮",
     {"木ってあったかい、そんな思いを抱くかもしれません。", "普通に断熱性もあって空調も完備しています。",
      "食事完備です。"},
     10, 1, 0, 5000, 420, 30},
    {"頑丈なRC造の寮",
     {"結構頑丈に作ってみました。", "耐震性も抜群でちょっとしたトレーニングをしてもびくともしません。",
      "遮音性もあるのでプライベートを重視したい部員にもお勧めです。"},
     10, 2, 0, 10000, 450, 40},
    {"高級ホテルな感じの寮",
     {"おかえりなさいませご主人様",
      "贅沢なお食事を先になさいますか、それともラグジュアリーなお風呂を先になさいますか。",
      "至れり尽くせりです。"},
     10, 10, 1, 300000, 12000, 30},
    {"スポーツ推薦制度",
     {"難しい筆記試験はなしでスポーツテストで入学できる制度です。",
      "授業料は免除されませんが、いわゆる受験勉強はしないで済みます。", "特技があるのはいいことです。"},
     0, 1, 0, 0, 1, 1},
    {"特待生奨学金制度",
     {"授業料免除の制度です。", "授業料は免除されますが、勉学を免除されるわけではありません。",
      "スポーツ推薦もついてきます。"},
     0, 2, 0, 0, 4000, 1},
    {"お小遣い支給制度",
     {"健康で文化的な最低限度の生活を営むことを保障するための制度です。",
      "金銭面の不安なく安心してトレーニングに励むことができます。",
      "スポーツ推薦と特待生制度もついてきます。"},
     0, 3, 0, 0, 9600, 1},
    {"管理栄養士",
     {"長距離を走るための体作りにはバランスの良い食事が必須です。", "貧血も予防することができます。",
      "親御さんも安心ですね。"},
     10, 0, 3, 0, 500, 1},
    {"スポーツトレーナー",
     {"長距離を走るための体作りには適切なアドバイスが必要です。",
      "一人ひとり体づくりに必要なトレーニングメニューを組んでくれます。",
      "恋愛相談にものってくれるかもしれません。"},
     10, 1, 2, 0, 500, 1},
    {"スカウト",
     {"長距離に向いた骨格、大成するための心構えを見抜く能力は誰もが持っているものではありません。",
      "全国を飛び回り我が校に入ってもらうため一生懸命アプローチをかけていきます。",
      "全国の観光名所に詳しくなれるといいですね。"},
     0, 2, 0, 0, 1000, 1},
    {"クロスカントリーコース",
     {"膝への負担が少なく、しかもバランスの良いランニングフォームになるとの評判です。",
      "資金に余裕があれば是非とも整備したいところです。", "もちろん散歩だけでもOKです。"},
     10, 1, 3, 15000, 1000, 20},
    {"合宿所",
     {"夏合宿の日数を伸ばすことができます。", "3食の食事付き、冷暖房完備。",
      "お忍びでの密会にもご利用いただけます。"},
     10, 1, 0, 10000, 1800, 30},
};

// Leaves owned and acquired_year as they are. It has to run before give_initial_facilities, which
// reads service_life to choose a dormitory's age.
void define_facility_catalogue()
{
    for (int f = 0; f < NUM_FACILITIES_DEFINED; ++f) {
        const FacilityText &t = facility_catalogue[f];
        FacilityDef &d = facility_defs[f];
        std::snprintf(d.name, sizeof d.name, "%s", t.name);
        for (int k = 0; k < 3; ++k)
            std::snprintf(d.description[k], sizeof d.description[k], "%s", t.lines[k]);
        d.training_effect = t.training_effect;
        d.scout_effect = t.scout_effect;
        d.recovery_effect = t.recovery_effect;
        d.price = t.price;
        d.upkeep = t.upkeep;
        d.service_life = t.service_life;
    }
}

static void own_facility(int facility, int u, int acquired_year)
{
    facility_defs[facility].owned[u] = 1;
    facility_defs[facility].acquired_year[u] = acquired_year;
}

// Yearly money a facility brings in at the start (entries without a value add nothing).
static int starting_money_of(int facility)
{
    // These amounts are separate from the catalogue's price and upkeep: the scholarship counts
    // 5000 here against an upkeep of 4000.
    switch (facility) {
    case FACILITY_DORM_WOODEN: return 1000;
    case FACILITY_DORM_CONCRETE: return 1000;
    case FACILITY_SCHOLARSHIP: return 5000;
    case FACILITY_ALLOWANCE: return 11000;
    case FACILITY_CROSS_COUNTRY: return 600;
    case FACILITY_CAMP_LODGE: return 1200;
    default: return 0;
    }
}

// Ownership is settled first, then the money is derived from it. Flags are only set here, not
// cleared, so one already at 1 counts in the money too.
void give_initial_facilities()
{
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        // GetRand includes its bound, so this is slot 0, 1 or 2; the luxury dormitory is not
        // handed out here.
        int dorm = GetRand(2);
        // The year is zero or negative, going back at most the service life minus 3: the wooden
        // dormitory, with 30 years, gets 0 to -27.
        own_facility(dorm, u, -GetRand(facility_defs[dorm].service_life - 3));
        own_facility(FACILITY_SPORTS_ADMISSION + GetRand(2), u, 1);
        own_facility(FACILITY_DIETITIAN, u, 1);
        own_facility(FACILITY_TRAINER, u, 1);
        own_facility(FACILITY_SCOUT, u, 1);
        // 30 of the 100 values 0..99 pass. The bounds 17 here and 27 for the lodge equal the
        // catalogue lives 20 and 30 minus 3, so they should follow a change there.
        if (GetRand(99) < 30)
            own_facility(FACILITY_CROSS_COUNTRY, u, -GetRand(17));
        if (GetRand(99) < 30)
            own_facility(FACILITY_CAMP_LODGE, u, -GetRand(27));
        universities[u].coach_salary = 700;
    }
    for (int u = 0; u < NUM_UNIVERSITIES; ++u) {
        int s = 0;
        for (int f = 0; f < NUM_FACILITIES_DEFINED; ++f)
            if (facility_defs[f].owned[u] == 1)
                s += starting_money_of(f);
        // Wooden dormitory, allowance and cross-country course give s = 1000 + 11000 + 600 = 12600
        // and h = 6300, hence funds 14600, both reserves 7300 and both incomes 10300.
        int h = s / 2;
        University &un = universities[u];
        un.funds = 2 * h + 2000;
        un.board_reserve = h + 1000;
        un.alumni_reserve = h + 1000;
        un.board_income = h + 4000;
        un.alumni_income = h + 4000;
    }
}
