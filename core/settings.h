// Installation settings read at start from the files under settei/. They
// outlive a game: a new game or a load leaves them as they are.
#pragma once

extern int special_training_effect;                              // settei/tokkunkoukasettei.dat: 0 MAX, 1 A, 2 B
extern int negotiation_cap;                                      // settei/kakutokumaxsettei.dat: per cent
extern int limit_face_index;                                     // settei/genkaichokumensisuusettei.dat: per cent
extern int provisional_limit;                                    // settei/karijougensettei.dat
extern int growth_type_percentages[20];                // settei/seichouryokusettei.dat
extern int growth_type_powers[20][4];       // the same file, after the rates
