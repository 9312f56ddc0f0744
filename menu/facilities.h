// The facility catalogue of a new world and every university's opening
// facilities and money.
#pragma once

// Catalogue slots by kind.
enum {
    FACILITY_DORM_ECO = 0,
    FACILITY_DORM_WOODEN = 1,
    FACILITY_DORM_CONCRETE = 2,
    FACILITY_DORM_LUXURY = 3,
    FACILITY_SPORTS_ADMISSION = 4,
    FACILITY_SCHOLARSHIP = 5,
    FACILITY_ALLOWANCE = 6,
    FACILITY_DIETITIAN = 7,
    FACILITY_TRAINER = 8,
    FACILITY_SCOUT = 9,
    FACILITY_CROSS_COUNTRY = 10,
    FACILITY_CAMP_LODGE = 11,
};

// Names, description lines and numbers of the 12 defined entries.
void define_facility_catalogue();
// Each university's dormitory, admission system, staff, course and lodge
// (random), its coach salary, and then its funds, reserves and incomes.
void give_initial_facilities();
