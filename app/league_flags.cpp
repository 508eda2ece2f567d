/*
 * Maps a league name to the number of its flag image, using the text before its first dot and a
 * fixed table of 108 name and number pairs. FlagTable and FlagTableSize hand out that same table
 * as a raw array and its length.
 */
#include "app/league_flags.h"

#include <array>

namespace kx {

namespace {

// Names are compared whole and case-sensitively. Some names share a number: Colombia and Ecuador
// both give 15, and UEFA, AFC, CAF, CONCACAF, CONMEBOL and FIFA all give 25. Luxemburg appears
// twice, at 49 and at 102.
constexpr std::array<FlagEntry, 108> kFlagTable{{
    {"Argentina", 1},      {"Armenia", 2},       {"Australia", 3},     {"Austria", 4},
    {"Bahrain", 5},        {"Belarus", 6},       {"Belgium", 7},       {"Bosnia", 8},
    {"Brazil", 9},         {"Bulgaria", 10},     {"Cameroon", 11},     {"Canada", 12},
    {"Chile", 13},         {"China", 14},        {"Colombia", 15},     {"Ecuador", 15},
    {"Costa Rica", 16},    {"Croatia", 17},      {"Cyprus", 18},       {"Czech Rep", 19},
    {"Denmark", 20},       {"Egypt", 21},        {"El Salvador", 22},  {"England", 23},
    {"Estonia", 24},       {"UEFA", 25},         {"Finland", 26},      {"France", 27},
    {"Georgia", 28},       {"Germany", 29},      {"Greece", 30},       {"Guatemala", 31},
    {"Honduras", 32},      {"Hong Kong", 33},    {"Hungary", 34},      {"Iceland", 35},
    {"India", 36},         {"Indonesia", 37},    {"Iran", 38},         {"Iraq", 39},
    {"Ireland", 40},       {"Israel", 41},       {"Italy", 42},        {"Japan", 43},
    {"Jordan", 44},        {"Kazakhstan", 45},   {"Kuwait", 46},       {"Lebanon", 47},
    {"Lithuania", 48},     {"Luxemburg", 49},    {"Malaysia", 50},     {"Mexico", 51},
    {"Moldova", 52},       {"Montenegro", 53},   {"Morocco", 54},      {"Holland", 55},
    {"New Zealand", 56},   {"Norway", 57},       {"Paraguay", 58},     {"Peru", 59},
    {"Philippines", 60},   {"Poland", 61},       {"Portugal", 62},     {"Qatar", 63},
    {"Romania", 64},       {"Russia", 65},       {"Saudi Arabia", 66}, {"Scotland", 67},
    {"Senegal", 68},       {"Serbia", 69},       {"Singapoure", 70},   {"Slovakia", 71},
    {"Slovenia", 72},      {"South Africa", 73}, {"South Korea", 74},  {"Spain", 75},
    {"Sweden", 76},        {"Switzerland", 77},  {"Thailand", 78},     {"Tunisia", 79},
    {"Turkey", 80},        {"Ukraine", 81},      {"UAE", 82},          {"United States", 83},
    {"Uruguay", 84},       {"Uzbekistan", 85},   {"Venezuela", 86},    {"Vietnam", 87},
    {"Wales", 88},         {"Yemen", 89},        {"Andorra", 90},      {"Nigeria", 91},
    {"Swaziland", 92},     {"Algeria", 93},      {"Syria", 94},        {"Malta", 95},
    {"Macedonia FYR", 96}, {"Albania", 97},      {"Kosovo", 98},       {"Azerbaijan", 99},
    {"Uganda", 100},       {"Latvia", 101},      {"Luxemburg", 102},   {"AFC", 25},
    {"CAF", 25},           {"CONCACAF", 25},     {"CONMEBOL", 25},     {"FIFA", 25},
}};

}  // namespace

int LeagueFlagIndex(std::string_view liga) {
  // Only the text before the first dot names the country, so "Spain. Primera" gives "Spain" and
  // then 75. Without a dot the country is empty, matches no name in the table, and the result
  // stays 0.
  std::size_t stop = liga.find('.');
  std::string_view country =
      stop == std::string_view::npos ? std::string_view() : liga.substr(0, stop);
  int image = 0;
  // The loop never stops early, so when a name appears twice the later entry wins: Luxemburg gives
  // 102, not 49.
  for (const FlagEntry& entry : kFlagTable) {
    if (entry.name == country) image = entry.image;
  }
  return image;
}

// Points at the table's static storage, which stays valid for the whole run; read exactly
// FlagTableSize entries from it.
const FlagEntry* FlagTable() {
  return kFlagTable.data();
}

int FlagTableSize() {
  return static_cast<int>(kFlagTable.size());
}

}  // namespace kx
